/*
 * Keeps one number within a range and mirrors it in the fill and handle. Press and drag both turn
 * the pointer's place across the rectangle into a value for SetValue. Store clamps it, moves the
 * visuals and reports a change, which decides whether listeners are called.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace ho {

void Slider::Reflect(Reflector& r) {
    r.Property<float>(
        "value", [this] { return value_; }, [this](const float& v) { SetValue(v); });
    r.Field("minValue", minValue);
    r.Field("maxValue", maxValue);
    r.Field("interactable", interactable);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& data) {
    SetFromPointer(data.position);
}
void Slider::OnDrag(const PointerEventData& data) {
    SetFromPointer(data.position);
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    auto* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!interactable || !rt || !rt->ScreenPointToLocal(screenPoint, local))
        return;
    Rect r = rt->rect();
    if (r.width <= 0.0f)
        return;
    // With width 200 and a centred pivot, local.x = 50 gives (50 + 100) / 200 = 0.75, or 7.5 on a
    // range of 0 to 10.
    float t = std::clamp((local.x - r.xMin()) / r.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

bool Slider::Store(float v) {
    // NaN would pass through the clamp and never equal value_, so the last finite value is kept.
    if (!std::isfinite(v))
        return false;
    // std::clamp needs ordered bounds; sorting them lets minValue exceed maxValue for a reversed
    // slider.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (v == value_)
        return false;
    value_ = v;
    UpdateVisuals();
    return true;
}

void Slider::SetValue(float v) {
    if (Store(v))
        onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    Store(v);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue)
        return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0.0f, 0.0f};
        fillRect->anchorMax = {t, 1.0f};
        fillRect->sizeDelta = {0.0f, 0.0f};
        fillRect->anchoredPosition = {0.0f, 0.0f};
    }
    if (handleRect) {
        handleRect->anchorMin = {t, 0.0f};
        handleRect->anchorMax = {t, 1.0f};
        // Only x is reset, so the handle keeps its own vertical offset and its size.
        handleRect->anchoredPosition.x = 0.0f;
    }
}

}  // namespace ho
