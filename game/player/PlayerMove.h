#pragma once
// The squirrel's locomotion values that the player's state reads and the skins change:
// the ground test and the jump and running speeds. Moving the squirrel by them joins this
// component with the movement rules.
#include "engine/core/Component.h"

namespace ho {

class PlayerMove final : public Component {
    HO_COMPONENT(PlayerMove)
public:
    float moveSpeed = 10.0f;  // full running speed, units per second
    float jumpSpeed = 15.0f;  // vertical speed given by a jump
    bool hitGround = false;   // ground within a short probe below the body

    void Reflect(Reflector& r) override;
};

}  // namespace ho
