/*
 * Finds the components by their shared interface, so new UI classes need no entry here.
 */
#include "game/ui/CanvasInitializer.h"

#include "engine/core/GameObject.h"
#include "game/ui/IInitializableUI.h"

namespace ho {

void CanvasInitializer::Awake() {
    for (IInitializableUI* ui : gameObject().GetComponentsInChildren<IInitializableUI>(true))
        ui->InitializeUI();
}

}  // namespace ho
