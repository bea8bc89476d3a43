#pragma once
// Marks the inside of a hollow (its room). It has no behaviour of its own.
#include "engine/core/Component.h"

namespace ho {

class HouseIndside final : public Component {
    HO_COMPONENT(HouseIndside)
};

}  // namespace ho
