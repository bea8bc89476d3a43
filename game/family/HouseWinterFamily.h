#pragma once
// A family figure of a winter hollow (the spouse, the child), drawn only near the player.
#include "game/family/FamilyFigure.h"

namespace ho {

class HouseWinterFamily final : public FamilyFigure {
    HO_COMPONENT(HouseWinterFamily)
};

}  // namespace ho
