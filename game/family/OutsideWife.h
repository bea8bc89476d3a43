#pragma once
// A potential spouse on its branch in the summer forest (below "wifes"), drawn only near
// the player; the HUD's spouse icon points to the nearest one.
#include "game/family/FamilyFigure.h"

namespace ho {

class OutsideWife final : public FamilyFigure {
    HO_COMPONENT(OutsideWife)
};

}  // namespace ho
