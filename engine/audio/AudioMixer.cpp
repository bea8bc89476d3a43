/*
 * Mixes a fixed pool of voices into stereo. Start claims a slot and hands out an id made of the
 * slot and its generation; the control calls look that id up and change only targets and flags.
 * Render then does the gradual work, moving each voice's position and gain frame by frame, freeing
 * voices that end or finish fading, and applying the master gain to the sum. All of them share the
 * voice pool under one mutex.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace ho {
namespace {

// std::clamp would let NaN through, and a NaN gain would spread into the mix, so it becomes
// silence first.
float ClampGain(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// Moves `gain` toward `target` by at most `step`.
float Ramp(float gain, float target, float step) {
    // Clamping the difference makes the last step land exactly on the target, which lets callers
    // test for arrival with a plain inequality.
    return gain + std::clamp(target - gain, -step, step);
}

}  // namespace

// With the defaults, 0.005 s at 48000 Hz is 240 frames, so a gain moves 1/240 per frame. A ramp
// time of zero or less gives a step of 1, which covers the full range in one frame.
AudioMixer::AudioMixer(const AudioMixerDef& def)
    : sampleRate_(std::max(1, def.sampleRate)),
      rampStep_(def.rampSeconds > 0.0f ? 1.0f / (def.rampSeconds * static_cast<float>(sampleRate_)) : 1.0f),
      voices_(static_cast<size_t>(std::max(1, def.maxVoices))) {}

// The caller must hold the mutex, and the pointer is good only while it does. A voice that is
// fading out is not found, so a later SetVolume cannot bring it back up.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    if (!voice || voice.slot >= voices_.size())
        return nullptr;
    Voice& v = voices_[voice.slot];
    return v.generation == voice.generation && v.state == State::PLAYING ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    return const_cast<AudioMixer*>(this)->Find(voice);
}

// Returns the pool size when nothing can be taken. Fading voices still count as busy, but one that
// does not loop may be replaced.
size_t AudioMixer::PickSlot() const {
    size_t oldest = voices_.size();
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (v.state == State::FREE)
            return i;
        if (!v.loop && (oldest == voices_.size() || v.startOrder < voices_[oldest].startOrder))
            oldest = i;
    }
    return oldest;
}

VoiceId AudioMixer::Start(AudioClipRef clip, const VoiceParams& params) {
    if (!clip || clip->frames() == 0)
        return {};
    AudioClipRef released;  // the slot's previous clip, dropped after the lock
    VoiceId id;
    bool full = false;
    {
        std::lock_guard lock(mutex_);
        size_t slot = PickSlot();
        if (slot == voices_.size()) {
            full = !warnedFull_;
            warnedFull_ = true;
        } else {
            Voice& v = voices_[slot];
            released = std::move(v.clip);
            // Read the rate before the clip is moved away on the next line. A 24000 Hz clip in a
            // 48000 Hz mix steps 0.5 frames per output frame.
            v.step = static_cast<double>(clip->sampleRate()) / sampleRate_;
            v.clip = std::move(clip);
            v.position = 0.0;
            v.gain = v.targetGain = ClampGain(params.volume);
            v.loop = params.loop;
            v.owner = params.owner;
            v.state = State::PLAYING;
            v.startOrder = nextStartOrder_++;
            // Generation 0 means an empty id, so the counter skips it when it wraps.
            if (++v.generation == 0)
                v.generation = 1;
            id = {static_cast<uint32_t>(slot), v.generation};
        }
    }
    // Logged after the lock is released, so the audio thread never waits for it, and only the
    // first time the pool is full.
    if (full)
        Log::Warn("Audio: all {} voices are looping; a new sound was not started", voices_.size());
    return id;
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice))
        v->targetGain = ClampGain(volume);
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice))
        v->loop = loop;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        v->state = State::STOPPING;
        v->targetGain = 0.0f;
    }
}

void AudioMixer::StopOwner(uint64_t owner) {
    if (owner == 0)
        return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.state == State::PLAYING && v.owner == owner) {
            v.state = State::STOPPING;
            v.targetGain = 0.0f;
        }
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

int AudioMixer::soundingVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.state != State::FREE; }));
}

void AudioMixer::SetMasterVolume(float volume) {
    if (std::isnan(volume))
        return;
    std::lock_guard lock(mutex_);
    masterTarget_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterTarget_;
}

// Render calls this with the mutex held. On entry the position lies inside the clip, because Start
// refuses empty clips and the loop below wraps or frees the voice at the end.
template <int Channels>
void AudioMixer::MixVoice(Voice& v, float* out, int frames) const {
    const float* data = v.clip->samples().data();
    const size_t length = v.clip->frames();
    const double end = static_cast<double>(length);
    double position = v.position;
    float gain = v.gain;
    for (int f = 0; f < frames; ++f) {
        if (gain != v.targetGain)
            gain = Ramp(gain, v.targetGain, rampStep_);
        size_t i = static_cast<size_t>(position);
        float t = static_cast<float>(position - static_cast<double>(i));
        // Past the last frame the curve runs on into the loop's start, or into silence.
        size_t j = i + 1 < length ? i + 1 : 0;
        // At position 3.5 of a 4-frame clip, a loop blends half of frame 3 with half of frame 0,
        // while a one-shot takes half of frame 3 and nothing else.
        float weight = i + 1 < length || v.loop ? t : 0.0f;
        float left = data[i * Channels] * (1.0f - t) + data[j * Channels] * weight;
        float right =
            Channels == 2 ? data[i * Channels + 1] * (1.0f - t) + data[j * Channels + 1] * weight : left;
        out[2 * f] += left * gain;
        out[2 * f + 1] += right * gain;

        position += v.step;
        if (position >= end) {
            if (!v.loop) {
                v.state = State::FREE;
                break;
            }
            // The remainder keeps the fraction, so the loop's pitch does not drift, and it copes
            // with a step longer than the whole clip.
            position = std::fmod(position, end);
        }
        if (v.state == State::STOPPING && gain <= 0.0f) {
            v.state = State::FREE;
            break;
        }
    }
    v.position = position;
    v.gain = gain;
}

void AudioMixer::Render(float* out, int frames) {
    if (frames <= 0)
        return;
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.state == State::FREE)
            continue;
        if (v.clip->channels() == 2)
            MixVoice<2>(v, out, frames);
        else
            MixVoice<1>(v, out, frames);
    }
    float master = masterGain_;
    for (int f = 0; f < frames; ++f) {
        if (master != masterTarget_)
            master = Ramp(master, masterTarget_, rampStep_);
        // Clamping comes after the master gain: two voices summing to 1.6 under a master of 0.5
        // give 0.8, undistorted.
        out[2 * f] = std::clamp(out[2 * f] * master, -1.0f, 1.0f);
        out[2 * f + 1] = std::clamp(out[2 * f + 1] * master, -1.0f, 1.0f);
    }
    masterGain_ = master;
}

}  // namespace ho
