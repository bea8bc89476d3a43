#pragma once
// Small clips and a device-less audio system for the mixer tests.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace ho::test {

// A slow rate keeps frame counts readable: 1 frame = 1 ms, a gain ramp = 5 frames.
constexpr int kRate = 1000;

inline AudioClipRef Constant(float value, int frames, int channels = 1, int rate = kRate) {
    return AudioClip::Create("constant", channels, rate,
                             std::vector<float>(static_cast<size_t>(frames * channels), value));
}

inline AudioClipRef Sine(float hz, int frames, int rate = kRate) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[i] = std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / rate);
    return AudioClip::Create("sine", 1, rate, std::move(s));
}

inline float Peak(const std::vector<float>& v) {
    float p = 0.0f;
    for (float s : v)
        p = std::max(p, std::abs(s));
    return p;
}

inline AudioSystemDef SilentManualDef() {
    AudioSystemDef def;
    def.openDevice = false;
    def.followFrameClock = false;
    def.mixer.sampleRate = kRate;
    return def;
}

inline std::vector<float> Mix(AudioMixer& mixer, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    mixer.Render(out.data(), frames);
    return out;
}

}  // namespace ho::test
