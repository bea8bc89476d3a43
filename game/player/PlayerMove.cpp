#include "game/player/PlayerMove.h"

#include "engine/core/Reflect.h"

namespace ho {

void PlayerMove::Reflect(Reflector& r) {
    r.Field("moveSpeed", moveSpeed);
    r.Field("jumpSpeed", jumpSpeed);
    r.Field("hitGround", hitGround);
}

}  // namespace ho
