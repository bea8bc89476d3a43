/*
 * Carries the desktop preferences between PlayerPrefs and the systems that obey them. Load starts
 * from the struct's defaults and replaces each one only with a stored value that passed its check
 * or was clamped. Store writes the fields back under the same keys without checking them, so
 * whoever edits a field keeps it in range. Neither changes the running game: ApplyFrameCap and
 * ApplyVolumes do that, from the fields as they stand.
 */
#include "game/ui/DesktopSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FrameRate.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Managers.h"
#include "game/core/SoundManager.h"

namespace ho {
namespace {

// Load and Store share these keys; renaming one drops the value players already have under it.
constexpr const char* FULL_SCREEN = "Settings_fullScreen";
constexpr const char* VSYNC = "Settings_vSync";
constexpr const char* FRAME_CAP = "Settings_frameCap";
constexpr const char* MUSIC_VOLUME = "Settings_musicVolume";
constexpr const char* EFFECTS_VOLUME = "Settings_effectsVolume";
constexpr const char* MOUSE_SENSITIVITY = "Settings_mouseSensitivity";
constexpr const char* INVERT_MOUSE = "Settings_invertMouseY";

bool LoadBool(const char* key, bool value) {
    if (!PlayerPrefs::HasKey(key))
        return value;
    // The fallback of -1 is neither 0 nor 1, so it would be reported below instead of passing for
    // false.
    const int stored = PlayerPrefs::GetInt(key, -1);
    if (stored != 0 && stored != 1) {
        Log::Warn("The stored setting {} is not 0 or 1; it stays {}", key, value ? 1 : 0);
        return value;
    }
    return stored == 1;
}

float LoadFloat(const char* key, float value, float lo, float hi) {
    if (!PlayerPrefs::HasKey(key))
        return value;
    const float stored = PlayerPrefs::GetFloat(key, value);
    // This comes before the clamp because comparisons with NaN are false and std::clamp would let
    // it through; an infinity also falls back to the default instead of a bound.
    if (!std::isfinite(stored)) {
        Log::Warn("The stored setting {} is not a number; it stays {}", key, value);
        return value;
    }
    if (stored < lo || stored > hi)
        Log::Warn("The stored setting {} = {} is outside {}..{}; it is kept within", key, stored, lo, hi);
    // A stored mouse sensitivity of 5 becomes 3, the nearer bound.
    return std::clamp(stored, lo, hi);
}

}  // namespace

DesktopSettings DesktopSettings::Load() {
    DesktopSettings s;
    s.fullScreen = LoadBool(FULL_SCREEN, s.fullScreen);
    s.vSync = LoadBool(VSYNC, s.vSync);
    if (PlayerPrefs::HasKey(FRAME_CAP)) {
        const int cap = PlayerPrefs::GetInt(FRAME_CAP, s.frameCap);
        // A cap must match an entry exactly and is not rounded to one: 75 leaves the default 60,
        // while 0 matches NO_FRAME_CAP.
        if (std::find(FRAME_CAPS.begin(), FRAME_CAPS.end(), cap) != FRAME_CAPS.end())
            s.frameCap = cap;
        else
            Log::Warn("The stored frame cap {} is not one offered; it stays {}", cap, s.frameCap);
    }
    s.musicVolume = LoadFloat(MUSIC_VOLUME, s.musicVolume, 0.0f, 1.0f);
    s.effectsVolume = LoadFloat(EFFECTS_VOLUME, s.effectsVolume, 0.0f, 1.0f);
    s.mouseSensitivity =
        LoadFloat(MOUSE_SENSITIVITY, s.mouseSensitivity, MIN_MOUSE_SENSITIVITY, MAX_MOUSE_SENSITIVITY);
    s.invertMouseY = LoadBool(INVERT_MOUSE, s.invertMouseY);
    return s;
}

void DesktopSettings::Store() const {
    PlayerPrefs::SetInt(FULL_SCREEN, fullScreen ? 1 : 0);
    PlayerPrefs::SetInt(VSYNC, vSync ? 1 : 0);
    PlayerPrefs::SetInt(FRAME_CAP, frameCap);
    PlayerPrefs::SetFloat(MUSIC_VOLUME, musicVolume);
    PlayerPrefs::SetFloat(EFFECTS_VOLUME, effectsVolume);
    PlayerPrefs::SetFloat(MOUSE_SENSITIVITY, mouseSensitivity);
    PlayerPrefs::SetInt(INVERT_MOUSE, invertMouseY ? 1 : 0);
}

void DesktopSettings::ApplyFrameCap() const {
    FrameRate::SetTargetFrameRate(frameCap == NO_FRAME_CAP ? FrameRate::UNCAPPED : frameCap);
}

void DesktopSettings::ApplyVolumes() const {
    // With no sound manager at hand the volumes are not kept for later; call again once there is
    // one.
    if (SoundManager* sound = Managers::soundManager.get())
        sound->SetChannelVolumes(musicVolume, effectsVolume);
}

}  // namespace ho
