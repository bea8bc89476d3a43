/*
 * Turns raw samples into an immutable shared clip: the checks run first, then the samples are
 * repaired in place, and only then is the buffer moved into the object.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace ho {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {}

AudioClipRef AudioClip::Create(std::string name, int channels, int sampleRate, std::vector<float> samples) {
    if (channels != 1 && channels != 2) {
        Log::Error("Audio clip '{}' has {} channels; only mono (1) and stereo (2) are supported", name,
                   channels);
        return nullptr;
    }
    if (sampleRate <= 0) {
        Log::Error("Audio clip '{}' has sample rate {}; it must be positive", name, sampleRate);
        return nullptr;
    }
    // The channel check above has ruled out zero, so this modulo is defined. Five stereo samples
    // leave a remainder of 1 and are refused; an empty buffer passes as zero frames.
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        Log::Error("Audio clip '{}' has {} samples, not a whole number of {}-channel frames", name,
                   samples.size(), channels);
        return nullptr;
    }
    size_t bad = 0;
    for (float& s : samples)
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        }
    if (bad)
        Log::Warn("Audio clip '{}': {} non-finite samples replaced by silence", name, bad);
    // The constructor is private, which std::make_shared could not reach, hence the plain new.
    return AudioClipRef(new AudioClip(std::move(name), channels, sampleRate, std::move(samples)));
}

}  // namespace ho
