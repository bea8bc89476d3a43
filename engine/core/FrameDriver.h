#pragma once
// Drives a World's frame loop until it asks to quit, a run limit is reached or a signal
// stops it. The headless driver advances a fixed frame time; the window driver
// (engine/render) advances by the real clock and presents frames.
#include <atomic>
#include <cstdint>
#include <optional>

namespace ho {

class World;
struct Clock;

struct RunLimits {
    std::optional<uint64_t> frames;  // stop after this many frames
    std::optional<double> seconds;   // stop once this much game time has passed
};

// What a run has used of its limits. Its game time is the frames' scaled time, and while the
// game is paused (time scale 0) their real time: a paused game still reaches its limit.
struct RunProgress {
    uint64_t frames = 0;
    double seconds = 0.0;

    // Counts the frame the World has just run.
    void Count(const Clock& clock);
    bool Reached(const RunLimits& limits) const;
};

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Runs frames, then delivers OnApplicationQuit to every component. Returns the exit
    // status the World asked for (0 when a limit or a signal ended the run).
    virtual int Run(World& world, const RunLimits& limits) = 0;

    // Set from a signal handler (SIGINT, SIGTERM): the run ends at the next frame
    // boundary and takes the same quit path as closing the window.
    static void RequestStopFromSignal(int signal) { stopSignal_.store(signal); }
    // The signal that stopped the run; 0 when none did.
    static int stopSignal() { return stopSignal_.load(); }
    static void ClearStopSignal() { stopSignal_.store(0); }

protected:
    // True when the loop should end before the next frame.
    static bool ShouldStop(const World& world, const RunLimits& limits, const RunProgress& progress);

private:
    static inline std::atomic<int> stopSignal_{0};
    static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
};

class HeadlessDriver final : public FrameDriver {
public:
    explicit HeadlessDriver(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
    int Run(World& world, const RunLimits& limits) override;

private:
    double frameSeconds_;
};

}  // namespace ho
