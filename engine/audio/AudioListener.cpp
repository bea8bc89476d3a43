/*
 * Forwards the static volume calls and the reflected property to the mixer of the current World's
 * AudioSystem, so every listener shows the same value.
 */
#include "engine/audio/AudioListener.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace ho {

float AudioListener::volume() {
    AudioSystem* system = World::Current().GetSystem<AudioSystem>();
    return system ? system->mixer().masterVolume() : 1.0f;
}

// NaN is stopped here so the warning can name the volume that stays in force.
void AudioListener::SetVolume(float volume) {
    if (std::isnan(volume)) {
        Log::Warn("The listener volume cannot be NaN; it stays {}", AudioListener::volume());
        return;
    }
    AudioSystem::Of(World::Current()).mixer().SetMasterVolume(volume);
}

void AudioListener::Reflect(Reflector& r) {
    r.Property<float>(
        "volume", [] { return volume(); }, [](const float& v) { SetVolume(v); });
}

}  // namespace ho
