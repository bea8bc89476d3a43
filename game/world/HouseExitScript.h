#pragma once
// The exit trigger inside a hollow. Its reactions (offering the way out on the special
// button, and taking the offer back) are the special button's and join it with that button.
#include "engine/core/Component.h"

namespace ho {

class HouseExitScript final : public Component {
    HO_COMPONENT(HouseExitScript)
};

}  // namespace ho
