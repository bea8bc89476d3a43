#pragma once
// A named UI animation: curves over `length` seconds, played once or looped. The factory
// functions make the clips the HUD uses; any other clip is a list of curves.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/AnimationCurve.h"

namespace ho {

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationCurve> curves;

    // Scale 1 -> peak -> 1 over `length`, for attention and alarm borders.
    static AnimationClip ScalePulse(std::string name, float length, float peakScale, bool loop = true);
    // Alpha from `from` to `to`.
    static AnimationClip Fade(std::string name, float length, float from, float to, bool loop = false);
    // anchoredPosition from `from` to `to`, canvas units.
    static AnimationClip Slide(std::string name, float length, Vector2 from, Vector2 to, bool loop = false);
};

}  // namespace ho
