#pragma once
// Set-up of the UI under one object: when the object is created, every IInitializableUI
// component on it and below it, inactive ones included, gets InitializeUI once, in
// hierarchy order.
#include "engine/core/Component.h"

namespace ho {

class CanvasInitializer final : public Component {
    HO_COMPONENT(CanvasInitializer)
public:
    void Awake() override;
};

}  // namespace ho
