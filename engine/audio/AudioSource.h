#pragma once
// Plays one clip, looping or not, and any number of one-shots on top of it.
//
// `volume` and `loop` belong to the clip started by `Play`; changing them while it plays
// takes effect within the frame (see LateUpdate). A new `clip` is picked up by the next
// `Play`. A one-shot has its own volume, independent of `volume`: effects and music share
// a source at separate levels, and only the listener volume scales both.
//
// `Stop` ends the clip only; one-shots already started run to their end, so stopping the
// music never cuts off the click that stopped it. Disabling the source, deactivating its
// object or destroying it silences everything it plays. An inactive source ignores `Play`
// and `PlayOneShot`.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace ho {

class AudioSource final : public Component {
    HO_COMPONENT(AudioSource)
public:
    AudioClipRef clip;    // played by Play
    float volume = 1.0f;  // level of `clip`, 0..1
    bool loop = false;    // `clip` starts again when it ends

    ~AudioSource() override;
    void Reflect(Reflector& r) override;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Starts `clip` from the beginning (restarting it if it plays). Without a clip it
    // stops what plays and warns.
    void Play();
    void Stop();
    // Whether the clip started by Play still plays (one-shots do not count).
    bool isPlaying() const;
    // Plays `oneShot` once at `oneShotVolume` (0..1), overlapping whatever plays.
    void PlayOneShot(AudioClipRef oneShot, float oneShotVolume = 1.0f);

private:
    uint64_t ownerKey() const;

    AudioMixer* mixer_ = nullptr;  // set in Awake; the World's systems outlive its objects
    VoiceId voice_;
    float sentVolume_ = 1.0f;
    bool sentLoop_ = false;
};

}  // namespace ho
