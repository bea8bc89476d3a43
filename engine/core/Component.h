#pragma once
// Behaviour attached to a GameObject. The frame loop calls the hooks at fixed moments
// (see World.h for the order); a hook that throws is logged and the frame goes on.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"

namespace ho {

class GameObject;
class Transform;
class Collider;
class Reflector;
class World;

// Declares a component's type name (used by lookups from the console, the state dump and
// logs) and which per-frame hooks its class overrides, so the frame loop passes over the
// many components that have none.
#define HO_COMPONENT(Name)                                                               \
public:                                                                                  \
    static constexpr const char* kTypeName = #Name;                                      \
    const char* TypeName() const override {                                              \
        return kTypeName;                                                                \
    }                                                                                    \
    uint8_t frameHooks() const override {                                                \
        return ::ho::FrameHooksOf(&Name::FixedUpdate, &Name::Update, &Name::LateUpdate); \
    }                                                                                    \
                                                                                         \
private:

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual const char* TypeName() const = 0;
    // Declares the public fields and operations (the console, tuning and --dump-state read it).
    virtual void Reflect(Reflector&) {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs `routine` up to its first wait; it then belongs to this component and ends
    // when the object is deactivated or destroyed (disabling the component alone does not stop it).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Which of FixedUpdate, Update and LateUpdate this class overrides; HO_COMPONENT works
    // it out.
    enum FrameHook : uint8_t { FIXED_UPDATE = 1, UPDATE = 2, LATE_UPDATE = 4, FRAME_HOOKS_ALL = 7 };
    virtual uint8_t frameHooks() const { return FRAME_HOOKS_ALL; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    std::vector<RoutineHandle> routines_;
    size_t routinesSweepAt_ = 8;  // list length at which finished routines are forgotten
    size_t worldIndex_ = 0;       // slot in the World's list of components
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyQueued_ = false;
};

// A hook's member pointer keeps the type of the class that declared it: one still typed
// on Component was never overridden.
template <class FixedUpdateOf, class UpdateOf, class LateUpdateOf>
constexpr uint8_t FrameHooksOf(FixedUpdateOf, UpdateOf, LateUpdateOf) {
    using Inherited = void (Component::*)();
    return (std::is_same_v<FixedUpdateOf, Inherited> ? 0 : Component::FIXED_UPDATE) |
           (std::is_same_v<UpdateOf, Inherited> ? 0 : Component::UPDATE) |
           (std::is_same_v<LateUpdateOf, Inherited> ? 0 : Component::LATE_UPDATE);
}

}  // namespace ho

// The lookups declared above are templates defined on GameObject: every user of Component
// gets their definitions here, or a call compiles and then fails to link.
#include "engine/core/GameObject.h"
