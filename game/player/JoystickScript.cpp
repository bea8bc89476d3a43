/*
 * Turns pointer presses and drags, or the console's virtual stick, into PlayerMove's joystickDir.
 * PointerDown opens dragging through isReadyToDrag and PointerUp closes it; in between, Offset
 * yields a capped knob offset that PlaceKnob shows and WriteDirection scales.
 */
#include "game/player/JoystickScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"

namespace ho {

void JoystickScript::Reflect(Reflector& r) {
    r.Field("PointerTransform", PointerTransform);
    r.Field("precious", precious);
    r.Field("multiplier", multiplier);
    r.Field("isReadyToDrag", isReadyToDrag);
    r.Field("rect", rect);
    r.Field("prevDirection", prevDirection);
}

void JoystickScript::Awake() {
    rect = GetComponent<RectTransform>();
}

Vector2 JoystickScript::Offset(Vector2 screenPoint) const {
    Vector2 offset{0.0f};
    if (!rect || !rect->ScreenPointToLocal(screenPoint, offset))
        return Vector2{0.0f};
    float reach = rect->rect().xMax();
    float length = glm::length(offset);
    // One factor for both axes keeps the direction: with a reach of 50, (60, 80) has length 100
    // and becomes (30, 40).
    if (length > reach && length > 0.0f)
        offset *= reach / length;
    return offset;
}

void JoystickScript::PlaceKnob(Vector2 offset) {
    if (PointerTransform)
        PointerTransform->anchoredPosition = offset;
}

void JoystickScript::WriteDirection(Vector2 offset) {
    Rect r = rect->rect();
    // An empty rectangle would make the divisions below fail, so the last direction stays.
    if (r.xMax() <= 0.0f || r.yMax() <= 0.0f)
        return;
    // The gain comes before the clamp: with both half-sizes 100 and a gain of 1.15, a y of 90
    // gives 103.5, is cut to 100 and runs at 1.
    float forward = std::clamp(offset.y * multiplier, -r.xMax(), r.xMax());
    SetJoystickDir({offset.x / r.xMax(), forward / r.yMax()});
}

void JoystickScript::SetJoystickDir(Vector2 direction) {
    PlayerManager* pm = Managers::playerManager.get();
    if (pm && pm->playerMove)
        pm->playerMove->joystickDir = direction;
}

void JoystickScript::PointerDown(const PointerEventData& eventData) {
    if (!rect)
        return;
    Vector2 offset = Offset(eventData.position);
    PlaceKnob(offset);
    WriteDirection(offset);
    isReadyToDrag = true;
}

void JoystickScript::OnDrag(const PointerEventData& eventData) {
    if (!rect)
        return;
    Vector2 offset = Offset(eventData.position);
    if (!isReadyToDrag)
        return;
    PlaceKnob(offset);
    // Small tremors of a resting finger keep the last direction.
    if (std::abs(offset.x - prevDirection.x) <= precious && std::abs(offset.y - prevDirection.y) <= precious)
        return;
    // Moves only when an update goes out, so a slow drag adds up until it passes the threshold.
    prevDirection = offset;
    WriteDirection(offset);
}

void JoystickScript::PointerUp(const PointerEventData&) {
    PlaceKnob(Vector2{0.0f});
    SetJoystickDir(Vector2{0.0f});
    isReadyToDrag = false;
}

void JoystickScript::Update() {
    // The console's `joystick X Y` holds a deflection as a finger would.
    Vector2 stick = Input::virtualStick();
    // Writing only on a change keeps an idle console stick from overwriting the finger's direction
    // every frame.
    if (stick == lastVirtualStick_)
        return;
    lastVirtualStick_ = stick;
    SetJoystickDir(stick);
}

}  // namespace ho
