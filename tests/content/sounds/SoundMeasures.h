#pragma once
// What the sound tests measure, since nobody listens: loudness, peaks, the brightness of
// a sound (spectral centroid) and how it starts and ends.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace ho::test {

// One channel of a clip (0 = left or mono).
inline std::vector<float> Channel(const AudioClip& clip, int channel = 0) {
    std::vector<float> out;
    for (size_t i = static_cast<size_t>(channel); i < clip.samples().size(); i += clip.channels())
        out.push_back(clip.samples()[i]);
    return out;
}

inline float Rms(const std::vector<float>& s, size_t from = 0, size_t count = SIZE_MAX) {
    double e = 0.0;
    size_t end = std::min(s.size(), count == SIZE_MAX ? s.size() : from + count), n = 0;
    for (size_t i = from; i < end; ++i, ++n)
        e += double(s[i]) * s[i];
    return n ? static_cast<float>(std::sqrt(e / n)) : 0.0f;
}

inline float Peak(const std::vector<float>& s, size_t from = 0, size_t count = SIZE_MAX) {
    float p = 0.0f;
    size_t end = std::min(s.size(), count == SIZE_MAX ? s.size() : from + count);
    for (size_t i = from; i < end; ++i)
        p = std::max(p, std::abs(s[i]));
    return p;
}

// Power in 48 bands on a logarithmic grid (80 Hz .. 16 kHz, or up to the Nyquist
// frequency) over the first half second, from one Goertzel filter per band centre; each
// band is weighted by its width so the grid does not tilt the profile.
struct Spectrum {
    std::vector<double> hz, power;

    // Energy-weighted mean frequency, Hz.
    float Centroid() const {
        double weighted = 0.0, total = 0.0;
        for (size_t b = 0; b < hz.size(); ++b) {
            weighted += power[b] * hz[b];
            total += power[b];
        }
        return total > 0.0 ? static_cast<float>(weighted / total) : 0.0f;
    }
    // Cosine similarity of two profiles: 1 for the same shape.
    double Similarity(const Spectrum& o) const {
        double dot = 0.0, a = 0.0, b = 0.0;
        for (size_t i = 0; i < std::min(power.size(), o.power.size()); ++i) {
            dot += power[i] * o.power[i];
            a += power[i] * power[i];
            b += o.power[i] * o.power[i];
        }
        return a > 0.0 && b > 0.0 ? dot / std::sqrt(a * b) : 0.0;
    }
};

inline Spectrum MeasureSpectrum(const std::vector<float>& s, int rate) {
    Spectrum out;
    size_t count = std::min(s.size(), static_cast<size_t>(rate / 2));
    for (int band = 0; band < 48; ++band) {
        double hz = 80.0 * std::pow(200.0, band / 47.0);
        if (hz >= rate / 2.0)
            break;
        double w = 2.0 * 3.141592653589793 * hz / rate, c = 2.0 * std::cos(w), s1 = 0.0, s2 = 0.0;
        for (size_t i = 0; i < count; ++i) {
            double s0 = s[i] + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        out.hz.push_back(hz);
        out.power.push_back((s1 * s1 + s2 * s2 - c * s1 * s2) * hz);
    }
    return out;
}

inline float SpectralCentroid(const std::vector<float>& s, int rate) {
    return MeasureSpectrum(s, rate).Centroid();
}

}  // namespace ho::test
