#pragma once
// A horizontal slider: pressing or dragging along its rectangle sets `value` from the
// pointer's position, left edge minValue, right edge maxValue. The optional fill and handle
// rectangles are anchored to follow the value.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace ho {

class Slider final : public Component, public PointerHandler {
    HO_COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    Handle<RectTransform> fillRect;    // stretched from the left edge to the value
    Handle<RectTransform> handleRect;  // centred on the value
    UiEvent<float> onValueChanged;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    float value() const { return value_; }
    // Clamps to minValue..maxValue; fires onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;

private:
    void SetFromPointer(Vector2 screenPoint);
    bool Store(float v);
    void UpdateVisuals();
    float value_ = 0.0f;
};

}  // namespace ho
