/*
 * Turns the squirrel's tilt into a blend weight between the ground pose and the climb pose, lets a
 * CameraMouseLook on the same object swing the result, then converts it from the squirrel's space
 * to the world. It works on the parent's transform, so without a parent the anchor stays put.
 */
#include "game/cameras/CameraAnchor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/cameras/CameraMouseLook.h"

namespace ho {

void CameraAnchor::Reflect(Reflector& r) {
    r.Field("groundOffset", groundOffset);
    r.Field("groundLook", groundLook);
    r.Field("climbOffset", climbOffset);
    r.Field("climbLook", climbLook);
    r.Field("climbFrom", climbFrom);
    r.Field("climbFull", climbFull);
    r.Method("Place", this, &CameraAnchor::Place);
}

void CameraAnchor::FixedUpdate() {
    Place();
}

void CameraAnchor::Place() {
    const GameObject* body = gameObject().parent();
    if (!body)
        return;
    const Transform& squirrel = body->transform();
    // Rounding can carry the dot product just past 1, where acos gives NaN; the clamp prevents
    // that.
    const float tilt = glm::degrees(std::acos(std::clamp(glm::dot(squirrel.up(), Vec3::up), -1.0f, 1.0f)));
    const float span = std::max(climbFull - climbFrom, 1e-3f);
    // With the default limits, a tilt of 32.5 degrees gives (32.5 - 20) / 50 = 0.25, which
    // smoothstep eases to about 0.16.
    const float t = glm::smoothstep(0.0f, 1.0f, std::clamp((tilt - climbFrom) / span, 0.0f, 1.0f));
    Vector3 offset = glm::mix(groundOffset, climbOffset, t);
    Vector3 look = glm::mix(groundLook, climbLook, t);
    // The player looking round with the mouse swings both round the squirrel.
    if (const CameraMouseLook* mouse = GetComponent<CameraMouseLook>()) {
        offset = mouse->Swing(offset);
        look = mouse->Swing(look);
    }
    const Vector3 from = squirrel.TransformPoint(offset);
    const Vector3 toward = squirrel.TransformPoint(look) - from;
    // Coinciding points give no direction to normalize, so the last pose is kept.
    if (glm::length(toward) < 1e-4f)
        return;
    transform().SetPositionAndRotation(from, Quat::LookRotation(glm::normalize(toward), squirrel.up()));
}

}  // namespace ho
