#include "game/cameras/OrbitCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/seasons/SeasonManager.h"
#include "game/ui/ScreenMarker.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"

namespace ho {
namespace {

constexpr float EASING = 0.3f;
constexpr float PUSH = 0.3f;
constexpr float FACING_LIMIT = 90.0f;
constexpr double CROWN_PASS_SECONDS = 1.0;
// Room kept between the camera and any surface: more than the near plane's half diagonal.
constexpr float CLEARANCE = 0.25f;
// What the camera stays out of: the ground, trunks and logs, rocks, the barrier, the water's
// floor and the hollows' inner walls. Animals and items move or are too small to matter.
constexpr int SOLIDS =
    Layers::Mask(Layers::DEFAULT, Layers::GROUND, Layers::TRUNKS, Layers::ROCKS, Layers::WATER);

bool Contains(const std::vector<Handle<GameObject>>& list, const GameObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Handle<GameObject>& h) { return h.get() == object; });
}

// The root itself counts as part of its subtree; a null object does not.
bool InSubtree(const GameObject* object, const GameObject* root) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == root)
            return true;
    return false;
}

// Normalised linear interpolation along the shorter way round.
Quaternion Nlerp(Quaternion from, Quaternion to, float t) {
    // q and -q are the same rotation, but blending across a negative dot product would go the long
    // way round.
    if (glm::dot(from, to) < 0.0f)
        to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void OrbitCamera::Reflect(Reflector& r) {
    r.Field("target", target);
    r.Field("lastHitted", lastHitted);
    r.Field("treeHitDistance", treeHitDistance);
    r.Field("minCroneAlpha", minCroneAlpha);
    r.Field("maxCroneAlpha", maxCroneAlpha);
    r.Field("homeMarkerShown", homeMarkerShown);
    r.Field("homeMarkerPosition", homeMarkerPosition);
    r.Method("FadeCrowns", this, &OrbitCamera::FadeCrowns);
}

void OrbitCamera::Start() {
    StartRoutine(HomeMarker());
    if (!IsWinter())
        StartRoutine(CrownFading());
}

bool OrbitCamera::IsWinter() {
    return Managers::seasonManager && Managers::seasonManager->curSeason == Season::WINTER;
}

void OrbitCamera::FixedUpdate() {
    Follow();
    HideCrownsAroundCamera();
}

void OrbitCamera::Follow() {
    if (!target)
        return;
    PlayerManager* pm = Managers::playerManager.get();
    PlayerMove* move = pm ? pm->playerMove.get() : nullptr;
    Transform& camera = transform();
    Vector3 anchor = target->position();
    Vector3 goal = anchor;
    bool pushed = false;
    if (move && move->center) {
        Vector3 from = move->center->position();
        float distance = glm::distance(from, anchor);
        const GameObject* squirrel = &move->gameObject();
        for (const RaycastHit& hit : Physics::RaycastAll(from, anchor - from, distance)) {
            int layer = hit.collider->gameObject().layer;
            bool blocks = layer == Layers::TRUNKS ||
                          (layer == Layers::GROUND && !InSubtree(&hit.collider->gameObject(), squirrel));
            if (blocks) {
                goal = hit.point;
                pushed = true;
                break;
            }
        }
    }
    Vector3 position = glm::mix(camera.position(), goal, EASING);
    if (pushed)
        position += PUSH * target->forward();
    if (move && move->center)
        position = KeptClear(move->center->position(), position, &move->gameObject());
    camera.SetPositionAndRotation(position, Nlerp(camera.rotation(), target->rotation(), EASING));
}

// The easing and the push can carry the camera past a surface (the push along the
// anchor's forward points into the bark while the squirrel climbs): whatever solid lies
// between the squirrel and the camera, the camera stays in front of it, with room for the
// near plane, so it never looks out of a trunk, a rock or the ground.
Vector3 OrbitCamera::KeptClear(Vector3 from, Vector3 position, const GameObject* squirrel) const {
    Vector3 way = position - from;
    float distance = glm::length(way);
    if (distance < 1e-4f)
        return position;
    way /= distance;
    for (const RaycastHit& hit : Physics::RaycastAll(from, way, distance + CLEARANCE, SOLIDS)) {
        if (hit.collider->isTrigger() || InSubtree(&hit.collider->gameObject(), squirrel))
            continue;
        return from + way * std::min(distance, std::max(hit.distance - CLEARANCE, 0.0f));
    }
    return position;
}

// A crown the camera is in would cover the whole view with its leaves (in summer in the
// faded pattern): it is not drawn until the camera has left it.
void OrbitCamera::HideCrownsAroundCamera() {
    std::vector<Handle<GameObject>> around;
    const Vector3 at = transform().position();
    for (Collider* crown : Physics::OverlapBox(at, Vector3{CLEARANCE}, Layers::Mask(Layers::CROWNS)))
        around.push_back(&crown->gameObject());
    auto show = [](const Handle<GameObject>& crown, bool shown) {
        if (auto* renderer = crown ? crown->GetComponent<MeshRenderer>() : nullptr)
            renderer->SetEnabled(shown);
    };
    for (const Handle<GameObject>& crown : hiddenCrowns_)
        if (!Contains(around, crown.get()))
            show(crown, true);
    for (const Handle<GameObject>& crown : around)
        show(crown, false);
    hiddenCrowns_ = std::move(around);
}

void OrbitCamera::UpdateHomeMarker() {
    // Stored before the image is looked up, so the flag is right even when there is no image.
    homeMarkerShown = PlaceHomeMarker();
    Image* marker = Managers::windowManager ? Managers::windowManager->homeImage.get() : nullptr;
    if (!marker)
        return;
    marker->SetEnabled(homeMarkerShown);
    if (RectTransform* rect = marker->GetComponent<RectTransform>(); rect && homeMarkerShown)
        rect->SetScreenPosition(homeMarkerPosition);
}

bool OrbitCamera::PlaceHomeMarker() {
    PlayerManager* pm = Managers::playerManager.get();
    PlayerMove* move = pm ? pm->playerMove.get() : nullptr;
    const Camera* camera = GetComponent<Camera>();
    const WindowGame* hud = WindowManager::Hud();
    if (!hud || !hud->IsOpen() || !pm || !move || !camera || pm->insideHouse || !pm->house)
        return false;
    const Transform& squirrel = move->transform();
    Vector3 hollow = pm->house->transform().position();
    if (Vec3::Angle(squirrel.forward(), hollow - squirrel.position()) >= FACING_LIMIT)
        return false;
    Vector3 screen = camera->WorldToScreenPoint(hollow);
    const Image* marker = Managers::windowManager ? Managers::windowManager->homeImage.get() : nullptr;
    homeMarkerPosition = ScreenMarker::HeldOnScreen({screen.x, screen.y},
                                                    marker ? marker->GetComponent<RectTransform>() : nullptr,
                                                    {float(camera->pixelWidth), float(camera->pixelHeight)});
    return true;
}

void OrbitCamera::FadeCrowns() {
    const Transform& camera = transform();
    Vector3 forward = camera.forward();
    std::vector<Handle<GameObject>> hitted;
    auto fade = [&](const RaycastHit& hit, float cutout) {
        GameObject& crown = hit.collider->gameObject();
        // A crown counts once per pass, so its first hit sets the cutout and the cast from the
        // camera has priority over the one from the far end.
        if (crown.layer != Layers::CROWNS || Contains(hitted, &crown))
            return;
        if (auto* renderer = crown.GetComponent<MeshRenderer>())
            renderer->material().SetFloat("_Cutout", std::clamp(cutout, minCroneAlpha, maxCroneAlpha));
        // Recorded even without a renderer, so that later hits on the same crown are skipped too.
        hitted.push_back(&crown);
    };
    int crowns = Layers::Mask(Layers::CROWNS);
    // From the camera outward, then from the far end back, so a crown the camera sits in
    // is found by its far side.
    for (const RaycastHit& hit : Physics::RaycastAll(camera.position(), forward, treeHitDistance, crowns))
        fade(hit, 1.0f - hit.distance / treeHitDistance);
    // Both casts agree on the value of a point. With treeHitDistance 20, a surface 5 from the
    // camera gives 1 - 5/20 = 0.75, and from the far end 15/20 = 0.75.
    Vector3 far = camera.position() + forward * treeHitDistance;
    for (const RaycastHit& hit : Physics::RaycastAll(far, -forward, treeHitDistance, crowns))
        fade(hit, hit.distance / treeHitDistance);

    // Must follow both casts, as a crown missing from the first may still be found by the second.
    // Handles that have become null are skipped.
    for (const Handle<GameObject>& crown : lastHitted) {
        if (!crown || Contains(hitted, crown.get()))
            continue;
        if (auto* renderer = crown->GetComponent<MeshRenderer>()) {
            if (treeMaterial)
                renderer->SetSharedMaterial(treeMaterial);
            else
                renderer->ResetMaterial();
        }
    }
    // Replaced last, since the loop above still reads the previous pass.
    lastHitted = std::move(hitted);
}

Routine OrbitCamera::HomeMarker() {
    for (;;) {
        UpdateHomeMarker();
        co_await NextFrame();
    }
}

Routine OrbitCamera::CrownFading() {
    // Tested before each pass; winter ends the routine rather than pausing it.
    while (!IsWinter()) {
        FadeCrowns();
        co_await WaitSeconds(CROWN_PASS_SECONDS);
    }
}

}  // namespace ho
