/*
 * Forwards play, stop and setting changes to the World's mixer and keeps a handle to the voice
 * that plays `clip`. Awake fetches the mixer; until then playing and stopping have no effect. Play
 * records the volume and loop it sent, and LateUpdate compares against them to push later edits.
 * Clip and one-shots start under the same owner key, so one StopOwner call reaches them all,
 * though the one-shots' own handles are not kept.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace ho {

AudioSource::~AudioSource() {
    // A World tearing down frees objects without OnDisable: silence them here as well.
    if (mixer_)
        mixer_->StopOwner(ownerKey());
}

void AudioSource::Reflect(Reflector& r) {
    r.Field("volume", volume);
    r.Field("loop", loop);
    r.Property<std::string>("clip", [this] { return clip ? clip->name() : std::string(); });
    r.Property<bool>("isPlaying", [this] { return isPlaying(); });
    r.Method("Play", this, &AudioSource::Play);
    r.Method("Stop", this, &AudioSource::Stop);
}

void AudioSource::Awake() {
    mixer_ = &AudioSystem::Of(world()).mixer();
}

void AudioSource::LateUpdate() {
    // A set voice implies a set mixer, because Play assigns `voice_` after its check of `mixer_`.
    if (!voice_ || (volume == sentVolume_ && loop == sentLoop_))
        return;
    mixer_->SetVolume(voice_, volume);
    mixer_->SetLoop(voice_, loop);
    sentVolume_ = volume;
    sentLoop_ = loop;
}

void AudioSource::OnDisable() {
    if (mixer_)
        mixer_->StopOwner(ownerKey());
    voice_ = {};
}

uint64_t AudioSource::ownerKey() const {
    // The generation fills the upper half, so a reused index still gives a new key: index 5,
    // generation 2 becomes 0x200000005.
    return uint64_t{id().index} | uint64_t{id().generation} << 32;
}

void AudioSource::Play() {
    if (!mixer_ || !isActiveAndEnabled())
        return;
    mixer_->Stop(voice_);
    voice_ = {};
    if (!clip) {
        Log::Warn("AudioSource on '{}' was asked to play without a clip", name());
        return;
    }
    voice_ = mixer_->Start(clip, {.volume = volume, .loop = loop, .owner = ownerKey()});
    sentVolume_ = volume;
    sentLoop_ = loop;
}

void AudioSource::Stop() {
    if (mixer_)
        mixer_->Stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    return mixer_ && mixer_->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float oneShotVolume) {
    if (!mixer_ || !isActiveAndEnabled())
        return;
    if (!oneShot) {
        Log::Warn("AudioSource on '{}' was asked to play a one-shot without a clip", name());
        return;
    }
    mixer_->Start(std::move(oneShot), {.volume = oneShotVolume, .owner = ownerKey()});
}

}  // namespace ho
