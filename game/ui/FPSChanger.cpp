/*
 * Hands its constant to the engine's frame rate setting on Start.
 */
#include "game/ui/FPSChanger.h"

#include "engine/core/FrameRate.h"

namespace ho {

void FPSChanger::Start() {
    FrameRate::SetTargetFrameRate(TARGET_FRAME_RATE);
}

}  // namespace ho
