/*
 * Lists the shared graphic fields for a subclass's Reflect to call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Reflect.h"

namespace ho {

void Graphic::ReflectGraphic(Reflector& r) {
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
}

}  // namespace ho
