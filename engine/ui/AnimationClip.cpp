/*
 * Builds ready-made clips by filling in curves whose keys span the whole length.
 */
#include "engine/ui/AnimationClip.h"

namespace ho {

// A length of 2 and a peak of 1.2 give keys 1, 1.2 and 1 at 0, 1 and 2 seconds; equal ends keep
// the loop from jumping.
AnimationClip AnimationClip::ScalePulse(std::string name, float length, float peakScale, bool loop) {
    return {std::move(name),
            length,
            loop,
            {{AnimatedProperty::SCALE, {{0.0f, 1.0f}, {length * 0.5f, peakScale}, {length, 1.0f}}}}};
}

AnimationClip AnimationClip::Fade(std::string name, float length, float from, float to, bool loop) {
    return {std::move(name), length, loop, {{AnimatedProperty::ALPHA, {{0.0f, from}, {length, to}}}}};
}

// A curve per axis with shared key times makes the path straight.
AnimationClip AnimationClip::Slide(std::string name, float length, Vector2 from, Vector2 to, bool loop) {
    return {std::move(name),
            length,
            loop,
            {{AnimatedProperty::POSITION_X, {{0.0f, from.x}, {length, to.x}}},
             {AnimatedProperty::POSITION_Y, {{0.0f, from.y}, {length, to.y}}}}};
}

}  // namespace ho
