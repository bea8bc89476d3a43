#pragma once
// Set-up of the UI under one object: when the object is created, every IInitializableUI
// component on it and below it, inactive ones included, gets InitializeUI once, in
// hierarchy order. In a scene that is after the whole scene is built; an initializer
// added at run time sees only what is already below it, so add it last.
#include "engine/core/Component.h"

namespace ho {

class CanvasInitializer final : public Component {
    HO_COMPONENT(CanvasInitializer)
public:
    void Awake() override;
};

}  // namespace ho
