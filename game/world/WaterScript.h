#pragma once
// A stretch of water where a thirsty squirrel is offered a drink, whenever no other
// action holds the special button.
#include "engine/core/Component.h"

namespace ho {

class WaterScript final : public Component {
    HO_COMPONENT(WaterScript)
public:
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace ho
