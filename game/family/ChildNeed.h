#pragma once
// What the child wants now; meeting it grows the child faster. The values index the
// child manager's progress per need and the HUD's need pictures.
#include <cstdint>

namespace ho {

enum class ChildNeed : int32_t {
    NONE = -1,  // no current need
    EAT_ACORN = 0,
    EAT_BERRY = 1,
    EAT_MUSHROOM = 2,
    ATTACK_MOUSE = 3,  // stage 2: a mouse killed while the child is out with the player
    ATTACK_SNAKE = 4,
    ATTACK_BADGER = 5,
    SLEEP = 6,  // never possible
    DRINK = 7,  // stage 2, while the child is thirsty
};

// The need kinds, NONE aside.
inline constexpr int CHILD_NEED_KINDS = 8;

}  // namespace ho
