/*
 * Finds the two keys around a time and interpolates linearly between them.
 */
#include "engine/ui/AnimationCurve.h"

#include <algorithm>

namespace ho {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty())
        return 0.0f;
    if (!(time > keys.front().time))
        return keys.front().value;  // NaN lands here too
    if (time >= keys.back().time)
        return keys.back().value;
    // The checks above leave a key on both sides. Keys (0, 1) and (2, 3) at time 0.5 give 1.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    return span > 0.0f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

}  // namespace ho
