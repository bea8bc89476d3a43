/*
 * Runs two things side by side: an event handler that finishes the quest on HOUSE_ENTER, and a
 * routine that moves the HUD markers every frame. The routine first waits for the HUD, then
 * collects the markers from its panel, and from then on pairs them with the player's hollows by
 * index. Cancel switches the markers off again, using the handles the routine collected.
 */
#include "game/quests/kinds/FindHome.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestGates.h"
#include "game/ui/ScreenMarker.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"

namespace ho {
namespace {

constexpr int32_t REWARD = 60;
constexpr float AHEAD = 90.0f;  // degrees off the squirrel's heading that still count as ahead

bool HudShown() {
    const WindowGame* hud = WindowManager::Hud();
    return hud && hud->IsOpen();
}

}  // namespace

void FindHome::Reflect(Reflector& r) {
    QuestKind::Reflect(r);
    r.Field("homeImages", homeImages);
    r.Field("homeImagesPanel", homeImagesPanel);
}

bool FindHome::IsSatisfies() {
    const PlayerManager* pm = QuestGates::Player();
    return pm && !pm->house;
}

void FindHome::Init() {
    Begin(0, 1);
    StartRoutine(MarkHollows());
}

void FindHome::EventAction(QuestEvent e, int32_t, int32_t) {
    if (e == QuestEvent::HOUSE_ENTER)
        CompleteAtGoal(REWARD);
}

void FindHome::Cancel() {
    if (homeImagesPanel)
        homeImagesPanel->SetActive(true);
    // Each marker is switched off by itself while the panel stays active. The handles are tested
    // because a marker may be gone by now; before the HUD has shown, the list may simply be empty.
    for (const Handle<Image>& marker : homeImages)
        if (marker)
            marker->SetEnabled(false);
    QuestKind::Cancel();
}

Routine FindHome::MarkHollows() {
    // The panel is looked up only after the HUD is open, so a quest started behind another window
    // waits here frame by frame.
    while (!HudShown())
        co_await NextFrame();
    homeImagesPanel = GameObject::Find("HomeImages");
    homeImages.clear();
    if (homeImagesPanel)
        for (Image* marker : homeImagesPanel->GetComponentsInChildren<Image>(true)) {
            marker->SetEnabled(true);
            homeImages.push_back(marker);
        }
    if (homeImagesPanel)
        homeImagesPanel->SetActive(true);
    // Hidden or inside a hollow, the markers keep what they last showed.
    for (;;) {
        const PlayerManager* pm = QuestGates::Player();
        // This test also guards PlaceMarkers, which dereferences the player without checking it.
        if (HudShown() && pm && !pm->insideHouse)
            PlaceMarkers();
        co_await NextFrame();
    }
}

void FindHome::PlaceMarkers() {
    const PlayerManager& pm = *QuestGates::Player();
    const Camera* camera = Camera::main();
    if (!pm.playerScript || !camera)
        return;
    const Transform& squirrel = pm.playerScript->transform();
    // The shorter list sets the limit: with five hollows and three markers, only the first three
    // hollows are marked.
    for (size_t i = 0; i < pm.houses.size() && i < homeImages.size(); ++i) {
        Image* marker = homeImages[i].get();
        const House* hollow = pm.houses[i].get();
        if (!marker)
            continue;
        const Vector3 at = hollow ? hollow->transform().position() : Vector3{};
        // A hollow 60 degrees off the heading gets its marker, while one at 120 degrees has it
        // switched off. A missing hollow is never ahead, so its placeholder position goes unused.
        const bool ahead = hollow && Vec3::Angle(squirrel.forward(), at - squirrel.position()) < AHEAD;
        marker->SetEnabled(ahead);
        if (!ahead)
            continue;
        if (RectTransform* rect = marker->GetComponent<RectTransform>())
            ScreenMarker::Place(*rect, *camera, at);
    }
}

}  // namespace ho
