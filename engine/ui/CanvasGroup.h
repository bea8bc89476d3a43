#pragma once
// Fades a whole subtree of the UI: every graphic below draws with its alpha multiplied by
// `alpha` (nested groups multiply). With `blocksRaycasts` off the subtree lets pointer
// events through to what lies beneath. With `interactable` off no button below takes a
// press, by pointer, key or name: what a full-screen overlay sets on the UI it covers, so a
// key bound to a hidden button does nothing.
#include "engine/core/Component.h"

namespace ho {

class CanvasGroup final : public Component {
    HO_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;  // 0..1
    bool blocksRaycasts = true;
    bool interactable = true;

    void Reflect(Reflector& r) override;

    // Whether every enabled group at or above `object` is interactable.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace ho
