#pragma once
// Every living instance of a drawable component type, in creation order, so the renderer
// finds what to draw without walking the hierarchy. Components join in their constructor
// and leave in their destructor; whether one is drawn (active, enabled, in which World)
// is decided when the list is read, so no lifecycle hook can leave it stale.
#include <algorithm>
#include <vector>

namespace ho {

template <class T>
class RenderList {
public:
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        auto& items = Items();
        // Scenes are usually torn down newest first, so search from the back.
        auto it = std::find(items.rbegin(), items.rend(), item);
        if (it != items.rend()) items.erase(std::next(it).base());
    }
    static const std::vector<T*>& All() { return Items(); }

private:
    // Never destroyed: a World kept in a static (a test's shared scene, say) destroys its
    // components at exit, possibly after this list's own static destructor had run.
    static std::vector<T*>& Items() {
        static auto* items = new std::vector<T*>;
        return *items;
    }
};

}  // namespace ho
