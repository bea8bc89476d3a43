#pragma once
// What the child's figure is doing. The child manager keeps the current value; the
// figure's state machine is the one that changes it, and each state runs one routine of
// the figure.
#include <cstdint>

namespace ho {

enum class ChildState : int32_t {
    FOLLOWING = 0,     // walks beside the player
    BACK_SITTING = 1,  // rides on the player's back where it cannot walk
    NEST_SITTING = 2,  // sits in the family hollow's nest
    IDLE = 3,          // wanders near a player standing still
    DISABLED = 4,      // hidden
    SUMMON = 5,        // being called out: placed beside the player
    RELEASE = 6,       // shrinks away, then DISABLED
    DISAPPEARING = 7,  // declared; never entered
    EAT = 8,           // eats the food offered, then back to the state before
    ATTACK = 9,        // bites the animal the player hit
    DRINK = 10,        // drinks at water, then FOLLOWING
};

}  // namespace ho
