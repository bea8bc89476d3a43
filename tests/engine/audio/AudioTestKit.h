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

// The fundamental of a pitched signal by autocorrelation, searched over 50..2000 Hz.
inline float EstimateHz(const std::vector<float>& s, int rate, size_t from = 0, size_t count = 4800) {
    count = std::min(count, s.size() - from);
    int bestLag = 0;
    double best = 0.0;
    for (int lag = rate / 2000; lag <= rate / 50; ++lag) {
        double sum = 0.0;
        for (size_t i = from; i + lag < from + count; ++i)
            sum += double(s[i]) * s[i + lag];
        // A slight preference for shorter lags keeps the octave below from winning ties.
        sum *= 1.0 - 1e-4 * lag;
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    return bestLag ? static_cast<float>(rate) / bestLag : 0.0f;
}

// The MIDI note, 33..93, whose frequency carries the most energy (Hann-windowed Goertzel).
inline int StrongestPitch(const std::vector<float>& s, int rate, size_t from, size_t count) {
    int best = 0;
    double bestPower = -1.0;
    for (int pitch = 33; pitch <= 93; ++pitch) {
        double w = 2.0 * 3.141592653589793 * 440.0 * std::exp2((pitch - 69) / 12.0) / rate;
        double coefficient = 2.0 * std::cos(w), s1 = 0.0, s2 = 0.0;
        for (size_t i = 0; i < count; ++i) {
            double hann = 0.5 - 0.5 * std::cos(2.0 * 3.141592653589793 * double(i) / double(count - 1));
            double s0 = s[from + i] * hann + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        if (power > bestPower) {
            bestPower = power;
            best = pitch;
        }
    }
    return best;
}

inline double Energy(const std::vector<float>& s, size_t from, size_t count) {
    double e = 0.0;
    for (size_t i = from; i < from + count && i < s.size(); ++i)
        e += double(s[i]) * s[i];
    return e;
}

}  // namespace ho::test
