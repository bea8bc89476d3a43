#pragma once
// A soft glow over each thing within the squirrel's reach that it could pick up or eat,
// so the player sees what the eat and pick buttons would take. The glows are a few
// sprites of the scene (the children of "ReachGlows"), moved onto the items each frame;
// a carried item and one still growing in or shrinking away has none.
// On the player character, beside PlayerScript.
#include <vector>

#include "engine/core/Component.h"

namespace ho {

class SpriteRenderer;

class ReachHighlight final : public Component {
    HO_COMPONENT(ReachHighlight)
public:
    std::vector<Handle<SpriteRenderer>> glows;  // unset: the sprites below "ReachGlows", taken at Start
    float height = 0.15f;                       // above an item's origin, times its scale

    void Reflect(Reflector& r) override;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace ho
