#pragma once
// The pictures of the games service's screens: a medal for each state of an achievement
// and the symbol on it for each kind of feat (most of them the HUD's and the menu's own
// pictures, so an achievement shows the thing it is earned by), and the page arrows.
#include <array>

#include "engine/ui/Sprite.h"
#include "game/services/GamesCatalog.h"

namespace ho {

struct GamesPictures {
    Sprite lockedMedal, unlockedMedal;
    Sprite previous, next;
    std::array<Sprite, static_cast<size_t>(AchievementIcon::COUNT)> symbols;

    const Sprite& Symbol(AchievementIcon icon) const { return symbols[static_cast<size_t>(icon)]; }

    static GamesPictures Make();
    // Made on first use; the main thread only.
    static const GamesPictures& Shared();
};

}  // namespace ho
