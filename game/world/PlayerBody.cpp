/*
 * Recognises the squirrel's body by two tests: the collider sits on the player script's own object
 * and is a CharacterController, so other colliders there don't count.
 */
#include "game/world/PlayerBody.h"

#include "engine/physics/CharacterController.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"

namespace ho {

bool PlayerBody::Is(const Collider& other) {
    const PlayerManager* pm = Managers::playerManager.get();
    return pm && pm->playerScript && &other.gameObject() == &pm->playerScript->gameObject() &&
           dynamic_cast<const CharacterController*>(&other) != nullptr;
}

}  // namespace ho
