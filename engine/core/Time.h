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
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values count as 0
    static uint64_t frameCount();
};

}  // namespace ho
