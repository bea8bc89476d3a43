/*
 * Hands its own object to the registry, running the managers' Init inside Awake.
 */
#include "game/core/ManagersInitializer.h"

#include "game/core/Managers.h"

namespace ho {

void ManagersInitializer::Awake() {
    Managers::Init(&gameObject());
}

}  // namespace ho
