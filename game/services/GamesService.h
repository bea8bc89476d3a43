#pragma once
// The games service the game talks to (see InstalledService).
#include "game/services/IGamesService.h"
#include "game/services/InstalledService.h"

namespace ho {

using GamesService = InstalledService<IGamesService>;

}  // namespace ho
