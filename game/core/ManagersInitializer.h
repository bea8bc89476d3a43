#pragma once
// Sits on the start scene's managers object and fills the registry when that object is
// created (Awake), before anything on it or after it starts, then has the save manager read
// the managers' records.
#include "engine/core/Component.h"

namespace ho {

class ManagersInitializer final : public Component {
    HO_COMPONENT(ManagersInitializer)
public:
    void Awake() override;
};

}  // namespace ho
