#pragma once
// A sound held in memory: interleaved float samples, mono or stereo, at its own sample
// rate. Clips are immutable once made and shared (`AudioClipRef`): a voice keeps its clip
// alive while it sounds, so a source may be given another clip at any time.
#include <memory>
#include <string>
#include <vector>

namespace ho {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // `samples` are interleaved (L R L R … for stereo), nominally in -1..1. Returns null,
    // after logging why, when `channels` is not 1 or 2, `sampleRate` is not positive or the
    // sample count is not a whole number of frames. Non-finite samples become 0 (one NaN
    // would otherwise poison every mix it takes part in).
    static AudioClipRef Create(std::string name, int channels, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    // Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
    const std::vector<float>& samples() const { return samples_; }

private:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace ho
