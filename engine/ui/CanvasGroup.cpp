/*
 * Holds a subtree's fade and input switches, and finds out by walking up the parents whether a
 * press is allowed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace ho {

void CanvasGroup::Reflect(Reflector& r) {
    r.Field("alpha", alpha);
    r.Field("blocksRaycasts", blocksRaycasts);
    r.Field("interactable", interactable);
}

// One enabled group that refuses is enough; a group below it cannot allow presses again.
bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const CanvasGroup* group = o->GetComponent<CanvasGroup>();
            group && group->enabled() && !group->interactable)
            return false;
    return true;
}

}  // namespace ho
