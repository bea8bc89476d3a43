#pragma once
// A resonant state-variable filter (the trapezoidal, "zero-delay feedback" form): it stays
// stable while its cutoff moves, which sweeps need.
namespace ho {

enum class FilterMode { NONE, LOW_PASS, HIGH_PASS, BAND_PASS };

class SynthFilter {
public:
    // `resonance` is the filter's Q: 0.707 is flat, higher rings at the cutoff (kept ≥ 0.5).
    SynthFilter(FilterMode mode, float resonance);

    // `cutoffHz` is kept between 10 Hz and just below the Nyquist frequency.
    void SetCutoff(float cutoffHz, float sampleRate);
    // Filters one sample (set a cutoff first).
    float Process(float x);

private:
    FilterMode mode_;
    float damping_;  // 1 / Q
    float a1_ = 0.0f;
    float a2_ = 0.0f;
    float a3_ = 0.0f;
    float s1_ = 0.0f;
    float s2_ = 0.0f;
};

}  // namespace ho
