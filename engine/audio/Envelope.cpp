#include "engine/audio/Envelope.h"

#include <algorithm>

namespace ho {
namespace {

// Falls fast, then eases into its end: close to an exponential, but it reaches the end
// exactly, so a release ends in true silence (no click at the clip's last sample).
float Fall(float x) {
    float r = 1.0f - std::clamp(x, 0.0f, 1.0f);
    return r * r * r;
}

}  // namespace

float Envelope::Level(float t, float gate) const {
    auto held = [this](float u) {
        if (u < attack)
            return u / attack;
        u -= attack;
        if (u < decay)
            return sustain + (1.0f - sustain) * Fall(u / decay);
        return sustain;
    };
    if (t < 0.0f)
        return 0.0f;
    if (t < gate)
        return held(t);
    if (release <= 0.0f)
        return 0.0f;
    return held(gate) * Fall((t - gate) / release);
}

}  // namespace ho
