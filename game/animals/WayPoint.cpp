/*
 * Exposes the way point's rest flag to reflection as "stopHere".
 */
#include "game/animals/WayPoint.h"

#include "engine/core/Reflect.h"

namespace ho {

void WayPoint::Reflect(Reflector& r) {
    r.Field("stopHere", stopHere);
}

}  // namespace ho
