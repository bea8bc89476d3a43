#pragma once
// The badger: a wide low grey body on short dark legs, a white-striped black face and a
// stubby tail; it trundles. About 0.85 m long and 0.4 m tall at scale 1. Parts and
// parameters as in QuadrupedBuilder.h and QuadrupedPose.h (the animals' names). Default
// coat (0.56, 0.55, 0.54), belly (0.16, 0.15, 0.15).
#include "content/figures/AnimalDefinition.h"

namespace ho {

GameObject* BuildBadger(const AnimalDefinition& definition);

}  // namespace ho
