#pragma once
// Asks for 60 frames per second once its object starts.
#include "engine/core/Component.h"

namespace ho {

class FPSChanger final : public Component {
    HO_COMPONENT(FPSChanger)
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    void Start() override;
};

}  // namespace ho
