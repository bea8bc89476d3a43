#pragma once
// The frame rate the game asks for while it runs. The window driver caps its frames at
// it; 0 leaves the cap of the window's definition in force, UNCAPPED lifts every cap. The
// headless driver, with its fixed frame time, ignores it.
namespace ho {

class FrameRate {
public:
    static constexpr int UNCAPPED = -1;

    static int targetFrameRate() { return target_; }
    // Frames per second, or UNCAPPED; any other value of 0 or less means no request of the
    // game's own.
    static void SetTargetFrameRate(int framesPerSecond) {
        target_ = framesPerSecond > 0 || framesPerSecond == UNCAPPED ? framesPerSecond : 0;
    }

private:
    static inline int target_ = 0;
};

}  // namespace ho
