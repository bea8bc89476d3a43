/*
 * Keeps a screen icon over the spouse nearest to the player in the main scene. Loading that scene
 * collects the spouses and the player; Update then decides each frame whether an icon is wanted at
 * all, refreshes the nearest spouse at intervals, and hides or places the image by angle and
 * distance. InitializeUI must run first, since it finds the image and subscribes to scene loads;
 * without the image Update does nothing.
 */
#include "game/family/NearWifeIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Managers.h"
#include "game/core/SceneNames.h"
#include "game/family/OutsideWife.h"
#include "game/player/PlayerManager.h"
#include "game/ui/ScreenMarker.h"

namespace ho {
namespace {

constexpr float FACING_LIMIT = 90.0f;  // degrees off the heading beyond which the icon hides
constexpr float ICON_HEIGHT = 2.0f;    // the icon marks this far above the spouse

// Every OutsideWife below the objects tagged "AI" under `object` (an "AI" object's own
// subtree is taken whole).
void CollectSpouses(const GameObject& object, std::vector<Handle<OutsideWife>>& out) {
    // Stopping the descent here keeps a spouse under nested "AI" objects from being listed twice.
    if (object.tag == "AI") {
        for (OutsideWife* spouse : object.GetComponentsInChildren<OutsideWife>(true))
            out.push_back(spouse);
        return;
    }
    for (size_t i = 0; i < object.childCount(); ++i)
        CollectSpouses(*object.child(i), out);
}

// The angle comes from the dot product over the lengths: (0,0,1) and (3,0,3) give 3 / 4.24 = 0.71,
// so 45 degrees. A zero-length vector yields 0, which passes as straight ahead. The clamp matters
// because rounding can push the quotient just past 1, where acos returns NaN.
float DegreesBetween(Vector3 a, Vector3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths <= 0.0f)
        return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

}  // namespace

void NearWifeIcon::Reflect(Reflector& r) {
    r.Field("wildWifes", wildWifes);
    r.Field("img", img);
    r.Field("recalcCooldown", recalcCooldown);
    r.Field("recalcInterval", recalcInterval);
    r.Field("iconDisableDist", iconDisableDist);
    r.Field("curDistToWife", curDistToWife);
    r.Field("nearestWife", nearestWife);
    r.Field("playerGO", playerGO);
    r.Field("curScene", curScene);
}

void NearWifeIcon::InitializeUI() {
    img = GetComponent<Image>();
    // A non-negative id means the subscription exists; a second one would run the spouse search
    // twice per load.
    if (sceneLoadedId_ >= 0)
        return;
    // The callback holds a handle rather than this, so a scene load after the icon is destroyed
    // finds null and does nothing.
    Handle<NearWifeIcon> self = this;
    sceneLoadedId_ = SceneManager::SubscribeSceneLoaded([self](Scene& scene, LoadSceneMode mode) {
        if (NearWifeIcon* icon = self.get())
            icon->OnSceneLoaded(scene, mode);
    });
}

void NearWifeIcon::OnSceneLoaded(Scene& scene, LoadSceneMode) {
    curScene = scene.name();
    if (curScene == scenes::kMain)
        GetObjs(scene);
}

// The spouses wait switched off until the squirrel is old enough, so the search goes
// through the switched-off objects too, and every "AI" object: the animals may carry the
// tag as well.
void NearWifeIcon::GetObjs(Scene& scene) {
    wildWifes.clear();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        CollectSpouses(*scene.root(i), wildWifes);
    playerGO = GameObject::FindWithTag("Player");
    // With no nearest spouse, the next Update that wants the icon searches at once instead of
    // waiting out the interval.
    nearestWife.Reset();
    recalcCooldown = 0.0f;
}

bool NearWifeIcon::IsPlayerInHole() const {
    return Managers::playerManager && Managers::playerManager->insideHouse;
}

bool NearWifeIcon::HaveWife() const {
    return Managers::playerManager && Managers::playerManager->haveWife;
}

bool NearWifeIcon::IsMustShow() const {
    const PlayerManager* pm = Managers::playerManager.get();
    if (!pm || HaveWife() || curScene != scenes::kMain || !playerGO || IsPlayerInHole())
        return false;
    // Spouses destroyed since the search count as none.
    if (std::none_of(wildWifes.begin(), wildWifes.end(),
                     [](const Handle<OutsideWife>& w) { return bool(w); }))
        return false;
    return pm->level >= pm->levelRequiredForWife;
}

void NearWifeIcon::Update() {
    if (!img)
        return;
    if (!IsMustShow()) {
        SetState(false);
        return;
    }
    SetState(true);
    // The timer counts up. With an interval of 0.5 and frames of 0.125 s, four frames fill it and
    // the fifth searches again. A nearest spouse that is destroyed forces a search right away.
    if (recalcCooldown < recalcInterval && nearestWife) {
        recalcCooldown += Time::deltaTime();
    } else {
        recalcCooldown = 0.0f;
        nearestWife = GetNearestWife();
    }
    if (!nearestWife)
        return;
    // The distance is the one from the last search and can be up to an interval old, while the
    // angle and the screen position are worked out afresh each frame.
    CheckImgState(curDistToWife);
    if (img->enabled())
        CorrectImgPos();
}

GameObject* NearWifeIcon::GetNearestWife() {
    float best = std::numeric_limits<float>::max();
    GameObject* nearest = nullptr;
    if (playerGO) {
        const Vector3 player = playerGO->transform().position();
        for (const Handle<OutsideWife>& spouse : wildWifes) {
            if (!spouse)
                continue;
            const float distance = glm::distance(player, spouse->transform().position());
            // The strict comparison keeps the earlier spouse in the list when two are equally far.
            if (distance < best) {
                best = distance;
                nearest = &spouse->gameObject();
            }
        }
    }
    // Stored as a side result for the distance test; it stays at the largest float when no spouse
    // is found.
    curDistToWife = best;
    return nearest;
}

void NearWifeIcon::CheckImgState(float distToWife) {
    const bool visible = IsImgAngleCorrect() && IsImgDistCorrect(distToWife);
    if (img->enabled() != visible)
        SetState(visible);
}

bool NearWifeIcon::IsImgAngleCorrect() const {
    if (!playerGO || !nearestWife)
        return false;
    const Transform& player = playerGO->transform();
    return DegreesBetween(player.forward(), nearestWife->transform().position() - player.position()) <
           FACING_LIMIT;
}

bool NearWifeIcon::IsImgDistCorrect(float distToWife) const {
    // The icon goes away close up: with iconDisableDist at 10, it shows at 10.5 but not at 10.
    return iconDisableDist < distToWife;
}

void NearWifeIcon::CorrectImgPos() {
    const Camera* camera = Camera::main();
    RectTransform* rect = GetComponent<RectTransform>();
    if (!camera || !rect || !nearestWife)
        return;
    ScreenMarker::Place(*rect, *camera,
                        nearestWife->transform().position() + Vector3{0.0f, ICON_HEIGHT, 0.0f});
}

void NearWifeIcon::SetState(bool enabled) {
    // Touches the image only on a real change, so Update can call this every frame.
    if (img && img->enabled() != enabled)
        img->SetEnabled(enabled);
}

}  // namespace ho
