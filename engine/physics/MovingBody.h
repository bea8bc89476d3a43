#pragma once
// Marks a component whose object moves by code (character controller, navigation agent,
// kinematic body). While such a component is enabled, the colliders of its object and of
// the object's descendants count as one moving body: they report trigger overlaps with
// other bodies (static or moving) but never with each other.
namespace ho {

class Component;

class MovingBody {
public:
    virtual ~MovingBody() = default;

protected:
    // Call from OnEnable and OnDisable: the colliders below `self` re-learn what moves them.
    static void MovingChanged(Component& self);
};

}  // namespace ho
