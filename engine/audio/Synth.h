#pragma once
// Short sound effects made from code: each sound is a few layers (an oscillator, noise or
// a plucked string, shaped by an envelope, a pitch glide, a filter sweep and some
// colouring), summed and scaled to a peak. Rendering is deterministic for a seed, so the
// same definition always gives the same clip.
//
// Recipes, roughly: a click is 5 ms of high-passed noise; a bite a band-passed noise burst
// over a falling square; a squeak a fast rising sine glide with vibrato; a growl a driven
// saw around 90 Hz with tremolo, low-passed; a hiss long high-passed noise; a chime a sine
// with frequency modulation at a non-integer ratio; digging repeated low-passed noise
// bursts (one layer each, spread by `delay`).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/SynthFilter.h"

namespace ho {

class RandomGenerator;

enum class Waveform { SINE, TRIANGLE, SQUARE, SAW, NOISE, PLUCK };

struct SynthLayer {
    Waveform wave = Waveform::SINE;
    float startHz = 440.0f;  // pitch at the start, Hz (NOISE ignores it; PLUCK: the string's pitch)
    float endHz = 0.0f;      // pitch reached when the gate closes, exponential glide, Hz; 0: no glide
    float delay = 0.0f;      // s, where the layer starts within the sound
    float gate = 0.1f;       // s, how long the note is held; the envelope's release follows
    Envelope envelope{};
    float volume = 1.0f;           // 0..1
    float pulseWidth = 0.5f;       // SQUARE: share of the cycle spent high, 0.05..0.95
    float vibratoHz = 0.0f;        // pitch wobble rate, Hz
    float vibratoCents = 0.0f;     // pitch wobble depth, cents
    float tremoloHz = 0.0f;        // loudness wobble rate, Hz (growls, purrs)
    float tremoloDepth = 0.0f;     // loudness wobble depth, 0..1
    float fmRatio = 0.0f;          // SINE: modulator frequency / pitch (bells use non-integers); 0: none
    float fmIndex = 0.0f;          // SINE: modulation depth, radians, following the envelope
    float drive = 0.0f;            // soft saturation, 0 clean .. 10 harsh
    float pluckSustain = 1.0f;     // PLUCK: s for the string to fade by 60 dB
    float pluckBrightness = 0.7f;  // PLUCK: 0 dull .. 1 bright excitation
    FilterMode filter = FilterMode::NONE;
    float cutoffStartHz = 2000.0f;  // Hz
    float cutoffEndHz = 0.0f;       // Hz, reached when the gate closes; 0: no sweep
    float resonance = 0.707f;       // the filter's Q

    // Seconds from the layer's start to its last sound.
    float length() const { return gate + envelope.release; }
};

struct SoundDef {
    std::string name{};
    std::vector<SynthLayer> layers{};
    int sampleRate = 48000;  // Hz
    uint32_t seed = 1;       // noise and string excitation
    float peak = 0.9f;       // the loudest sample is scaled to this; 0: levels as made
};

class Synth {
public:
    // Longest sound `Render` makes, seconds.
    static constexpr float MAX_SECONDS = 30.0f;

    // A mono clip of the sound, or null (after logging why) when the definition is unusable.
    static AudioClipRef Render(const SoundDef& def);

    // Empty if `layer` can be rendered at `sampleRate`, else what is wrong with it.
    static std::string Check(const SynthLayer& layer, int sampleRate);
    // Adds `layer` (without its delay) into `out`, which must hold its length in samples.
    static void AddLayer(const SynthLayer& layer, int sampleRate, RandomGenerator& random, float* out,
                         size_t count);
    // Scales `samples` so the loudest is at `peak` (silence stays silent).
    static void Normalize(std::vector<float>& samples, float peak);
};

}  // namespace ho
