#pragma once
// The nest trigger inside a hollow, where the squirrel can lie down to sleep.
#include "engine/core/Component.h"

namespace ho {

class NestScript final : public Component {
    HO_COMPONENT(NestScript)
public:
    // While the squirrel's body stays here and no other action is offered, sleep is offered
    // unless the squirrel is fully rested.
    void OnTriggerStay(Collider& other) override;
    // Any body leaving, not only the squirrel's, takes the sleep offer back and hides the
    // food heap's billboard, unless the squirrel is inside a hollow or asleep.
    void OnTriggerExit(Collider& other) override;
};

}  // namespace ho
