#pragma once
// The wolf: long legs, a deep chest, a long snout with upright pointed ears and a bushy
// tail hanging down; the largest animal of the forest. About 1.3 m long and 0.95 m tall
// at the ears at scale 1. Parts and parameters as in QuadrupedBuilder.h and
// QuadrupedPose.h (the animals' names). Default coat (0.46, 0.46, 0.48), belly (0.8, 0.78, 0.74).
#include "content/figures/AnimalDefinition.h"

namespace ho {

GameObject* BuildWolf(const AnimalDefinition& definition);

}  // namespace ho
