#pragma once
// An ice acorn of the winter forest, one of twenty, found once and counted by the item
// manager (which also restores and saves which were taken). It waits for the item
// manager's flags, then lies free, shown within its radius of the squirrel, or buried
// under a snow heap, where only its glow shows through when the squirrel is near and it
// cannot be taken until the heap is dug. Touching it takes it.
#include <limits>

#include "engine/core/Component.h"

namespace ho {

class Collider;
class MeshRenderer;
class SpriteRenderer;

class IceCornScript final : public Component {
    HO_COMPONENT(IceCornScript)
public:
    Handle<MeshRenderer> _mesh;
    Handle<SpriteRenderer> _halo;  // the glow, on the child "Halo"
    Handle<Collider> _collider;    // off until the acorn can be taken
    bool isPicked = false;
    int spawnRadius = 120;   // units from the squirrel within which it shows
    bool isBurried = false;  // lies under a snow heap
    // The squirrel's distance as the glow last measured it; the largest float at first, so
    // the acorn starts unseen.
    float distance = std::numeric_limits<float>::max();

    void Reflect(Reflector& r) override;
    // Start, not Awake: the item manager's scene-loaded handler lists the acorns and sets
    // their taken flags between the two.
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // Makes it collectable: the collider on and its mesh shown within its radius.
    void Activate();

private:
    Routine WaitForLoad();
    Routine Idle();
    Routine IdleHalo();

    RoutineHandle idle_;
};

}  // namespace ho
