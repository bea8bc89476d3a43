#pragma once
// A family figure of a summer hollow (the spouse, the child), drawn only near the player.
#include "game/family/FamilyFigure.h"

namespace ho {

class FamilyHideScript final : public FamilyFigure {
    HO_COMPONENT(FamilyHideScript)
};

}  // namespace ho
