#pragma once
// Owns the frames of running routines and resumes them on the game clock.
//
// Timing rules (the frame loop calls the hooks below in this order):
//  - Start() runs the routine at once up to its first wait, then returns its handle.
//  - WaitSeconds(t) resumes in the first ResumeDue() whose game time is at or after
//    the time of the wait plus t, never in the frame it was parked, never while the
//    time scale is 0. Due routines resume in order of due time, then of parking.
//  - NextFrame() resumes in the next frame's ResumeDue().
//  - WaitUntil(p) tests p once per ResumeDue(), starting with the next frame's.
//  - WaitFixedStep() resumes in the next AfterFixedStep().
// So no routine resumes twice in one ResumeDue(). A routine that stops itself keeps
// running until its next wait, where it ends.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace ho {

struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const RoutineHandle&) const = default;
};

class Scheduler {
public:
    // Called with the owner tag given to Start() and the message of an exception that
    // escaped a routine; that routine has ended.
    using FaultHandler = std::function<void(uint64_t owner, const std::string& message)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void SetFaultHandler(FaultHandler handler) { faultHandler_ = std::move(handler); }

    // Takes the routine and runs it up to its first wait. The handle is already not
    // running if the routine ended without waiting.
    RoutineHandle Start(Routine routine, uint64_t owner = 0);
    // Ends the routine (destroying its frame and every local in it). Harmless on a
    // finished or unknown handle.
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    // Ends every routine that is not running at this moment.
    void StopAll();
    size_t runningCount() const { return live_; }

    // Frame hooks.
    void BeginFrame(double gameTime, uint64_t frame, bool timeFrozen);
    void ResumeDue();
    void AfterFixedStep();

    // The scheduler running the current routine; awaitables park through it.
    static Scheduler* Current();
    void ParkSeconds(std::coroutine_handle<> h, double seconds);
    void ParkNextFrame(std::coroutine_handle<> h);
    void ParkFixedStep(std::coroutine_handle<> h);
    void ParkUntil(std::coroutine_handle<> h, std::function<bool()> predicate);

private:
    struct Task {
        Routine::Handle root;
        std::coroutine_handle<> resumePoint;  // innermost frame that is waiting
        std::function<bool()> predicate;      // for WaitUntil
        uint64_t owner = 0;
        uint32_t generation = 0;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        bool onTimer = false;  // parked in timers_ (so ending it leaves a stale entry there)
    };
    struct Ref {
        uint32_t index;
        uint32_t generation;
        uint64_t frameParked = 0;
    };
    // Kept small: a heap of 100,000 sleepers moves these around on every push and pop.
    struct Timer {
        double due;
        uint64_t sequence;  // parking order; those >= frameSequence_ were parked this frame
        uint32_t index;
        uint32_t generation;
    };
    static bool Later(const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
    // Drops entries of ended routines once they make up most of the heaps.
    void CompactTimers();
    void PushTimer(std::vector<Timer>& heap, double due, uint64_t sequence, uint32_t index,
                   uint32_t generation);

    bool Valid(Ref ref) const;
    Ref Running() const;
    void Resume(Ref ref);
    void Finish(uint32_t index);
    // Resumes the routines of `list` parked before this frame (or all, for fixed steps).
    void ResumeList(std::vector<Ref>& list, bool onlyEarlierFrames);

    std::vector<Task> tasks_;
    std::vector<uint32_t> freeTasks_;
    size_t live_ = 0;
    // Two min-heaps by (due, sequence): timers due within kNearSeconds of game time sit
    // in the small near heap that every frame pops from; long sleepers wait in the far
    // heap and move over as their time approaches, so they cost nothing per frame.
    static constexpr double kNearSeconds = 1.0;
    // Frame times arrive as floats (0.02f is a shade under 0.02), so five frames of 0.02 s
    // add up to a hair less than a 0.1 s wait; within this much, a timer counts as due.
    static constexpr double kDueTolerance = 1e-6;
    std::vector<Timer> nearTimers_;
    std::vector<Timer> farTimers_;
    size_t staleTimers_ = 0;
    uint64_t frameSequence_ = 0;  // sequence_ when the frame began
    std::vector<Ref> nextFrame_, fixedStep_, until_;
    uint64_t sequence_ = 0;
    double gameTime_ = 0.0;
    uint64_t frame_ = 0;
    bool timeFrozen_ = false;
    int32_t runningIndex_ = -1;
    FaultHandler faultHandler_;
};

}  // namespace ho
