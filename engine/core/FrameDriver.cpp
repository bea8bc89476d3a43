#include "engine/core/FrameDriver.h"

#include "engine/core/World.h"

namespace ho {

bool FrameDriver::ShouldStop(World& world, const RunLimits& limits, uint64_t framesRun) {
    if (stopSignalled()) world.RequestQuit(0);
    if (world.quitRequested()) return true;
    if (limits.frames && framesRun >= *limits.frames) return true;
    // A small tolerance so that 120 frames of 1/60 s count as 2 s despite rounding.
    if (limits.seconds && world.clock().time >= *limits.seconds - 1e-9) return true;
    return false;
}

int HeadlessDriver::Run(World& world, const RunLimits& limits) {
    uint64_t framesRun = 0;
    while (!ShouldStop(world, limits, framesRun)) {
        world.Frame(frameSeconds_);
        ++framesRun;
    }
    world.SendApplicationQuit();
    return world.exitStatus();
}

}  // namespace ho
