#pragma once
// The mixer core: a fixed pool of voices, each playing one clip at a gain, summed into
// interleaved stereo float frames, scaled by a master (listener) volume and clamped to
// -1..1. It knows nothing of devices: `Render` fills a buffer, so tests and benchmarks
// drive it directly and the device callback is just one more caller.
//
// Threads: the device callback calls `Render` on SDL's audio thread while the game thread
// starts, stops and adjusts voices. One mutex guards all voice state; the callback holds it
// for one block (see bench_audio for what a block costs) and the game thread only for a
// few field writes. The audio thread never releases a clip: a voice that ends keeps its
// reference until the game thread reuses the slot, and the old reference is dropped after
// the lock is released, so no memory is ever freed on the audio thread or under the lock.
//
// Gains move in short linear ramps (`rampSeconds`) rather than jumps, so stopping a voice
// or turning a volume down does not click. A voice starts at its full gain: a clip's own
// attack is left as it was made.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace ho {

// Names one playback; an empty id (generation 0) names none. Ids of ended voices stay
// harmless: every call checks the generation.
struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

struct VoiceParams {
    float volume = 1.0f;  // gain, 0..1 (clamped; NaN counts as 0)
    bool loop = false;    // restart at the clip's first frame when it ends
    uint64_t owner = 0;   // groups voices for StopOwner (0: no group)
};

struct AudioMixerDef {
    int sampleRate = 48000;      // output rate, Hz; clips at other rates are resampled (linear)
    int maxVoices = 64;          // voices sounding at once
    float rampSeconds = 0.005f;  // duration of a gain change from 0 to 1 (and of a stop's fade)
};

class AudioMixer {
public:
    explicit AudioMixer(const AudioMixerDef& def = {});
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int sampleRate() const { return sampleRate_; }

    // Starts `clip` from its first frame. When every voice is busy, the oldest voice that
    // is not looping gives way; if all loop, nothing starts. Returns the new voice, or an
    // empty id (null or empty clip, no voice free).
    VoiceId Start(AudioClipRef clip, const VoiceParams& params);
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    // Fades the voice out over the ramp; it stops counting as playing at once.
    void Stop(VoiceId voice);
    void StopOwner(uint64_t owner);
    // True while the voice plays: false once it ended, was stopped or gave way.
    bool IsPlaying(VoiceId voice) const;
    // Voices still audible, including those fading out after a stop.
    int soundingVoices() const;

    // Scales the whole mix, 0..1 (clamped; NaN is ignored).
    void SetMasterVolume(float volume);
    float masterVolume() const;

    // Overwrites `out` with `frames` interleaved stereo frames of the mix and advances
    // every voice by that much. Safe to call from any thread.
    void Render(float* out, int frames);

private:
    enum class State : uint8_t { FREE, PLAYING, STOPPING };
    struct Voice {
        AudioClipRef clip;
        double position = 0.0;  // frames into the clip
        double step = 1.0;      // clip frames per output frame
        float gain = 0.0f;
        float targetGain = 0.0f;
        bool loop = false;
        State state = State::FREE;
        uint32_t generation = 0;
        uint64_t owner = 0;
        uint64_t startOrder = 0;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    size_t PickSlot() const;
    template <int Channels>
    void MixVoice(Voice& voice, float* out, int frames) const;

    const int sampleRate_;
    const float rampStep_;  // gain change per output frame
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    uint64_t nextStartOrder_ = 1;
    float masterGain_ = 1.0f;
    float masterTarget_ = 1.0f;
    bool warnedFull_ = false;
};

}  // namespace ho
