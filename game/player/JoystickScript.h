#pragma once
// The on-screen joystick of the HUD: pressing inside it and dragging moves the knob and
// writes the deflection to the squirrel's PlayerMove.joystickDir (x turns, y runs, each
// -1..1); letting go centres it and stops the squirrel. Mouse and fingers alike reach it
// through the event system. Scripts and bots hold it with the console's `joystick X Y`.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace ho {

class RectTransform;

class JoystickScript final : public Component, public PointerHandler {
    HO_COMPONENT(JoystickScript)
public:
    Handle<RectTransform> PointerTransform;  // the knob, anchored at the joystick's centre
    float precious = 0.2f;     // smallest knob movement (canvas units, either axis) that updates
    float multiplier = 1.15f;  // gain on the forward axis: full speed before the edge
    bool isReadyToDrag = false;
    Handle<RectTransform> rect;   // the joystick's own rectangle, taken at Awake
    Vector2 prevDirection{0.0f};  // knob offset of the last update

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;

    void PointerDown(const PointerEventData& eventData);
    void OnDrag(const PointerEventData& eventData) override;
    void PointerUp(const PointerEventData& eventData);
    void OnPointerDown(const PointerEventData& eventData) override { PointerDown(eventData); }
    void OnPointerUp(const PointerEventData& eventData) override { PointerUp(eventData); }

private:
    // The pointer's offset from the joystick's centre, no longer than the half-width.
    Vector2 Offset(Vector2 screenPoint) const;
    void PlaceKnob(Vector2 offset);
    void WriteDirection(Vector2 offset);
    static void SetJoystickDir(Vector2 direction);
    Vector2 lastVirtualStick_{0.0f};
};

}  // namespace ho
