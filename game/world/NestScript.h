#pragma once
// The nest trigger inside a hollow, where the squirrel can lie down to sleep.
#include "engine/core/Component.h"

namespace ho {

class NestScript final : public Component {
    HO_COMPONENT(NestScript)
public:
    // Any body leaving, not only the squirrel's, hides the food heap's billboard unless the
    // squirrel is inside a hollow or asleep.
    void OnTriggerExit(Collider& other) override;
};

}  // namespace ho
