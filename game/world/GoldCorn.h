#pragma once
// A golden acorn of the summer forest, one of thirty, found once and counted by the
// player manager (which numbers them, restores which were found and switches them on only
// for a signed-in player). Shown within its radius of the squirrel; touching it takes it.
#include "engine/core/Component.h"

namespace ho {

class MeshRenderer;
class SpriteRenderer;

class GoldCorn final : public Component {
    HO_COMPONENT(GoldCorn)
public:
    Handle<MeshRenderer> _mesh;
    Handle<SpriteRenderer> _halo;  // the glow, on the child "Halo"
    int cornId = 0;                // its place in the player manager's list
    bool isPiked = false;          // found
    int spawnRadius = 120;         // units from the squirrel within which it shows

    void Reflect(Reflector& r) override;
    void Awake() override;
    // The visibility routine runs while the acorn is switched on.
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Routine Idle();
    void SetShown(bool shown);
};

}  // namespace ho
