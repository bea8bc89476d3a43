/*
 * Casts rays against fixed layer sets and compares directions, keeping no state between calls.
 * Both casts turn degenerate input away, then normalize the direction so that the length alone
 * sets the reach; the two vector helpers guard their own divisions likewise.
 */
#include "game/player/SurfaceProbe.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace ho {
namespace {

constexpr int SURFACES = Layers::Mask(Layers::GROUND, Layers::TRUNKS);

}  // namespace

std::optional<RaycastHit> SurfaceProbe::FirstHit(Vector3 origin, Vector3 direction, float length) {
    // Normalizing a near-zero vector would give a meaningless direction; the negated comparison
    // also rejects a NaN length, which `length <= 0` would let through.
    if (glm::length(direction) < 1e-6f || !(length > 0.0f))
        return std::nullopt;
    std::vector<RaycastHit> hits = Physics::RaycastAll(origin, glm::normalize(direction), length, SURFACES);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

std::optional<RaycastHit> SurfaceProbe::SwimFloor(Vector3 origin, Vector3 direction, float length) {
    if (glm::length(direction) < 1e-6f || !(length > 0.0f))
        return std::nullopt;
    // The water's own volume (where the squirrel may drink) is a trigger on the same layer.
    for (const RaycastHit& hit :
         Physics::RaycastAll(origin, glm::normalize(direction), length, Layers::Mask(Layers::WATER)))
        if (!hit.collider->isTrigger())
            return hit;
    return std::nullopt;
}

bool SurfaceProbe::IsTrunk(const RaycastHit& hit) {
    return hit.collider && hit.collider->gameObject().layer == Layers::TRUNKS;
}

float SurfaceProbe::Angle(Vector3 a, Vector3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f)
        return 0.0f;
    // Rounding can lift the quotient of parallel vectors just above 1, where acos returns NaN.
    float c = glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

bool SurfaceProbe::PointsUp(Vector3 v) {
    float length = glm::length(v);
    // The normalized tip may miss up by less than 0.001, a tilt of about 0.06 degrees.
    return length > 1e-9f && glm::length(v / length - Vec3::up) < 1e-3f;
}

}  // namespace ho
