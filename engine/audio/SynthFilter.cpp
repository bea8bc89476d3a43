/*
 * Runs a two-state filter one sample at a time; SetCutoff derives the coefficients Process uses
 * and leaves the states alone, so a sweep carries on without a jump.
 */
#include "engine/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ho {

// A resonance of 0.2 is raised to 0.5, which caps the damping at 2.
SynthFilter::SynthFilter(FilterMode mode, float resonance)
    : mode_(mode), damping_(1.0f / std::max(0.5f, resonance)) {}

void SynthFilter::SetCutoff(float cutoffHz, float sampleRate) {
    // The ceiling keeps the tangent finite: at 48000 Hz it is 23520 Hz.
    float fc = std::clamp(cutoffHz, 10.0f, 0.49f * sampleRate);
    float g = std::tan(std::numbers::pi_v<float> * fc / sampleRate);
    a1_ = 1.0f / (1.0f + g * (g + damping_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float SynthFilter::Process(float x) {
    if (mode_ == FilterMode::NONE)
        return x;
    float v3 = x - s2_;
    float band = a1_ * s1_ + a2_ * v3;
    float low = s2_ + a2_ * s1_ + a3_ * v3;
    s1_ = 2.0f * band - s1_;
    s2_ = 2.0f * low - s2_;
    switch (mode_) {
        case FilterMode::LOW_PASS:
            return low;
        case FilterMode::HIGH_PASS:
            return x - damping_ * band - low;
        case FilterMode::BAND_PASS:
            return band;
        case FilterMode::NONE:
            break;
    }
    return x;
}

}  // namespace ho
