#pragma once
// The kinds of the forest's animals. The values are a contract: each kind's sounds and the
// name shown over its health bar are found by arithmetic on them.
#include <cstdint>

namespace ho {

enum class AIid : int32_t {
    MOUSE = 0,
    SNAKE = 1,
    SQUIRREL = 2,
    WOLF = 3,
    BADGER = 4,
};

}  // namespace ho
