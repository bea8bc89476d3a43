/*
 * Runs the squirrel's dealings with a hollow: reaching and leaving its entrance, dropping a
 * carried item, eating from the heap, and refreshing what is seen. ItemDrop passes the carried
 * item to StoreFood or AddBranch; these two and EatFromHeap change the stored counts first and
 * call HouseStateUpdate afterwards, which brings the view in line with them. The billboards belong
 * to the player manager and are shared between hollows, so a refresh shows, hides and moves them
 * for the hollow it is called on.
 */
#include "game/world/House.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"
#include "game/family/ChildManager.h"
#include "game/family/HouseWife.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestSpawner.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/Achievements.h"
#include "game/services/AnalyticsScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/ItemScript.h"
#include "game/world/PlayerBody.h"

namespace ho {
namespace {

using SpecialButtonState = WindowManager::SpecialButtonState;

constexpr int MAX_DURABILITY = 100;
constexpr int MAX_PORTION = 10;      // heap units eaten at once
constexpr int HUNGER_PORTIONS = 10;  // a portion needs a deficit of more than this many units

// The picked flag decides: an item still held in pickedItem while picked is false does not count
// as carried.
ItemScript* CarriedItem(const PlayerManager& pm) {
    const PlayerScript* player = pm.playerScript.get();
    return player && player->picked ? player->pickedItem.get() : nullptr;
}

void SetActive(const Handle<GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// The signs over the heap and the spouse are shared by every hollow: they hang this high
// over the thing they describe in whichever hollow shows them.
constexpr float SIGN_HEIGHT = 0.6f;

void HangSignOver(const Handle<GameObject>& sign, const Handle<GameObject>& anchor) {
    if (sign && anchor)
        sign->transform().SetPosition(anchor->transform().position() + Vector3(0.0f, SIGN_HEIGHT, 0.0f));
}

// The scene at index 1 of seasonScenes is taken as the winter one. Without a window or season
// manager the answer is false, so the callers treat the scene as not winter.
bool InWinterScene() {
    return Managers::windowManager && Managers::seasonManager &&
           Managers::windowManager->levelName == Managers::seasonManager->seasonScenes[1];
}

bool HaveChild() {
    return Managers::childManager && Managers::childManager->childStage != 0;
}

}  // namespace

void House::Reflect(Reflector& r) {
    r.Field("houseId", houseId);
    r.Field("playerVisited", playerVisited);
    r.Field("houseExit", houseExit);
    r.Field("houseEnter", houseEnter);
    r.Field("curFood", curFood);
    r.Field("maxFood", maxFood);
    r.Field("foodHeapObj", foodHeapObj);
    r.Field("haveNest", haveNest);
    r.Field("curNest", curNest);
    r.Field("completeNest", completeNest);
    r.Field("nestDurability", nestDurability);
    r.Field("nestObj", nestObj);
    r.Field("nestMesh", nestMesh);
    r.Field("wifeObj", wifeObj);
    r.Field("kidObj", kidObj);
    r.Method("ItemDrop", this, &House::ItemDrop);
    r.Method("EatFromHeap", this, &House::EatFromHeap);
    r.Method("HouseStateUpdate", this, &House::HouseStateUpdate);
}

void House::Awake() {
    GameObject& self = gameObject();
    auto bind = [&self](Handle<GameObject>& field, const char* name) {
        if (!field)
            field = self.FindChild(name);
    };
    bind(houseExit, "HouseExit");
    bind(houseEnter, "HouseEnter");
    bind(foodHeapObj, "FoodHeap");
    bind(nestObj, "Nest");
    bind(wifeObj, "Wife");
    bind(kidObj, "Kid");
    // This must follow the bind of nestObj, since the built nest is looked up among that object's
    // children.
    if (!nestMesh && nestObj)
        if (GameObject* built = nestObj->FindChild("NestBuilt"))
            nestMesh = built->GetComponent<MeshRenderer>();
}

void House::OnTriggerEnter(Collider& other) {
    if (!PlayerBody::Is(other))
        return;
    Managers::playerManager->playerScript->curTargetHouse = this;
    if (Managers::windowManager)
        Managers::windowManager->ShowSpecialButton(SpecialButtonState::ENTER_HOME);
}

void House::OnTriggerExit(Collider&) {
    PlayerManager* pm = Managers::playerManager.get();
    // While the squirrel is inside or asleep, the button and the signs serve the inside of the
    // hollow, so a body leaving the entrance must not clear them.
    if (!pm || pm->insideHouse || pm->sleeping)
        return;
    if (Managers::windowManager)
        Managers::windowManager->HideSpecialButton();
    SetActive(pm->foodHeapBillboard, false);
    SetActive(pm->wifeBillboard, false);
}

// ---- the heap and the nest ------------------------------------------------------------

void House::ItemDrop() {
    PlayerManager* pm = Managers::playerManager.get();
    ItemScript* item = pm ? CarriedItem(*pm) : nullptr;
    if (!item)
        return;
    const int id = static_cast<int>(item->itemId);
    // Food is storable only when its id lies below BAD_FOOD, so the order of the ItemResource
    // values matters: a new edible item has to be placed before that entry.
    if (item->isFood && id < static_cast<int>(ItemScript::ItemResource::BAD_FOOD))
        StoreFood(*item);
    else if (!item->isFood && item->itemId == ItemScript::ItemResource::BRANCH)
        AddBranch(*item);
    else
        item->Drop();  // a toadstool is no store: it lands on the floor
}

void House::StoreFood(ItemScript& item) {
    PlayerManager& pm = *Managers::playerManager;
    if (Managers::soundManager)
        Managers::soundManager->PlayAudioClip(static_cast<int>(SoundIndex::COLLECT_SINGLE));
    // With 18 of 20 in the heap, an item of 4 points and an increase of 1 make 23, which is cut to
    // 20, while totalCornForGame still grows by the full 5.
    const int amount = item.points + pm.foodStoreQualityInc;
    curFood += amount;
    pm.totalCornForGame += amount;  // the overflow a full heap loses still counts here
    curFood = std::min(curFood, maxFood);
    if (curFood > 0)
        SetActive(foodHeapObj, true);
    if (AnalyticsScript* stats = AnalyticsScript::Current())
        AnalyticsScript::CountOne(stats->foodCollected);
    pm.ExpGain(pm.expForCollect);
    HouseStateUpdate();
    item.Drop();
    item.Respawn(false);
    // The item is read again after Respawn, so Respawn has to leave the object alive and its
    // itemId and points unchanged.
    QuestSpawner::Send(QuestEvent::DROP_IN_HOUSE, static_cast<int>(item.itemId), item.points);
}

void House::AddBranch(ItemScript& item) {
    PlayerManager& pm = *Managers::playerManager;
    if (haveNest) {
        // A branch brought to a finished nest repairs it by its quality, up to the cap: 95 plus 10
        // gives 100.
        nestDurability = std::clamp(nestDurability + item.quality, 0, MAX_DURABILITY);
    } else if (++curNest >= completeNest) {
        nestDurability = MAX_DURABILITY;
        curNest = 0;
        haveNest = true;
        if (nestMesh)
            nestMesh->SetEnabled(true);
        // HouseStateUpdate hides the sleep offer while there is no nest; now that one exists, the
        // button comes back in the state it last had.
        if (WindowManager* wm = Managers::windowManager.get(); wm && !wm->SpecialButtonShown())
            wm->ShowSpecialButton(wm->specialButtonState);
    }
    pm.ExpGain(pm.expForCollect);
    HouseStateUpdate();
    item.Respawn(false);  // woven in: not dropped first
    QuestSpawner::Send(QuestEvent::DROP_IN_HOUSE, static_cast<int>(item.itemId), item.quality);
}

void House::EatFromHeap() {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm || curFood < 1)
        return;
    const int m = pm->foodFromHeapMultiplier;
    // Eating is refused only when both bars are nearly full. With a multiplier of 2 and maxima of
    // 100 the limit is 80: hunger 80 and health 80 refuse, while 79 in either one allows a
    // portion.
    if (pm->curHungry >= pm->maxHungry - HUNGER_PORTIONS * m &&
        pm->curHealth >= pm->maxHealth - HUNGER_PORTIONS * m)
        return;  // not hungry or hurt enough for a portion
    // The larger shortfall counts, so a well-fed but hurt squirrel can still eat. With 25 units in
    // the heap and a deficit of 30, the portion is min(25, 10, 30) = 10.
    const int deficit = std::max(pm->maxHungry - pm->curHungry, pm->maxHealth - pm->curHealth);
    const int portion = std::min({curFood, MAX_PORTION, deficit});
    if (portion <= 0)
        return;

    Achievements::Send(AchievementsEvent::FOOD_EATED);
    if (pm->playerScript) {
        if (auto* animator = pm->playerScript->GetComponentInChildren<Animator>()) {
            // The other animation flags are cleared first, so that none of them competes with
            // "eat".
            for (const char* off : {"horIdle", "move", "horMove", "fly", "idle"})
                animator->SetBool(off, false);
            animator->SetBool("eat", true);
        }
        pm->playerScript->StartPause(static_cast<int>(PlayerManager::ActionPauseType::EAT));
    }
    // Both bars gain the same amount, and the clamp takes off what one of them cannot hold: a
    // portion of 10 with multiplier 2 adds 20, so hunger 70 becomes 90 while health 95 stops at
    // 100.
    pm->curHungry = std::clamp(pm->curHungry + portion * m, 0, pm->maxHungry);
    pm->curHealth = std::clamp(pm->curHealth + portion * m, 0, pm->maxHealth);
    curFood -= portion;
    if (WindowGame* hud = WindowManager::Hud()) {
        hud->HungryBarUpdate();
        hud->HealthBarUpdate();
    }
    QuestSpawner::Send(QuestEvent::FOOD_EATED, 0, portion);
    pm->ExpGain(pm->expForEat);
    // Called after curFood has dropped, so a heap just emptied disappears along with its sign.
    HouseStateUpdate();
}

// ---- what the hollow shows --------------------------------------------------------------

std::string House::NestText() const {
    if (haveNest)
        return fmt::format("{}%", nestDurability);
    return fmt::format("{}/{}", curNest, completeNest);
}

void House::HouseStateUpdate() {
    WindowManager* wm = Managers::windowManager.get();
    if (WindowGame* hud = WindowManager::Hud(); hud && hud->houseNestText)
        hud->houseNestText->text = NestText();
    if (nestMesh)
        nestMesh->SetEnabled(haveNest);
    // Sleeping needs a nest, so an offer to sleep that is still showing is withdrawn once the nest
    // is gone.
    if (!haveNest && wm && wm->SpecialButtonShown() && wm->specialButtonState == SpecialButtonState::SLEEP)
        wm->HideSpecialButton();
    // Runs before the manager test below because an empty heap must be hidden even without a
    // player manager.
    UpdateHeap();
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    const bool familyHollow = pm->familyHouseId == houseId;
    const bool family = pm->haveWife && familyHollow;
    // The sign and the spouse appear only in the family hollow; refreshing another hollow turns
    // the shared sign off.
    SetActive(pm->wifeBillboard, family);
    SetActive(wifeObj, family);
    HangSignOver(pm->wifeBillboard, wifeObj);
    SetActive(kidObj, InWinterScene() && HaveChild() && familyHollow);
    if (pm->insideHouse && Managers::childManager) {
        ChildManager& cm = *Managers::childManager;
        // Read before ChangeState replaces the state. A child riding on the back sits down in
        // whichever hollow the squirrel is in, whereas otherwise it sits only in the family
        // hollow. In winter it is disabled here and kidObj stands in for it.
        const bool riding = cm.state == ChildState::BACK_SITTING;
        cm.ChangeState((familyHollow || riding) && HaveChild() && !InWinterScene() ? ChildState::NEST_SITTING
                                                                                   : ChildState::DISABLED);
    }
}

void House::UpdateHeap() {
    PlayerManager* pm = Managers::playerManager.get();
    HouseWife* wife = wifeObj ? wifeObj->GetComponent<HouseWife>() : nullptr;
    if (curFood <= 0) {
        if (pm)
            SetActive(pm->foodHeapBillboard, false);
        SetActive(foodHeapObj, false);
        if (wife)
            wife->enableChild = false;
        return;
    }
    if (!pm)
        return;
    // A heap without capacity counts as full, which avoids dividing by zero.
    const float fill = maxFood > 0 ? static_cast<float>(curFood) / static_cast<float>(maxFood) : 1.0f;
    // The share of the heap decides, not the units: with foodForChild at 0.5 and maxFood at 20,
    // ten units are enough, and only in the family hollow.
    if (wife)
        wife->enableChild = fill >= pm->foodForChild && pm->familyHouseId == houseId;
    SetActive(foodHeapObj, true);
    SetActive(pm->foodHeapBillboard, true);
    HangSignOver(pm->foodHeapBillboard, foodHeapObj);
    if (pm->foodHeapText)
        pm->foodHeapText->text = fmt::format("{}/{}", curFood, maxFood);
    if (!foodHeapObj)
        return;
    // Scale and texture tiling follow the same fill. With 5 of 20 the fill is 0.25, so a start
    // scale of 1 and an end scale of 3 give 1.5.
    foodHeapObj->transform().SetLocalScale(Vector3(Lerp(pm->foodHeapStartScale, pm->foodHeapEndScale, fill)));
    if (auto* renderer = foodHeapObj->GetComponent<MeshRenderer>()) {
        const float tile = Lerp(pm->foodHeapStartTile, pm->foodHeapEndTile, fill);
        renderer->material().SetTextureScale("_MainTex", Vector2(tile));
    }
}

}  // namespace ho
