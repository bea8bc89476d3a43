#pragma once
// The second line of defence round the squirrel: the barrier at the edge of the play area
// keeps it in, but should it ever get out, or fall through the ground, it is brought home
// at once, as after a death (into its hollow, or to the start), without the death's cost.
// On the player character, beside PlayerScript and PlayerMove.
#include "engine/core/Component.h"

namespace ho {

class PlayArea;

class PlayAreaGuard final : public Component {
    HO_COMPONENT(PlayAreaGuard)
public:
    Handle<PlayArea> area;  // unset: the scene's "PlayArea", taken at Start
    int rescues = 0;        // how often the squirrel had to be brought back

    void Reflect(Reflector& r) override;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace ho
