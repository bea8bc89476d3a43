#pragma once
// Fades a whole subtree of the UI: every graphic below draws with its alpha multiplied by
// `alpha` (nested groups multiply). With `blocksRaycasts` off the subtree lets pointer
// events through to what lies beneath.
#include "engine/core/Component.h"

namespace ho {

class CanvasGroup final : public Component {
    HO_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;  // 0..1
    bool blocksRaycasts = true;

    void Reflect(Reflector& r) override;
};

}  // namespace ho
