#pragma once
// Something the squirrel's bite can hurt: the bite finds the object by its collider and
// hands the damage to this.
namespace ho {

class IDamageable {
public:
    virtual ~IDamageable() = default;
    // Takes `amount` health (never below 0).
    virtual void Damage(int amount) = 0;
};

}  // namespace ho
