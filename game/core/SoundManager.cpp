/*
 * Routes effects and season music to the audio source of the main camera. Init subscribes to scene
 * loads, and each load replaces the source; OnDestroy ends the subscription. PlayAudioClip relies
 * on the stored source, while MainSound looks for one itself if none is set. Indices without a
 * clip or season entry are logged and skipped, and a missing volume counts as 1.
 */
#include "game/core/SoundManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "game/core/Managers.h"
#include "game/seasons/SeasonManager.h"

namespace ho {
namespace {

std::vector<std::string> ClipNames(const std::vector<AudioClipRef>& clips) {
    std::vector<std::string> names;
    // A null clip yields an empty name, so positions in the list still equal the sound or season
    // numbers.
    for (const auto& clip : clips)
        names.push_back(clip ? clip->name() : std::string());
    return names;
}

}  // namespace

void SoundManager::Reflect(Reflector& r) {
    r.Field("audioSource", audioSource);
    r.Property<std::vector<std::string>>("clips", [this] { return ClipNames(clips); });
    r.Field("volumes", volumes);
    r.Property<std::vector<std::string>>("seasonClips", [this] { return ClipNames(seasonClips); });
    r.Field("seasonVolumes", seasonVolumes);
    r.Method("PlayAudioClip", this, &SoundManager::PlayAudioClip);
    r.Method("MainSound", this, &SoundManager::MainSound);
}

void SoundManager::Init() {
    AudioListener::SetVolume(1.0f);
    // The callback captures this, so the subscription must not outlive the component; OnDestroy
    // sees to that.
    sceneLoadedSubscription_ = SceneManager::SubscribeSceneLoaded(
        [this](Scene& scene, LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void SoundManager::OnDestroy() {
    // Zero means not subscribed, as when Init never ran.
    if (sceneLoadedSubscription_ != 0)
        SceneManager::UnsubscribeSceneLoaded(sceneLoadedSubscription_);
    sceneLoadedSubscription_ = 0;
}

AudioSource* SoundManager::MainCameraSource() {
    Camera* camera = Camera::main();
    return camera ? camera->GetComponent<AudioSource>() : nullptr;
}

void SoundManager::OnSceneLoaded(Scene&, LoadSceneMode) {
    audioSource = MainCameraSource();
}

void SoundManager::PlayAudioClip(int clipIndex) {
    if (!audioSource)
        return;
    // The range tests must come before clips[clipIndex]. AnimalDieSound(3), for example, is 9 + 3
    // * 3 = 18 and needs at least 19 clips.
    if (clipIndex < 0 || static_cast<size_t>(clipIndex) >= clips.size() || !clips[clipIndex]) {
        Log::Warn("SoundManager: no clip for sound {}", clipIndex);
        return;
    }
    float volume = static_cast<size_t>(clipIndex) < volumes.size() ? volumes[clipIndex] : 1.0f;
    audioSource->PlayOneShot(clips[clipIndex], volume);
}

void SoundManager::MainSound(bool play) {
    // Music may be requested before the scene-loaded handler has set the source, so the camera is
    // asked once more.
    if (!audioSource)
        audioSource = MainCameraSource();
    if (!audioSource)
        return;
    // Without a season manager the summer entry, 0, is used.
    int season = Managers::seasonManager ? static_cast<int>(Managers::seasonManager->curSeason) : 0;
    if (season < 0 || static_cast<size_t>(season) >= seasonClips.size()) {
        Log::Warn("SoundManager: no music for season {}", season);
        return;
    }
    // Clip and volume are set even when stopping, so the source is left holding the current
    // season's music.
    audioSource->clip = seasonClips[season];
    audioSource->volume = static_cast<size_t>(season) < seasonVolumes.size() ? seasonVolumes[season] : 1.0f;
    if (play)
        audioSource->Play();
    else
        audioSource->Stop();
}

}  // namespace ho
