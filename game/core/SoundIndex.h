#pragma once
// The numbered sound effects. The numbers are a contract: the animal sounds are computed
// from them, three per animal kind in the order of the animal ids (mouse, snake, squirrel,
// wolf, badger), two bites and then the death.
#include <cstdint>

namespace ho {

enum class SoundIndex : int32_t {
    MENU_CLICK = 0,
    QUEST_NEW = 1,
    QUEST_COMPLETE = 2,
    COLLECT_SINGLE = 3,
    COLLECT_GOLDCORN = 4,
    PLAYER_ATTACK1 = 5,
    PLAYER_ATTACK2 = 6,
    MOUSE_ATTACK1 = 7,
    MOUSE_ATTACK2 = 8,
    MOUSE_DIE = 9,
    SNAKE_ATTACK1 = 10,
    SNAKE_ATTACK2 = 11,
    SNAKE_DIE = 12,
    SQUIRREL_ATTACK1 = 13,
    SQUIRREL_ATTACK2 = 14,
    SQUIRREL_DIE = 15,
    WOLF_ATTACK1 = 16,
    WOLF_ATTACK2 = 17,
    WOLF_DIE = 18,
    BADGER_ATTACK1 = 19,
    BADGER_ATTACK2 = 20,
    BADGER_DIE = 21,
    CHILD_NEED = 22,
    CHILD_CALL = 23,
    DIGGING = 24,
};

inline constexpr int SOUND_INDEX_COUNT = 25;

// An animal's bite: `variant` 0 or 1 picks one of its two bites.
constexpr int AnimalAttackSound(int aiId, int variant) {
    return static_cast<int>(SoundIndex::MOUSE_ATTACK1) + 3 * aiId + variant;
}
constexpr int AnimalDieSound(int aiId) {
    return static_cast<int>(SoundIndex::MOUSE_DIE) + 3 * aiId;
}

}  // namespace ho
