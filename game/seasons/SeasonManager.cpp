#include "game/seasons/SeasonManager.h"

#include "engine/core/Reflect.h"

namespace ho {

void SeasonManager::Reflect(Reflector& r) {
    r.Field("curSeason", curSeason);
    r.Field("nextSeason", nextSeason);
    r.Field("seasonScenes", seasonScenes);
}

// The season clock (a routine for the whole run) is started here once the season cycle
// exists; until then the season stays where the scene or a save puts it.
void SeasonManager::Init() {}

}  // namespace ho
