#pragma once
// The exit trigger inside a hollow: it offers the way out on the special button.
#include "engine/core/Component.h"

namespace ho {

class HouseExitScript final : public Component {
    HO_COMPONENT(HouseExitScript)
public:
    void OnTriggerEnter(Collider& other) override;
    // The offer is taken back only while the squirrel is inside a hollow.
    void OnTriggerExit(Collider& other) override;
};

}  // namespace ho
