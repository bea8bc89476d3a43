#pragma once
// One run of the game: sets up the data folder, log, preferences and World from the
// options, boots into the start scene and drives frames until the run ends.
#include "apps/hollowoak/Options.h"

namespace ho {

// Returns the process exit status: 0 normal end, 1 a failed script, 2 a setup error.
int RunGame(const Options& options);

}  // namespace ho
