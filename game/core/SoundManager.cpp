/*
 * Sends effects and season music through whichever audio source the main camera carries. A scene
 * load replaces that source, so the handle is refreshed by the scene-loaded callback, and
 * MainSound looks it up itself if it is still empty. A sound's final volume is its own volume
 * times the player's channel volume. Init subscribes to scene loads and OnDestroy ends the
 * subscription.
 */
#include "game/core/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/render/Camera.h"
#include "game/core/Managers.h"
#include "game/seasons/SeasonManager.h"

namespace ho {
namespace {

// An empty slot becomes an empty name instead of being left out, so a name's position still equals
// its sound or season number.
std::vector<std::string> ClipNames(const std::vector<AudioClipRef>& clips) {
    std::vector<std::string> names;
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
    r.Field("musicVolume", musicVolume);
    r.Field("effectsVolume", effectsVolume);
    r.Method("PlayAudioClip", this, &SoundManager::PlayAudioClip);
    r.Method("MainSound", this, &SoundManager::MainSound);
}

void SoundManager::Init() {
    AudioListener::SetVolume(1.0f);
    sceneLoadedSubscription_ = SceneManager::SubscribeSceneLoaded(
        [this](Scene& scene, LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

// The scene-loaded callback captures this object, so it must be gone before the object is. An id
// of 0 means Init never subscribed, or the subscription has already ended.
void SoundManager::OnDestroy() {
    if (sceneLoadedSubscription_ != 0)
        SceneManager::UnsubscribeSceneLoaded(sceneLoadedSubscription_);
    sceneLoadedSubscription_ = 0;
}

AudioSource* SoundManager::MainCameraSource() {
    Camera* camera = Camera::main();
    return camera ? camera->GetComponent<AudioSource>() : nullptr;
}

// The source becomes empty when the new scene has no main camera or its camera has no source;
// effects are then dropped silently.
void SoundManager::OnSceneLoaded(Scene&, LoadSceneMode) {
    audioSource = MainCameraSource();
}

void SoundManager::PlayAudioClip(int clipIndex) {
    if (!audioSource)
        return;
    if (clipIndex < 0 || static_cast<size_t>(clipIndex) >= clips.size() || !clips[clipIndex]) {
        Log::Warn("SoundManager: no clip for sound {}", clipIndex);
        return;
    }
    // An effect without an entry in the volume list plays at full volume before scaling. For
    // example, 0.5 in the list with effectsVolume at 0.4 plays at 0.2.
    float volume = static_cast<size_t>(clipIndex) < volumes.size() ? volumes[clipIndex] : 1.0f;
    audioSource->PlayOneShot(clips[clipIndex], volume * effectsVolume);
}

// A negative season turns into a huge index in the cast, so it falls back to 1 like a season past
// the end of the list.
float SoundManager::SeasonVolume(int season) const {
    const float volume = static_cast<size_t>(season) < seasonVolumes.size() ? seasonVolumes[season] : 1.0f;
    return volume * musicVolume;
}

// NaN would pass through the clamp, so a value that is not finite leaves the old setting in place.
// The settings are stored even when nothing plays; MainSound applies the music volume at its next
// call.
void SoundManager::SetChannelVolumes(float music, float effects) {
    musicVolume = std::isfinite(music) ? std::clamp(music, 0.0f, 1.0f) : musicVolume;
    effectsVolume = std::isfinite(effects) ? std::clamp(effects, 0.0f, 1.0f) : effectsVolume;
    if (!audioSource || !audioSource->isPlaying())
        return;
    // The clip playing is the season's music (MainSound is the only caller of Play).
    const int season = Managers::seasonManager ? static_cast<int>(Managers::seasonManager->curSeason) : 0;
    audioSource->volume = SeasonVolume(season);
}

void SoundManager::MainSound(bool play) {
    // Covers a call that arrives before the scene-loaded callback has stored the new camera's
    // source.
    if (!audioSource)
        audioSource = MainCameraSource();
    if (!audioSource)
        return;
    int season = Managers::seasonManager ? static_cast<int>(Managers::seasonManager->curSeason) : 0;
    if (season < 0 || static_cast<size_t>(season) >= seasonClips.size()) {
        Log::Warn("SoundManager: no music for season {}", season);
        return;
    }
    // Clip and volume are set before Play, so the music starts with the right track at the right
    // level.
    audioSource->clip = seasonClips[season];
    audioSource->volume = SeasonVolume(season);
    if (play)
        audioSource->Play();
    else
        audioSource->Stop();
}

}  // namespace ho
