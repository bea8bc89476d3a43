#pragma once
// The snake: a chain of tapering segments, brown with dark blotches on top and a pale
// yellow belly, a flat head with eyes and a forked red tongue. About 1.5 m long at
// scale 1. The colours are in vertex colours, so coatColor (default white) tints it all.
//
//   root "name"          Animator with a SnakePose
//     Body               the middle segment; the first renderer below the root
//       Front.0 (Front.1 (... Head))   toward the head
//       Back.0 (Back.1 (...))          toward the tail tip
#include "content/figures/AnimalDefinition.h"

namespace ho {

GameObject* BuildSnake(const AnimalDefinition& definition);

}  // namespace ho
