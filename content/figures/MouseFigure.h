#pragma once
// The mouse: a small grey-brown body, big round ears, a pointed snout and a long thin
// tail; it scurries with quick short steps. About 0.17 m long without the tail and
// 0.09 m tall at scale 1. Parts and parameters as in QuadrupedBuilder.h and QuadrupedPose.h
// (the animals' names: "move" walks, "pursuit" runs). Default coat (0.52, 0.45, 0.4),
// belly (0.86, 0.8, 0.74).
#include "content/figures/AnimalDefinition.h"

namespace ho {

GameObject* BuildMouse(const AnimalDefinition& definition);

}  // namespace ho
