/*
 * Steps the World by a fixed frame time until a signal, a quit request or a run limit ends the
 * loop.
 */
#include "engine/core/FrameDriver.h"

#include <algorithm>

#include "engine/core/World.h"

namespace ho {

void RunProgress::Count(const Clock& clock) {
    ++frames;
    // While paused, one slow real frame adds at most maximumDeltaTime.
    seconds +=
        clock.deltaTime > 0.0f ? clock.deltaTime : std::min(clock.unscaledDeltaTime, clock.maximumDeltaTime);
}

bool RunProgress::Reached(const RunLimits& limits) const {
    if (limits.frames && frames >= *limits.frames)
        return true;
    // A small tolerance so that 120 frames of 1/60 s count as 2 s despite rounding.
    return limits.seconds && seconds >= *limits.seconds - 1e-9;
}

bool FrameDriver::ShouldStop(const World& world, const RunLimits& limits, const RunProgress& progress) {
    return stopSignal() != 0 || world.quitRequested() || progress.Reached(limits);
}

int HeadlessDriver::Run(World& world, const RunLimits& limits) {
    RunProgress progress;
    // Tested before each frame, so a limit of 0 frames runs none but still sends the quit notice.
    while (!ShouldStop(world, limits, progress)) {
        world.Frame(frameSeconds_);
        progress.Count(world.clock());
    }
    world.SendApplicationQuit();
    return world.exitStatus();
}

}  // namespace ho
