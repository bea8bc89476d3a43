#pragma once
// Behaviour attached to a GameObject. The frame loop calls the hooks at fixed moments
// (see World.h for the order); a hook that throws is logged and the frame goes on.
#include <string>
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

// Declares a component's type name (used by lookups from the console, the state dump and logs).
#define HO_COMPONENT(Name)                          \
public:                                             \
    static constexpr const char* kTypeName = #Name; \
    const char* TypeName() const override {         \
        return kTypeName;                           \
    }                                               \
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

}  // namespace ho

// The lookups declared above are templates defined on GameObject: every user of Component
// gets their definitions here, or a call compiles and then fails to link.
#include "engine/core/GameObject.h"
