#pragma once
// One animated UI property over time: keyframes joined by straight lines, held flat
// before the first key and after the last.
#include <vector>

namespace ho {

enum class AnimatedProperty {
    SCALE,       // the Transform's local scale, x and y together
    ALPHA,       // the object's CanvasGroup alpha, else its first graphic's colour alpha
    POSITION_X,  // RectTransform.anchoredPosition.x, canvas units
    POSITION_Y,
};

struct Keyframe {
    float time = 0.0f;  // seconds from the start of the clip
    float value = 0.0f;
};

struct AnimationCurve {
    AnimatedProperty property = AnimatedProperty::SCALE;
    std::vector<Keyframe> keys;  // ascending time

    // 0 for a curve without keys.
    float Evaluate(float time) const;
};

}  // namespace ho
