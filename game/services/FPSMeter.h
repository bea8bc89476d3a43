#pragma once
// Measures the frame rate: a smoothed frame time, turned into frames per second once a
// second (and shown on the text label of its own object while `debug` is set, if it has
// one). It also takes the play statistics' samples: while the HUD is open, the frame rate
// (at most 60) once a minute of game time, and each minute itself. Its object lives for the
// whole run, so the minutes count in every scene.
#include "engine/core/Component.h"

namespace ho {

class Text;

class FPSMeter final : public Component {
    HO_COMPONENT(FPSMeter)
public:
    // Frame rates above this count as this: the game asks for no more.
    static constexpr float MAX_COUNTED_FPS = 60.0f;
    static constexpr double SAMPLE_INTERVAL = 60.0;  // seconds of game time

    float fps = 0.0f;                // frames per second, as last measured
    float smoothedFrameTime = 0.0f;  // seconds
    float countdown = 0.0f;          // seconds until the next measurement
    bool debug = true;               // show `fps` on the label

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;

private:
    Routine CounterFps();
};

}  // namespace ho
