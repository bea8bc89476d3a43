#pragma once
// Drives a World's frame loop until it asks to quit or a run limit is reached. The
// headless driver advances a fixed frame time; the window driver (engine/render)
// advances by the real clock and presents frames.
#include <atomic>
#include <cstdint>
#include <optional>

namespace ho {

class World;

struct RunLimits {
    std::optional<uint64_t> frames;   // stop after this many frames
    std::optional<double> seconds;    // stop once this much game time has passed
};

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Runs frames, then delivers OnApplicationQuit to every component. Returns the exit
    // status the World asked for (0 when a limit ended the run).
    virtual int Run(World& world, const RunLimits& limits) = 0;

    // Set from a signal handler (SIGINT, SIGTERM): the run ends at the next frame
    // boundary and takes the same quit path as closing the window.
    static void RequestStopFromSignal() { stopSignalled_.store(true); }
    static bool stopSignalled() { return stopSignalled_.load(); }

protected:
    // True when the loop should end before the next frame.
    static bool ShouldStop(World& world, const RunLimits& limits, uint64_t framesRun);

private:
    static inline std::atomic<bool> stopSignalled_{false};
};

class HeadlessDriver final : public FrameDriver {
public:
    explicit HeadlessDriver(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
    int Run(World& world, const RunLimits& limits) override;

private:
    double frameSeconds_;
};

}  // namespace ho
