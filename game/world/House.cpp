#include "game/world/House.h"

#include "engine/core/Reflect.h"

namespace ho {

void House::Reflect(Reflector& r) {
    r.Field("houseId", houseId);
    r.Field("playerVisited", playerVisited);
    r.Field("curFood", curFood);
    r.Field("maxFood", maxFood);
    r.Field("haveNest", haveNest);
    r.Field("curNest", curNest);
    r.Field("completeNest", completeNest);
    r.Field("nestDurability", nestDurability);
}

}  // namespace ho
