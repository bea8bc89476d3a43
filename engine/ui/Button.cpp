/*
 * Turns presses and releases into events, with `pressed_` pairing onPress with onRelease; the
 * pointer, Click and OnDisable all go through Press and Release.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"

namespace ho {

void Button::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("normalColor", normalColor);
    r.Field("pressedColor", pressedColor);
    r.Field("disabledColor", disabledColor);
    r.Property<bool>("isPressed", [this] { return pressed_; });
    r.Method("Click", this, &Button::Click);
}

void Button::OnDisable() {
    if (pressed_)
        Release(false);
}

void Button::OnPointerDown(const PointerEventData&) {
    Press();
}
void Button::OnPointerUp(const PointerEventData& data) {
    Release(data.releasedOverTarget);
}

void Button::Press() {
    if (!interactable || pressed_ || !CanvasGroup::AllowsInteraction(gameObject()))
        return;
    pressed_ = true;
    onPress.Invoke();
}

void Button::Release(bool click) {
    if (!pressed_)
        return;
    // Cleared before the handlers run, so one that disables the button cannot release it a second
    // time. The click is judged after onRelease, so such a handler also prevents onClick.
    pressed_ = false;
    onRelease.Invoke();
    if (click && interactable && isActiveAndEnabled())
        onClick.Invoke();
}

// If Press is refused nothing fires, but on a button already held this ends the hold with a click.
void Button::Click() {
    Press();
    Release(true);
}

Color Button::stateColor() const {
    if (!interactable)
        return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

Graphic* Button::target() const {
    if (targetGraphic)
        return targetGraphic.get();
    return GetComponent<Graphic>();
}

}  // namespace ho
