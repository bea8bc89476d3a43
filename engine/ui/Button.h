#pragma once
// A pressable control. A press (pointer down, or its name through the input module) fires
// onPress; letting go fires onRelease and then, if it was let go over the button (always for
// a named press), onClick. Held buttons (attack) use the pair, plain ones onClick.
// While not interactable (or below a CanvasGroup that is not) it takes no new presses; while
// not interactable itself it shows disabledColor; a press already
// held still gets its release, as does one held when the button is disabled or deactivated,
// so nothing that acts while held is left running.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace ho {

class Button final : public Component, public PointerHandler {
    HO_COMPONENT(Button)
public:
    bool interactable = true;
    // The graphic tinted by the button's state; null: the first graphic on its object.
    Handle<Graphic> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

    void Reflect(Reflector& r) override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    bool isPressed() const { return pressed_; }
    // Presses and lets go as a pointer would; `Release(true)` also clicks.
    void Press();
    void Release(bool click);
    // Press and release at once (the console's `call ... Click`).
    void Click();
    // The colour the target graphic is multiplied with now.
    Color stateColor() const;
    Graphic* target() const;

private:
    bool pressed_ = false;
};

}  // namespace ho
