#pragma once
// Something the squirrel can carry in its mouth.
namespace ho {

class IPickeable {
public:
    virtual ~IPickeable() = default;
    // Into the player's mouth slot.
    virtual void Pick() = 0;
    // Out of the mouth, onto the ground where the player stands.
    virtual void Drop() = 0;
};

}  // namespace ho
