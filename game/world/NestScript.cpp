#include "game/world/NestScript.h"

#include "engine/core/GameObject.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"

namespace ho {

void NestScript::OnTriggerExit(Collider&) {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm || pm->insideHouse || pm->sleeping)
        return;
    if (pm->foodHeapBillboard)
        pm->foodHeapBillboard->SetActive(false);
}

}  // namespace ho
