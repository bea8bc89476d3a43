/*
 * Start settles the probe origin and each probe's reach, and Correction relies on both: with
 * `magnitudes` empty it casts no step probes. Each call rebuilds `calcNormal` from the hits,
 * measures its angle to the body's up, and passes that error through two TryTurn calls, so the
 * roll must improve on what the pitch achieved.
 */
#include "game/player/RotationCorrector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/player/SurfaceProbe.h"

namespace ho {
namespace {

constexpr float DOWN_PROBE_LENGTH = 2.0f;
constexpr float SETTLED_DEGREES = 1.0f;
constexpr float MIN_STEP_DEGREES = 0.3f;
constexpr float STEP_FRACTION = 1.0f / 16.0f;

}  // namespace

void RotationCorrector::Reflect(Reflector& r) {
    r.Field("steps", steps);
    r.Field("magnitudes", magnitudes);
    r.Field("calcNormal", calcNormal);
    r.Field("rotateLimit", rotateLimit);
    r.Field("center", center);
    r.Field("correctionPause", correctionPause);
    r.Method("Correction", this, &RotationCorrector::Correction);
}

void RotationCorrector::Start() {
    if (!center)
        if (GameObject* c = gameObject().FindChild("center"))
            center = &c->transform();
    if (steps.empty())
        if (GameObject* ring = gameObject().FindChild("Steps"))
            for (size_t i = 0; i < ring->childCount(); ++i)
                steps.push_back(&ring->child(i)->transform());
    magnitudes.clear();
    // An unset step still gets an entry, keeping both lists index-aligned.
    for (const Handle<Transform>& step : steps)
        magnitudes.push_back(step ? glm::distance(ProbeOrigin(), step->position()) : 0.0f);
}

Vector3 RotationCorrector::ProbeOrigin() const {
    return center ? center->position() : transform().position();
}

void RotationCorrector::Correction() {
    Transform& body = transform();
    Vector3 origin = ProbeOrigin();
    calcNormal = Vec3::zero;
    bool groundBelow = SurfaceProbe::FirstHit(origin, -body.up(), DOWN_PROBE_LENGTH).has_value();
    for (size_t j = 0; j < steps.size() && j < magnitudes.size(); ++j) {
        if (!steps[j])
            continue;
        Vector3 toStep = steps[j]->position() - origin;
        if (auto hit = SurfaceProbe::FirstHit(origin, toStep, magnitudes[j]))
            calcNormal += hit->normal;
    }
    // With nothing in reach the body rights itself toward world up. If only the downward ray hits,
    // the sum stays zero, Angle gives 0 and the pose is kept.
    if (calcNormal == Vec3::zero && !groundBelow)
        calcNormal = Vec3::up;

    // Normals summed from level ground point straight up whatever their number.
    bool upright = SurfaceProbe::PointsUp(calcNormal);
    float angle = SurfaceProbe::Angle(calcNormal, body.up());
    // Only a sum that is not straight up ends the pause; tilt alone does not.
    if (!upright)
        correctionPause = false;
    if (angle > SETTLED_DEGREES && !correctionPause) {
        // The turn eases out: an error of 32 degrees gives a step of 2, while 4 would give 0.25
        // and is raised to 0.3.
        float step = std::max(angle * STEP_FRACTION, MIN_STEP_DEGREES);
        TryTurn(Vec3::right, step, angle);
        TryTurn(Vec3::forward, step, angle);
    }
    if (angle <= SETTLED_DEGREES && upright)
        correctionPause = true;
}

void RotationCorrector::TryTurn(Vector3 axis, float degrees, float& angle) {
    Transform& body = transform();
    Quaternion before = body.rotation();
    for (float sign : {1.0f, -1.0f}) {
        body.Rotate(axis, sign * degrees, Space::Self);
        float turned = SurfaceProbe::Angle(calcNormal, body.up());
        // Angle never exceeds 180, so the default limit of 360 rejects nothing.
        if (turned < angle && SurfaceProbe::Angle(body.up(), Vec3::up) < rotateLimit) {
            angle = turned;
            return;
        }
        // Undone before the opposite sign is tried, so a failed call leaves the rotation
        // unchanged.
        body.SetRotation(before);
    }
}

}  // namespace ho
