#pragma once
// The game clock. The frame loop advances it; everything reads it through these statics,
// which answer for the current World.
#include <cstdint>

namespace ho {

struct Clock {
    double time = 0.0;            // scaled game time since start, seconds
    double unscaledTime = 0.0;    // real time since start, seconds
    double fixedTime = 0.0;       // scaled time of the last fixed step
    float deltaTime = 0.0f;       // scaled frame time (fixedDeltaTime inside a fixed step)
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // cap on one frame's time, before scaling
    // Cap on the fixed steps of one frame (5 s of game time); a frame owed more drops the rest.
    uint32_t maximumFixedSteps = 250;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    // The time scale is 0 (paused) or from MIN_TIME_SCALE to MAX_TIME_SCALE.
    static constexpr float MIN_TIME_SCALE = 0.01f;
    static constexpr float MAX_TIME_SCALE = 100.0f;
    static float timeScale();
    // Values outside the range are brought into it: negative ones and NaN count as 0.
    static void SetTimeScale(float scale);
    static float ClampTimeScale(float scale);
    static uint64_t frameCount();
};

}  // namespace ho
