#pragma once
// Plays every sound of the game through one audio source, the one on the current scene's
// main camera: numbered one-shot effects (SoundIndex) and the season's music. It lives on
// the managers object and takes the new camera's source after every scene load.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace ho {

class SoundManager final : public Component {
    HO_COMPONENT(SoundManager)
public:
    Handle<AudioSource> audioSource;        // the main camera's source; empty until a scene loads
    std::vector<AudioClipRef> clips;        // one effect per SoundIndex value
    std::vector<float> volumes;             // 0..1, per effect
    std::vector<AudioClipRef> seasonClips;  // music per season (SUMMER 0, WINTER 1)
    std::vector<float> seasonVolumes;       // 0..1, per season
    float musicVolume = 1.0f;               // 0..1, scales every season's music (a player setting)
    float effectsVolume = 1.0f;             // 0..1, scales every effect (a player setting)

    void Reflect(Reflector& r) override;
    void OnDestroy() override;

    // Sets the listener volume to 1 and follows scene loads (called once, by the registry).
    void Init();
    void OnSceneLoaded(Scene& scene, LoadSceneMode mode);
    // Plays effect `clipIndex` (a SoundIndex value) once at its volume over whatever plays.
    // Without a source (no scene loaded yet) nothing happens; an index without a clip is
    // skipped with a warning.
    void PlayAudioClip(int clipIndex);
    // Starts (or stops) the current season's music at that season's volume.
    void MainSound(bool play);
    // The player's music and effects volumes (each clamped to 0..1); the music playing
    // follows at once.
    void SetChannelVolumes(float music, float effects);

private:
    static AudioSource* MainCameraSource();
    // A season's music volume under the player's music volume.
    float SeasonVolume(int season) const;
    int sceneLoadedSubscription_ = 0;
};

}  // namespace ho
