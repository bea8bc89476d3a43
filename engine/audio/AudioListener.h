#pragma once
// Marks the object that hears (the main camera). Sound is not placed in space, so the
// marker carries no state; the global listener volume lives with the World's audio.
#include "engine/core/Component.h"

namespace ho {

class AudioListener final : public Component {
    HO_COMPONENT(AudioListener)
public:
    // The global listener volume of the current World, 0..1: it scales every sound.
    // 1 until set.
    static float volume();
    // Values outside 0..1 are clamped; NaN is ignored with a warning.
    static void SetVolume(float volume);

    void Reflect(Reflector& r) override;
};

}  // namespace ho
