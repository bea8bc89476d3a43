/*
 * Tests the squirrel's position against the play area on each physics step and, once the area
 * counts it as lost, lets PlayerScript move it home before clearing the movement left over in
 * PlayerMove. Heading and camera come last, because both are taken from where ReturnHome has put
 * the squirrel.
 */
#include "game/player/PlayAreaGuard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/cameras/OrbitCamera.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/world/PlayArea.h"

namespace ho {

void PlayAreaGuard::Reflect(Reflector& r) {
    r.Field("area", area);
    r.Field("rescues", rescues);
}

void PlayAreaGuard::Start() {
    // An area that is already set stays; the lookup fills in an empty one.
    if (!area)
        area = PlayArea::Current();
}

void PlayAreaGuard::FixedUpdate() {
    PlayerScript* squirrel = GetComponent<PlayerScript>();
    if (!area || !squirrel)
        return;
    const Vector3 at = transform().position();
    if (!area->Lost(at))
        return;
    ++rescues;
    Log::Warn("The squirrel left the play area at ({:.1f}, {:.1f}, {:.1f}) and was brought home", at.x, at.y,
              at.z);
    squirrel->ReturnHome();
    // Whatever fall or glide took it out ends here, on its feet, with the camera behind it.
    if (auto* move = GetComponent<PlayerMove>()) {
        move->CloseWings();
        move->_vertSpeed = 0.0f;
        move->jumping = false;
        move->curFlyRot = 0.0f;
    }
    // Without its vertical part the heading keeps the squirrel upright. If it pointed straight up
    // or down, too little is left to normalise and world forward takes its place.
    Vector3 heading = transform().forward();
    heading.y = 0.0f;
    transform().SetRotation(
        Quat::LookRotation(glm::length(heading) > 1e-4f ? glm::normalize(heading) : Vec3::forward, Vec3::up));
    if (Camera* camera = Camera::main())
        if (auto* orbit = camera->GetComponent<OrbitCamera>(); orbit && orbit->target)
            camera->transform().SetPositionAndRotation(orbit->target->position(), orbit->target->rotation());
}

}  // namespace ho
