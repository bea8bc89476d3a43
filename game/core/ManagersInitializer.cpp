#include "game/core/ManagersInitializer.h"

#include "engine/core/GameObject.h"
#include "game/core/Managers.h"
#include "game/save/SaveManager.h"

namespace ho {

void ManagersInitializer::Awake() {
    Managers::Init(&gameObject());
    // The managers' records are read once per run: the registry is there to take them, and
    // no manager has seen "Menu" yet.
    if (SaveManager* saves = gameObject().GetComponentInChildren<SaveManager>())
        saves->Init();
}

}  // namespace ho
