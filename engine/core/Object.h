#pragma once
// Identity for everything a handle can point at. Each live GameObject and Component
// holds one slot of a process-wide table; destroying it bumps the slot's generation,
// so every handle to it tests false from then on, even after the slot is reused.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ho {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }
    // Looks an id up; null once its object is gone.
    static Object* Lookup(ObjectId id);
    // Number of live objects (tests use it to find leaks).
    static size_t LiveCount();

private:
    ObjectId id_;
};

// A weak, generation-checked reference. Tests false once the target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& other) : id_(other.id()) {}

    T* get() const {
        // Safe: an id is only ever issued to an object of the handle's static type or a subtype.
        return static_cast<T*>(Object::Lookup(id_));
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    ObjectId id_;
};

}  // namespace ho
