/*
 * Exposes the group's opacity and raycast switch to reflection by name.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Reflect.h"

namespace ho {

void CanvasGroup::Reflect(Reflector& r) {
    r.Field("alpha", alpha);
    r.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace ho
