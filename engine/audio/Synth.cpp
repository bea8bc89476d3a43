/*
 * Builds sounds by adding up layers, each an oscillator, noise or plucked string shaped by filter,
 * drive, tremolo and envelope. Render checks the layers, sizes the buffer for the one that ends
 * last, has AddLayer add each at its delay, then scales the result. AddLayer relies on its caller
 * having run Check first, and does not apply the delay itself. Layers of a sound draw from one
 * random generator in turn, so their order affects the noise.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace ho {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;
constexpr int kSweepBlock = 32;  // samples between cutoff updates of a sweeping filter

// Smooths the jump of a saw or square edge over one sample, which keeps high notes from
// folding back as inharmonic whistles.
float PolyBlep(float t, float dt) {
    // `t` is the phase and `dt` its step per sample. The correction falls to -1 just after the
    // wrap and rises to 1 just before it; a saw that subtracts it passes through 0 at the edge
    // instead of leaping from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// An exponential move from `from` to `to` as `progress` goes 0..1.
float Glide(float from, float to, float progress) {
    // Equal ends return early, which also avoids 0 / 0 when both are 0. Halfway from 900 to 300 is
    // about 520, not 600, since equal steps are equal ratios.
    return to == from ? from : from * std::pow(to / from, progress);
}

// A string's delay line, filled with noise coloured by `brightness`, its average removed.
std::vector<float> Excitation(size_t length, float brightness, RandomGenerator& random) {
    std::vector<float> line(length);
    float smooth = 0.0f;
    // At brightness 1 the noise passes unchanged; at 0 each sample moves a tenth of the way to the
    // new value, which dulls it.
    float coefficient = 0.1f + 0.9f * std::clamp(brightness, 0.0f, 1.0f);
    for (float& s : line) {
        smooth += coefficient * (random.Range(-1.0f, 1.0f) - smooth);
        s = smooth;
    }
    // A constant offset would pass through the string's averaging untouched and die away through
    // the loss factor alone, so it is taken out at the start.
    float mean = 0.0f;
    for (float s : line)
        mean += s;
    mean /= static_cast<float>(length);
    for (float& s : line)
        s -= mean;
    return line;
}

}  // namespace

// Returns the first problem, or an empty string for a layer that AddLayer can render.
std::string Synth::Check(const SynthLayer& l, int sampleRate) {
    if (sampleRate < kMinRate || sampleRate > kMaxRate)
        return fmt::format("sample rate {} Hz is outside {}..{}", sampleRate, kMinRate, kMaxRate);
    const std::pair<const char*, float> values[] = {
        {"startHz", l.startHz},
        {"endHz", l.endHz},
        {"delay", l.delay},
        {"gate", l.gate},
        {"attack", l.envelope.attack},
        {"decay", l.envelope.decay},
        {"sustain", l.envelope.sustain},
        {"release", l.envelope.release},
        {"volume", l.volume},
        {"pulseWidth", l.pulseWidth},
        {"vibratoHz", l.vibratoHz},
        {"vibratoCents", l.vibratoCents},
        {"tremoloHz", l.tremoloHz},
        {"tremoloDepth", l.tremoloDepth},
        {"fmRatio", l.fmRatio},
        {"fmIndex", l.fmIndex},
        {"drive", l.drive},
        {"pluckSustain", l.pluckSustain},
        {"pluckBrightness", l.pluckBrightness},
        {"cutoffStartHz", l.cutoffStartHz},
        {"cutoffEndHz", l.cutoffEndHz},
        {"resonance", l.resonance},
    };
    for (const auto& [name, value] : values) {
        // Tested before the sign, because NaN compares false with everything and would slip past
        // `value < 0`. A negative `vibratoCents` is allowed: it merely starts the swing downwards.
        if (!std::isfinite(value))
            return fmt::format("{} is not a number", name);
        if (value < 0.0f && std::string_view(name) != "vibratoCents")
            return fmt::format("{} is {}; it cannot be negative", name, value);
    }
    if (l.envelope.sustain > 1.0f)
        return fmt::format("sustain is {}; it must be within 0..1", l.envelope.sustain);
    float nyquist = 0.5f * static_cast<float>(sampleRate);
    // Noise has no pitch, so its frequencies are not checked. An `endHz` of 0 passes for the
    // others, as AddLayer reads it as "stay at startHz".
    if (l.wave != Waveform::NOISE) {
        if (l.startHz <= 0.0f || l.startHz >= nyquist)
            return fmt::format("startHz is {}; it must be above 0 and below {} Hz", l.startHz, nyquist);
        if (l.endHz >= nyquist)
            return fmt::format("endHz is {}; it must be below {} Hz", l.endHz, nyquist);
    }
    if (l.wave == Waveform::PLUCK && l.pluckSustain <= 0.0f)
        return "pluckSustain must be above 0";
    if (l.delay + l.length() > MAX_SECONDS)
        return fmt::format("it lasts {} s; sounds are at most {} s", l.delay + l.length(), MAX_SECONDS);
    return {};
}

// Adds `count` samples to `out`, which must have room for them; time 0 is the layer's own start.
void Synth::AddLayer(const SynthLayer& l, int sampleRate, RandomGenerator& random, float* out, size_t count) {
    const float fs = static_cast<float>(sampleRate);
    const float endHz = l.endHz > 0.0f ? l.endHz : l.startHz;
    const float endCutoff = l.cutoffEndHz > 0.0f ? l.cutoffEndHz : l.cutoffStartHz;
    const float pulseWidth = std::clamp(l.pulseWidth, 0.05f, 0.95f);
    // Brings a full-level input back to full level after the tanh: with drive 1.5, tanh(2.5) is
    // 0.987 and the scale 1.014.
    const float driveScale = l.drive > 0.0f ? 1.0f / std::tanh(1.0f + l.drive) : 1.0f;
    SynthFilter filter(l.filter, l.resonance);

    std::vector<float> string;
    float stringLoss = 1.0f;
    size_t stringAt = 0;
    if (l.wave == Waveform::PLUCK) {
        // The string's period is its delay line plus half a sample from the averaging.
        size_t length = std::max<size_t>(2, static_cast<size_t>(std::lround(fs / l.startHz - 0.5f)));
        string = Excitation(length, l.pluckBrightness, random);
        // Loss per trip round the line, chosen so that the level falls to a thousandth (-60 dB)
        // after `pluckSustain` seconds. A line of 109 at 48000 Hz with 1.5 s makes about 661 trips
        // at 0.9896 each.
        stringLoss = std::pow(10.0f, -3.0f * static_cast<float>(length) / (fs * l.pluckSustain));
    }

    // The pitch glides by a constant ratio per sample until the gate closes.
    const size_t glideSamples = static_cast<size_t>(l.gate * fs);
    // From 150 to 45 Hz in 4800 samples the step is about 0.99975. Doubles keep thousands of such
    // products from drifting. A gate shorter than one sample has no glide and begins at `endHz`.
    const double glideStep = glideSamples > 0 ? std::pow(double(endHz) / l.startHz, 1.0 / glideSamples) : 1.0;
    double glidingHz = glideSamples > 0 ? l.startHz : endHz;

    float phase = 0.0f;
    float modPhase = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / fs;
        float envelope = l.envelope.Level(t, l.gate);
        // Runs at sample 0 too, so the cutoff is set before the filter's first use.
        if (i % kSweepBlock == 0) {
            float progress = l.gate > 0.0f ? std::min(t / l.gate, 1.0f) : 1.0f;
            filter.SetCutoff(Glide(l.cutoffStartHz, endCutoff, progress), fs);
        }

        float hz = static_cast<float>(glidingHz);
        if (i < glideSamples)
            glidingHz *= glideStep;
        if (l.vibratoCents != 0.0f)
            hz *= std::exp2(l.vibratoCents / 1200.0f * std::sin(kTwoPi * l.vibratoHz * t));
        // Vibrato can push the pitch past half the sample rate; the step is held there.
        float dp = std::min(hz / fs, 0.5f);

        float x = 0.0f;
        switch (l.wave) {
            case Waveform::SINE:
                // The modulation depth follows the envelope, so the tone grows purer as it fades.
                // The modulator has its own phase: derived from `phase`, a ratio such as 3.5 would
                // jump half a cycle at each wrap.
                x = std::sin(kTwoPi * phase + l.fmIndex * envelope * std::sin(kTwoPi * modPhase));
                modPhase += l.fmRatio * dp;
                modPhase -= std::floor(modPhase);
                break;
            case Waveform::TRIANGLE:
                x = 4.0f * std::abs(phase - 0.5f) - 1.0f;
                break;
            case Waveform::SQUARE: {
                // The phase counted from the falling edge: with width 0.3 it reaches 0 when
                // `phase` is 0.3. That edge jumps down, so its correction has the opposite sign.
                float falling = phase + 1.0f - pulseWidth;
                falling -= std::floor(falling);
                x = (phase < pulseWidth ? 1.0f : -1.0f) + PolyBlep(phase, dp) - PolyBlep(falling, dp);
                break;
            }
            case Waveform::SAW:
                x = 2.0f * phase - 1.0f - PolyBlep(phase, dp);
                break;
            case Waveform::NOISE:
                x = random.Range(-1.0f, 1.0f);
                break;
            case Waveform::PLUCK: {
                // Each sample played is replaced by its average with the next one, so high
                // partials die first. Pitch comes from the line's length alone; glide and vibrato
                // do not affect a pluck.
                size_t next = stringAt + 1 == string.size() ? 0 : stringAt + 1;
                x = string[stringAt];
                string[stringAt] = 0.5f * (string[stringAt] + string[next]) * stringLoss;
                stringAt = next;
                break;
            }
        }
        phase += dp;
        phase -= std::floor(phase);

        // Drive comes before the envelope, so the amount of distortion stays the same as the note
        // fades.
        x = filter.Process(x);
        if (l.drive > 0.0f)
            x = std::tanh(x * (1.0f + l.drive)) * driveScale;
        // The gain starts at 1 and dips to 1 - depth: with depth 0.5 it swings between 1 and 0.5.
        if (l.tremoloDepth > 0.0f)
            x *= 1.0f - std::min(l.tremoloDepth, 1.0f) * 0.5f * (1.0f - std::cos(kTwoPi * l.tremoloHz * t));
        out[i] += x * envelope * l.volume;
    }
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale to, and dividing by it would fill the buffer with NaN.
    if (loudest <= 0.0f)
        return;
    float scale = peak / loudest;
    for (float& s : samples)
        s *= scale;
}

AudioClipRef Synth::Render(const SoundDef& def) {
    if (def.layers.empty()) {
        Log::Error("Sound '{}' has no layers", def.name);
        return nullptr;
    }
    float seconds = 0.0f;
    for (size_t i = 0; i < def.layers.size(); ++i) {
        if (std::string problem = Check(def.layers[i], def.sampleRate); !problem.empty()) {
            Log::Error("Sound '{}', layer {}: {}", def.name, i, problem);
            return nullptr;
        }
        seconds = std::max(seconds, def.layers[i].delay + def.layers[i].length());
    }
    const float fs = static_cast<float>(def.sampleRate);
    std::vector<float> samples(static_cast<size_t>(std::ceil(seconds * fs)));
    RandomGenerator random(def.seed);
    for (const SynthLayer& layer : def.layers) {
        size_t start = std::min(samples.size(), static_cast<size_t>(std::lround(layer.delay * fs)));
        // The start is rounded to nearest and the length up, so together they can overrun by a
        // sample. A delay of 0.5 samples and a length of 10.1 give start 1 and 11 samples in a
        // buffer of 11; the count is cut to 10.
        size_t count = std::min(samples.size() - start, static_cast<size_t>(std::ceil(layer.length() * fs)));
        AddLayer(layer, def.sampleRate, random, samples.data() + start, count);
    }
    if (def.peak > 0.0f)
        Normalize(samples, def.peak);
    return AudioClip::Create(def.name, 1, def.sampleRate, std::move(samples));
}

}  // namespace ho
