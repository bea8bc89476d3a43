#pragma once
// A list of callbacks fired together, like a button's onClick. Listeners added while it
// fires wait for the next Invoke; clearing while it fires takes effect after this Invoke.
#include <functional>
#include <vector>

namespace ho {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        // A copy: a listener may add or remove listeners (a window closing itself, say).
        std::vector<Listener> current = listeners_;
        for (const Listener& l : current)
            if (l)
                l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace ho
