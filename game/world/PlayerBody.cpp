/*
 * Finds the squirrel through the player manager, for triggers and distance tests.
 */
#include "game/world/PlayerBody.h"

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"

namespace ho {

bool PlayerBody::Is(const Collider& other) {
    const PlayerManager* pm = Managers::playerManager.get();
    // The object match alone would also accept its other colliders; the cast leaves only the
    // character controller. True therefore guarantees a player manager and playerScript.
    return pm && pm->playerScript && &other.gameObject() == &pm->playerScript->gameObject() &&
           dynamic_cast<const CharacterController*>(&other) != nullptr;
}

bool PlayerBody::Position(Vector3& out) {
    const PlayerManager* pm = Managers::playerManager.get();
    // On false `out` is left untouched, so callers must test the result first.
    if (!pm || !pm->playerScript)
        return false;
    out = pm->playerScript->transform().position();
    return true;
}

}  // namespace ho
