/*
 * Keeps the squirrel's vitals running and carries out what the HUD's buttons ask of it. A routine
 * begun in Start drains satiety, rest and warmth, while trigger reports fill `items` and `foods`,
 * from which UpdateButtons decides what can be picked up, eaten or offered to the child. Eating,
 * drinking and digging first pass CanAct, then change the stats held by PlayerManager and report
 * to the quests. They run under StartPause, whose ActionPause routine clears `actionPause` when
 * the time is up. Damage leads to death at zero health, and Respawn brings the squirrel back to
 * its hollow or the start position.
 */
#include "game/player/PlayerScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/cameras/OrbitCamera.h"
#include "game/core/Managers.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"
#include "game/family/ChildManager.h"
#include "game/family/ChildScript.h"
#include "game/player/PlayerMove.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/Achievements.h"
#include "game/services/AnalyticsScript.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"
#include "game/world/ItemManager.h"
#include "game/world/ItemScript.h"
#include "game/world/SnowHeapScript.h"

namespace ho {
namespace {

using PauseType = PlayerManager::ActionPauseType;

// The vitals advance by this much per step, whatever time really passed.
constexpr float VITALS_STEP = 0.1f;
// Below this rest a respawn tops it up to this value.
constexpr int RESPAWN_MIN_SLEEP = 100;

bool Contains(const std::vector<Handle<GameObject>>& list, const GameObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

// Keeps the list free of duplicates and in order of arrival. Several colliders of one item can
// lead here, and EatButton and PickButton take the first suitable entry, which is the one that has
// been within reach longest.
void AddOnce(std::vector<Handle<GameObject>>& list, GameObject* object) {
    if (!Contains(list, object))
        list.push_back(object);
}

void Remove(std::vector<Handle<GameObject>>& list, const GameObject* object) {
    std::erase_if(list, [object](const Handle<GameObject>& h) { return h.get() == object; });
}

void SetActive(const Handle<GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

// The item an object within reach stands for: its own, or (when the collider sits on a
// part of it) its parent's.
ItemScript* ItemOf(const GameObject& object) {
    if (auto* item = object.GetComponent<ItemScript>())
        return item;
    return object.parent() ? object.parent()->GetComponent<ItemScript>() : nullptr;
}

// Shows picture `index` of the HUD's pick button (0 pick up, 1 drop).
void ShowPickSprite(size_t index) {
    WindowManager* wm = Managers::windowManager.get();
    WindowGame* hud = WindowManager::Hud();
    if (!wm || !hud || !wm->pickButton || index >= hud->pickSprites.size())
        return;
    if (GameObject* icon = wm->pickButton->gameObject().FindChild("Icon"))
        if (auto* image = icon->GetComponent<Image>())
            image->sprite = hud->pickSprites[index];
}

void SetInteractable(const Handle<Button>& button, bool usable) {
    if (button)
        button->interactable = usable;
}

// The main camera jumps to where the orbit camera wants to be, so a teleport of the
// squirrel does not show a long camera flight.
void CameraToOrbitTarget() {
    Camera* camera = Camera::main();
    OrbitCamera* orbit = camera ? camera->GetComponent<OrbitCamera>() : nullptr;
    if (orbit && orbit->target)
        camera->transform().SetPositionAndRotation(orbit->target->position(), orbit->target->rotation());
}

}  // namespace

// `touched_`, `leaving_` and the running pause routine are not registered: the two lists are
// emptied in every FixedUpdate, and the routine belongs to the pause in progress.
void PlayerScript::Reflect(Reflector& r) {
    r.Field("center", center);
    r.Field("attackCooldown", attackCooldown);
    r.Field("attackButtonPressed", attackButtonPressed);
    r.Field("attackBox", attackBox);
    r.Field("hungryIncCooldown", hungryIncCooldown);
    r.Field("sleepIncCooldown", sleepIncCooldown);
    r.Field("freezeIncCooldown", freezeIncCooldown);
    r.Field("drinkWaterCooldown", drinkWaterCooldown);
    r.Field("levelParticle", levelParticle);
    r.Field("poisonParticle", poisonParticle);
    r.Field("goldCornParticle", goldCornParticle);
    r.Field("questParticle", questParticle);
    r.Field("diggingParticle", diggingParticle);
    r.Field("iceCornParticle", iceCornParticle);
    r.Field("curTargetHouse", curTargetHouse);
    r.Field("picked", picked);
    r.Field("pickedItem", pickedItem);
    r.Field("pickedItemObj", pickedItemObj);
    r.Field("curFamilyObj", curFamilyObj);
    r.Field("haveFamilyObj", haveFamilyObj);
    r.Field("items", items);
    r.Field("foods", foods);
    r.Field("curActionCooldown", curActionCooldown);
    r.Field("curActionInterval", curActionInterval);
    r.Field("_animator", _animator);
    r.Field("childButtonsEnable", childButtonsEnable);
    r.Field("snowHeap", snowHeap);
    r.Method("AttackButton", this, &PlayerScript::AttackButton);
    r.Method("EatButton", this, &PlayerScript::EatButton);
    r.Method("PickButton", this, &PlayerScript::PickButton);
    r.Method("EnterHouseButton", this, &PlayerScript::EnterHouseButton);
    r.Method("EnterHouseById", this, &PlayerScript::EnterHouseById);
    r.Method("ExitHouseButton", this, &PlayerScript::ExitHouseButton);
    r.Method("SleepButton", this, &PlayerScript::SleepButton);
    r.Method("DrinkingButton", this, &PlayerScript::DrinkingButton);
    r.Method("SnowHeapButton", this, &PlayerScript::SnowHeapButton);
    r.Method("FamilyCreateButton", this, &PlayerScript::FamilyCreateButton);
    r.Method("ChildCreateButton", this, &PlayerScript::ChildCreateButton);
    r.Method("Damage", this, &PlayerScript::Damage);
    r.Method("Respawn", this, &PlayerScript::Respawn);
    r.Method("StartPause", this, &PlayerScript::StartPause);
    r.Method("UpdateButtons", this, &PlayerScript::UpdateButtons);
}

void PlayerScript::Start() {
    _animator = GetComponent<Animator>();
    if (!_animator)
        _animator = GetComponentInChildren<Animator>();
    // Replaces whatever value the registered field held before Start.
    attackBox = Vector3(1.3f);
    if (!center)
        if (GameObject* point = gameObject().FindChild("center"))
            center = &point->transform();
    BindEffects();
    StartRoutine(BodyState());
    // The HUD outlives the scene: its eat and pick buttons still show what the last scene's
    // squirrel could do.
    UpdateButtons();
}

// A field that is already set is left alone; an empty one takes the particle system of the named
// child object. If there is no such child the field stays empty, and PlayEffect then does nothing
// for it.
void PlayerScript::BindEffects() {
    auto bind = [this](Handle<ParticleSystem>& field, const char* name) {
        if (!field)
            if (GameObject* effect = gameObject().FindChild(name))
                field = effect->GetComponent<ParticleSystem>();
    };
    bind(levelParticle, "LevelParticle");
    bind(poisonParticle, "PoisonParticle");
    bind(goldCornParticle, "GoldCornParticle");
    bind(questParticle, "QuestParticle");
    bind(diggingParticle, "DiggingParticle");
    bind(iceCornParticle, "IceCornParticle");
}

// Compares the loaded level's name with the second season scene. VitalsStep goes by the season
// manager's current season instead, so the two tests answer different questions and are not
// interchangeable.
bool PlayerScript::InWinterScene() {
    return Managers::windowManager && Managers::seasonManager &&
           Managers::windowManager->levelName == Managers::seasonManager->seasonScenes[1];
}

// Uses the movement's short probe (`hitGround`), not the longer-reaching `grounded`, so a squirrel
// slightly above the ground does not count as standing. Without a PlayerMove the answer is no.
bool PlayerScript::OnGround() const {
    const PlayerMove* move = GetComponent<PlayerMove>();
    return move && move->hitGround;
}

// Also proves that the player manager exists. The button handlers fetch `pm` first and use it
// without a null test of their own once this has returned true, so that check must stay in here.
bool PlayerScript::CanAct() const {
    return Managers::playerManager && !Managers::playerManager->actionPause && OnGround();
}

void PlayerScript::SetAnimatorBool(const char* name, bool value) {
    if (_animator)
        _animator->SetBool(name, value);
}

void PlayerScript::SetAnimatorTrigger(const char* name) {
    if (_animator)
        _animator->SetTrigger(name);
}

// Leaves "idle" untouched, because the callers differ: eating turns it off in favour of "eat",
// while taking a spouse turns it on.
void PlayerScript::StopMovingPoses() {
    for (const char* pose : {"horIdle", "move", "horMove", "fly"})
        SetAnimatorBool(pose, false);
}

void PlayerScript::PlayEffect(const Handle<ParticleSystem>& effect, bool play) {
    if (!effect)
        return;
    if (play)
        effect->Play();
    else if (effect->isPlaying())
        effect->Stop();
}

// ---- vitals ---------------------------------------------------------------------------

Routine PlayerScript::BodyState() {
    // A winter scene's squirrel gets its frost overlay before the first vitals step, rather than
    // waiting for the first change of warmth.
    if (InWinterScene())
        UpdateFreezeTexture();
    while (Managers::playerManager) {
        // Sleep and death both set `sleeping`, which freezes the vitals and their timers. The
        // routine itself keeps running and picks up again once the flag is cleared.
        if (!Managers::playerManager->sleeping)
            VitalsStep(*Managers::playerManager);
        co_await WaitSeconds(VITALS_STEP);
    }
}

void PlayerScript::VitalsStep(PlayerManager& pm) {
    WindowGame* hud = WindowManager::Hud();
    if (hungryIncCooldown >= pm.hungryIncInterval) {
        hungryIncCooldown = 0.0f;
        // Starvation costs health only when an interval begins with satiety already at or below
        // zero. The interval that brings it down to zero does no harm yet.
        if (pm.curHungry <= 0) {
            Damage(pm.healthLostValue, false);
        } else {
            pm.curHungry = std::clamp(pm.curHungry - pm.hungryIncValue, 0, pm.maxHungry);
            if (hud)
                hud->HungryBarUpdate();
        }
    } else {
        hungryIncCooldown += VITALS_STEP;
    }

    if (sleepIncCooldown >= pm.sleepIncInterval) {
        sleepIncCooldown = 0.0f;
        // With no rest left the squirrel falls asleep by itself, but only on the ground and
        // outside an action. When that is not possible the timer has already been reset, so the
        // next attempt comes a full interval later.
        if (pm.curSleep > 0)
            pm.curSleep = std::max(pm.curSleep - pm.sleepIncValue, 0);
        else if (OnGround() && !pm.actionPause)
            SleepButton();
        if (hud)
            hud->SleepBarUpdate();
    } else {
        sleepIncCooldown += VITALS_STEP;
    }

    // Once the interval is reached the timer stays there and `thirsty` is set again on each step,
    // until DrinkingButton resets both.
    if (drinkWaterCooldown < pm.drinkWaterInterval)
        drinkWaterCooldown += VITALS_STEP;
    else
        pm.thirsty = true;

    if (!Managers::seasonManager || Managers::seasonManager->curSeason != Season::WINTER)
        return;
    FreezeStats& cold = pm.freezeStats;
    // `curFreeze` measures warmth: `maxFreeze` is fully warm and 0 hurts. In a hollow it rises on
    // every step without an interval, and `freezeIncCooldown` keeps its value meanwhile, so
    // outside the cold goes on from where the timer stood.
    if (pm.insideHouse) {
        UpdateFreezeTexture();
        cold.curFreeze = std::clamp(cold.curFreeze + cold.warmIncValue, 0.0f, cold.maxFreeze);
        if (hud)
            hud->FreezeBarUpdate(0.0f, true);
    } else if (freezeIncCooldown >= cold.freezeIncInterval) {
        freezeIncCooldown = 0.0f;
        // The resistance is added to the change per interval, so it offsets a negative
        // `freezeIncValue`. With -5 and a resistance of 2, a warmth of 50 becomes 47.
        cold.curFreeze =
            std::clamp(cold.curFreeze + cold.freezeIncValue + pm.freezeResist, 0.0f, cold.maxFreeze);
        if (hud)
            hud->FreezeBarUpdate(0.0f, true);
        if (cold.curFreeze <= 0.0f)
            Damage(cold.healthLostValue, false);
        UpdateFreezeTexture();
    } else {
        freezeIncCooldown += VITALS_STEP;
    }
}

// ---- frost ----------------------------------------------------------------------------

bool PlayerScript::CheckFreezeTextureIndex() {
    // Finds the frost stage for the present coldness, stores it in `curFreezeTextureIndex` and
    // returns true only if it moved. An empty threshold list or a season other than winter leaves
    // the stored stage as it is.
    if (!Managers::playerManager || !Managers::seasonManager ||
        Managers::seasonManager->curSeason != Season::WINTER)
        return false;
    FreezeStats& cold = Managers::playerManager->freezeStats;
    const std::vector<float>& thresholds = cold.freezeTextureEnableValues;
    // Coldness runs from 0 (warm) to 1 (frozen), and the loop needs ascending thresholds. With
    // 0.25, 0.5, 0.75 and a warmth of 40 out of 100, coldness is 0.6: not below 0.5, but below
    // 0.75, so the stage is 1. With several thresholds the first is not compared, so a coldness of
    // 0.1 also gives stage 0.
    const float coldness = 1.0f - cold.curFreeze / cold.maxFreeze;
    const size_t n = thresholds.size();
    for (size_t i = 0; i < n; ++i) {
        bool last = i + 1 == n;
        if ((last && coldness >= thresholds[i]) || (!last && coldness < thresholds[i + 1])) {
            int stage = static_cast<int>(i);
            if (stage == cold.curFreezeTextureIndex)
                return false;
            cold.curFreezeTextureIndex = stage;
            return true;
        }
    }
    return false;
}

void PlayerScript::UpdateFreezeTexture() {
    // Must come before the textures are chosen, since it updates the stage index that
    // `stageTexture` reads.
    bool changed = CheckFreezeTextureIndex();
    PlayerManager* pm = Managers::playerManager.get();
    std::vector<MeshRenderer*> body = pm ? pm->BodyRenderers() : std::vector<MeshRenderer*>{};
    MeshRenderer* wings = pm ? pm->WingsRenderer() : nullptr;
    // The new stage may already be stored when this returns for lack of renderers, and the next
    // call would then see no change. The comparison with the textures really in place below makes
    // up for that.
    if (body.empty() || !wings)
        return;
    const FreezeStats& cold = pm->freezeStats;
    auto stageTexture = [&](const std::vector<TextureRef>& textures) -> TextureRef {
        int stage = cold.curFreezeTextureIndex;
        // A stage outside the list gives a null texture, which stands for no overlay. The body and
        // wings lists may therefore differ in length.
        return stage >= 0 && static_cast<size_t>(stage) < textures.size() ? textures[stage] : nullptr;
    };
    TextureRef bodyFrost = stageTexture(cold.freezeBodyTextures);
    TextureRef wingsFrost = stageTexture(cold.freezeWingsTextures);
    // A new scene's squirrel starts without frost although the stage is unchanged: it
    // takes the overlays then too, not only when the stage moves.
    bool stale = body.front()->material().GetTexture("_DecalTex") != bodyFrost ||
                 wings->material().GetTexture("_DecalTex") != wingsFrost;
    if (!changed && !stale)
        return;
    for (MeshRenderer* r : body)
        r->material().SetTexture("_DecalTex", bodyFrost);
    wings->material().SetTexture("_DecalTex", wingsFrost);
}

// ---- every frame ------------------------------------------------------------------------

void PlayerScript::Update() {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    if (attackCooldown < pm->attackInterval)
        attackCooldown += Time::deltaTime();
    // Falling asleep or dying drops a held attack button, so waking up does not start a bite by
    // itself; the flag has to be set again.
    if (pm->sleeping)
        attackButtonPressed = false;
    else if (attackButtonPressed)
        AttackButton();  // a held button bites once per attackInterval
}

// ---- reach ------------------------------------------------------------------------------

void PlayerScript::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    // An entry counts as a touch too. Without it, an object that left one of the squirrel's
    // volumes and entered another in the same step would be taken for gone.
    touched_.push_back(&object);
    bool changed = false;
    if (ItemScript* item = ItemOf(object)) {
        // The list holds the item's own object, not the collider's, which may be a part of it.
        // FixedUpdate goes through ItemOf again so that it removes the same object.
        AddOnce(items, &item->gameObject());
        if (item->isFood)
            AddOnce(foods, &item->gameObject());
        changed = true;
    }
    if (object.layer == Layers::SPOUSES) {
        curFamilyObj = &object;
        haveFamilyObj = true;
        changed = true;
    }
    if (changed)
        UpdateButtons();
}

void PlayerScript::OnTriggerStay(Collider& other) {
    touched_.push_back(&other.gameObject());
}

void PlayerScript::OnTriggerExit(Collider& other) {
    // Only noted here, because another of the squirrel's volumes may still touch the object.
    // FixedUpdate decides once the reports of the step are in.
    leaving_.push_back(&other.gameObject());
}

// The step's trigger reports came in after the last FixedUpdate: what one of the squirrel's
// volumes left and none still touches has left the reach.
void PlayerScript::FixedUpdate() {
    bool changed = false;
    for (const Handle<GameObject>& gone : leaving_) {
        GameObject* object = gone.get();
        // An item that leaves a small volume but stays in a larger one is in both lists and is
        // kept. Destroyed objects are skipped here; UpdateButtons drops their expired handles from
        // `items` and `foods`.
        if (!object || Contains(touched_, object))
            continue;
        if (ItemScript* item = ItemOf(*object)) {
            Forget(&item->gameObject());
            changed = true;
        }
        if (object->layer == Layers::SPOUSES) {
            curFamilyObj.Reset();
            haveFamilyObj = false;
            changed = true;
        }
    }
    // Both lists cover a single physics step. A touch carried over into the next one would hide a
    // real departure.
    leaving_.clear();
    touched_.clear();
    if (changed)
        UpdateButtons();
}

void PlayerScript::Forget(const GameObject* object) {
    Remove(items, object);
    Remove(foods, object);
}

// ---- buttons ----------------------------------------------------------------------------

void PlayerScript::UpdateButtons() {
    PlayerManager* pm = Managers::playerManager.get();
    WindowManager* wm = Managers::windowManager.get();
    if (!pm || !wm)
        return;
    // Objects destroyed while within reach leave no exit report.
    std::erase_if(items, [](const Handle<GameObject>& h) { return !h; });
    std::erase_if(foods, [](const Handle<GameObject>& h) { return !h; });

    SetInteractable(wm->pickButton, !items.empty());

    const ItemScript* carried = picked ? pickedItem.get() : nullptr;
    const bool foodNear = !foods.empty();
    const bool inHollow = pm->insideHouse && pm->house;
    // In the open, food must be near or carried, and whatever is carried must itself be food.
    // Carrying something inedible next to a nut therefore turns eating off. Inside a hollow this
    // is false, which also withdraws the offer to the child.
    const bool foodOutside = !inHollow && (foodNear || carried) && (!carried || carried->isFood);
    bool eatUsable = false;
    if (inHollow) {
        // In a hollow the house's own heap counts as food near, so the button works with nothing
        // on the floor. Carrying something inedible still rules it out.
        if (foodNear || pm->house->curFood > 0)
            eatUsable = !carried || carried->isFood;
        else
            eatUsable = carried && carried->isFood;
    } else if (foodOutside) {
        // Not while the child rides on the squirrel's back.
        const ChildManager* cm = Managers::childManager.get();
        eatUsable = !(cm && cm->ChildExists() && cm->state == ChildState::BACK_SITTING);
    }
    SetInteractable(wm->eatButton, eatUsable);
    OfferFoodToChild(foodOutside, carried);

    // A spouse within reach is offered exactly while the spouse quest may be.
    IQuest* wifeQuest = Managers::questManager ? Managers::questManager->Helper(QuestManager::WIFE_QUEST) : nullptr;
    // The button is taken away only if it currently shows the spouse offer, so a special button
    // put up for another purpose survives this refresh.
    if (haveFamilyObj && curFamilyObj && wifeQuest && wifeQuest->IsSatisfies())
        wm->ShowSpecialButton(WindowManager::SpecialButtonState::FAMILY_CREATE);
    else if (wm->specialButtonState == WindowManager::SpecialButtonState::FAMILY_CREATE)
        wm->HideSpecialButton();
}

// ---- eat --------------------------------------------------------------------------------

void PlayerScript::EatButton() {
    PlayerManager* pm = Managers::playerManager.get();
    if (!CanAct())
        return;
    // Not the food the child is fetching or eating.
    const ChildManager* cm = Managers::childManager.get();
    const ItemScript* childsFood =
        cm && cm->ChildExists() && cm->state == ChildState::EAT ? cm->child->curFood.get() : nullptr;
    ItemScript* food = nullptr;
    for (const Handle<GameObject>& h : foods) {
        ItemScript* item = h ? h->GetComponent<ItemScript>() : nullptr;
        if (item && item->isFood && item != childsFood) {
            food = item;
            break;
        }
    }
    if (!food) {
        // With no food of its own to eat, the squirrel eats from the hollow's heap. The steps
        // below are skipped then, including the eating pause, the health and satiety changes and
        // the experience.
        if (pm->insideHouse && pm->house)
            pm->house->EatFromHeap();
        UpdateButtons();
        return;
    }

    // Food that is not already in the mouth is picked up first; carried food went through Pick in
    // PickButton.
    if (pickedItem.get() != food)
        food->Pick();
    StopMovingPoses();
    // Has to precede the Damage call below. If a toadstool kills, Damage starts the death pause in
    // place of this one; in the opposite order the eating pause would replace the death pause.
    StartPause(static_cast<int>(PauseType::EAT));
    SetAnimatorBool("idle", false);
    SetAnimatorBool("eat", true);
    Achievements::Send(AchievementsEvent::FOOD_EATED);
    food->Respawn(false);

    if (food->itemId == ItemScript::ItemResource::BAD_FOOD) {
        PlayEffect(poisonParticle, true);
        // Damage takes a positive amount, hence the sign: a quality of -15 costs 15 health. The
        // same negative quality then lowers satiety below, so a toadstool hurts twice.
        Damage(-food->quality, false);  // toadstools carry a negative quality
    } else {
        pm->curHealth = std::min(pm->curHealth + food->quality, pm->maxHealth);
    }
    // The quest is told what was really gained, not the food's full quality. At satiety 95 of 100,
    // a food of quality 10 reports 5.
    int gained = food->quality;
    if (pm->curHungry + food->quality > pm->maxHungry) {
        gained = pm->maxHungry - pm->curHungry;
        pm->curHungry = pm->maxHungry;
    } else {
        // VitalsStep tests for `<= 0`, so a negative satiety counts as starving.
        pm->curHungry += food->quality;  // a toadstool may take satiety below 0
    }

    WindowGame* hud = WindowManager::Hud();
    if (hud) {
        hud->HealthBarUpdate();
        hud->HungryBarUpdate();
    }
    QuestSpawner::Send(QuestEvent::FOOD_EATED, static_cast<int>(food->itemId), gained);
    pm->ExpGain(pm->expForEat);
    if (hud)
        hud->EXPBarUpdate();

    // Eating empties the mouth in either case. A carried item that was not the one eaten is sent
    // to Respawn as well, so it does not stay behind without a carrier.
    if (picked) {
        if (pickedItem && pickedItem.get() != food)
            pickedItem->Respawn(false);
        ClearCarried();
    }
    Forget(&food->gameObject());
    UpdateButtons();
}

void PlayerScript::OfferFoodToChild(bool foodToOffer, const ItemScript* carried) {
    WindowGame* hud = WindowManager::Hud();
    ChildManager* cm = Managers::childManager.get();
    if (!hud || !hud->childEatButton)
        return;
    GameObject& button = hud->childEatButton->gameObject();
    // ChildExists has to be tested before `cm->child` is used below. Only a child that follows or
    // idles is offered food; in its other states the button is hidden.
    if (!foodToOffer || !cm || !cm->ChildExists() ||
        (cm->state != ChildState::FOLLOWING && cm->state != ChildState::IDLE)) {
        button.SetActive(false);
        return;
    }
    ChildScript& child = *cm->child;
    if (child.curFood == carried || (child.curFood && !child.curFood->respawned))
        button.SetActive(false);
    for (const Handle<GameObject>& h : foods) {
        ItemScript* food = h ? h->GetComponent<ItemScript>() : nullptr;
        // The first edible item that is neither a toadstool nor in the squirrel's mouth becomes
        // the child's `curFood`, and the button comes on. This can turn on again a button that the
        // test above has just switched off.
        if (food && food->isFood && food->itemId != ItemScript::ItemResource::BAD_FOOD && food != carried) {
            button.SetActive(true);
            child.curFood = food;
            break;
        }
    }
}

// Drops the references this component holds to the item, both as the carried one and as one within
// reach. The buttons are not refreshed here, so they show the change only after the next
// UpdateButtons.
void PlayerScript::LetGoOf(const ItemScript& item) {
    if (pickedItem.get() == &item)
        ClearCarried();
    Forget(&item.gameObject());
}

void PlayerScript::ClearCarried() {
    picked = false;
    pickedItem.Reset();
    pickedItemObj.Reset();
    ShowPickSprite(0);
}

// ---- pick and drop ----------------------------------------------------------------------

void PlayerScript::PickButton() {
    PlayerManager* pm = Managers::playerManager.get();
    if (!CanAct())
        return;
    if (picked) {
        // Taken before ClearCarried empties the handle, because Forget still needs the object
        // after the drop.
        GameObject* carried = pickedItemObj.get();
        if (pm->insideHouse && pm->house)
            pm->house->ItemDrop();
        else if (pickedItem)
            pickedItem->Drop();
        // A dropped item turns its volume back on and is reported anew if it lies within reach.
        Forget(carried);
        ClearCarried();
    } else {
        for (const Handle<GameObject>& h : items) {
            ItemScript* item = h ? h->GetComponent<ItemScript>() : nullptr;
            if (!item)
                continue;
            // The carried state is complete before Pick is called on the item. Entries without an
            // ItemScript are passed over, and the first usable one ends the search.
            pickedItem = item;
            pickedItemObj = h;
            picked = true;
            ShowPickSprite(1);
            item->Pick();
            break;
        }
    }
    UpdateButtons();
}

// ---- hollows ----------------------------------------------------------------------------

void PlayerScript::MoveTo(const GameObject& point) {
    transform().SetPosition(point.transform().position());
}

// Does not test `actionPause` or the ground, because it also serves as the way home: ActionPause
// calls it at the end of the spouse pause and ReturnHome calls it for a respawn. Such an entry
// counts as a visit too and wears the nest like any other.
void PlayerScript::EnterHouseButton() {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    // A hollow chosen as target becomes the squirrel's house; without one the present house is
    // entered again.
    if (curTargetHouse)
        pm->house = curTargetHouse;
    House* h = pm->house.get();
    if (!h)
        return;
    h->playerVisited = true;
    Achievements::Send(AchievementsEvent::HOUSE_VISITED);
    if (h->haveNest) {
        // Wear stops at 0 and the nest is lost at that point. With durability 5 and a wear of 10
        // per entry, the result is 0, and both `curNest` and `haveNest` are cleared.
        h->nestDurability = std::clamp(h->nestDurability - pm->houseDurabilityPerEnter, 0, 100);
        if (h->nestDurability == 0) {
            h->curNest = 0;
            h->haveNest = false;
        }
    }
    if (h->houseEnter)
        MoveTo(*h->houseEnter);
    CameraToOrbitTarget();
    if (auto* move = GetComponent<PlayerMove>())
        move->needCorrection = false;
    // Upright, keeping the heading.
    Vector3 heading = transform().forward();
    heading.y = 0.0f;
    // A squirrel that comes in straight up a trunk has no horizontal heading left, and normalizing
    // a vector of zero length would give no valid direction. The world's forward is used instead.
    if (glm::length(heading) < 1e-4f)
        heading = Vec3::forward;
    transform().SetRotation(Quat::LookRotation(glm::normalize(heading), Vec3::up));

    // Set before HouseStateUpdate and UpdateButtons, because UpdateButtons reads it to choose
    // between the rules for a hollow and those for the open.
    pm->insideHouse = true;
    if (WindowGame* hud = WindowManager::Hud())
        SetActive(hud->houseNestPanel, true);
    h->HouseStateUpdate();
    QuestSpawner::Send(QuestEvent::HOUSE_ENTER);
    UpdateButtons();
}

// Leaves the found house as `curTargetHouse`, so later entries prefer it as well. An unknown id
// changes nothing.
void PlayerScript::EnterHouseById(int houseId) {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    for (const Handle<House>& h : pm->houses)
        if (h && h->houseId == houseId) {
            curTargetHouse = h;
            EnterHouseButton();
            return;
        }
}

void PlayerScript::ExitHouseButton() {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm || pm->actionPause)
        return;
    if (House* h = pm->house.get(); h && h->houseExit) {
        MoveTo(*h->houseExit);
        // Out of the hole and away from the trunk, not nose to the bark.
        transform().SetRotation(h->houseExit->transform().rotation());
    }
    CameraToOrbitTarget();
    if (auto* move = GetComponent<PlayerMove>())
        move->needCorrection = true;
    // Only the flag changes; `pm->house` stays set. That is how the hollow remains the home to
    // which ReturnHome leads and which SleepButton stores for the family.
    pm->insideHouse = false;
    if (WindowGame* hud = WindowManager::Hud())
        SetActive(hud->houseNestPanel, false);
    if (Managers::windowManager)
        Managers::windowManager->HideSpecialButton();
    // The heap stays behind in the hollow.
    UpdateButtons();
}

// ---- sleep ------------------------------------------------------------------------------

void PlayerScript::SleepButton() {
    // Rest gained depends on the place: a nest, a bare hollow, or the open. Only a nest gives
    // experience and wears down with each sleep. The ground is not tested here; VitalsStep does so
    // before it calls this for an exhausted squirrel.
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm || pm->actionPause)
        return;
    House* h = pm->house.get();
    WindowGame* hud = WindowManager::Hud();
    if (pm->insideHouse && h && h->haveNest) {
        pm->curSleep = std::clamp(pm->curSleep + pm->sleepInsideNest, 0, pm->maxSleep);
        if (hud) {
            hud->HealthBarUpdate();
            hud->HungryBarUpdate();
        }
        QuestSpawner::Send(QuestEvent::SLEEPED);
        pm->ExpGain(pm->expForSleep);
        if (hud)
            hud->EXPBarUpdate();
        h->nestDurability = std::clamp(h->nestDurability - pm->houseDurabilityPerSleep, 0, 100);
        if (h->nestDurability == 0) {
            h->haveNest = false;
            h->curNest = 0;
        }
    } else {
        if (pm->insideHouse && h) {
            pm->curSleep = std::clamp(pm->curSleep + pm->sleepInsideHouse, 0, pm->maxSleep);
        } else {
            if (InWinterScene()) {
                FreezeStats& cold = pm->freezeStats;
                // A night in the winter open costs all warmth without resistance, and half of the
                // maximum with it. At a maximum of 100, a warmth of 70 falls to 20, and one of 30
                // stops at 0.
                cold.curFreeze =
                    pm->freezeResist == 0.0f ? 0.0f : std::max(cold.curFreeze - cold.maxFreeze / 2.0f, 0.0f);
                UpdateFreezeTexture();
                if (hud)
                    hud->FreezeBarUpdate(0.0f, true);
            }
            pm->curSleep = std::clamp(pm->curSleep + pm->sleepOutside, 0, pm->maxSleep);
        }
        QuestSpawner::Send(QuestEvent::SLEEPED);
    }
    // Halts the vitals in BodyState and the biting in Update. It is not cleared in this method.
    pm->sleeping = true;
    if (hud)
        hud->BlockScreen(PauseType::SLEEP);
    if (Managers::windowManager)
        Managers::windowManager->HideSpecialButton();
    // Depends on having a house, not on being inside it: a night in the open also records the
    // present house as the family's.
    if (h && pm->haveWife)
        pm->familyHouseId = h->houseId;
    if (hud)
        hud->SleepBarUpdate();
}

// ---- drink ------------------------------------------------------------------------------

void PlayerScript::DrinkingButton() {
    PlayerManager* pm = Managers::playerManager.get();
    if (!CanAct())
        return;
    WindowGame* hud = WindowManager::Hud();
    QuestSpawner::Send(QuestEvent::WATER_DRINKED);
    pm->ExpGain(pm->expForDrink);
    if (hud)
        hud->EXPBarUpdate();
    StartPause(static_cast<int>(PauseType::DRINKING));
    SetAnimatorBool("drink", true);
    // Restarts the thirst timer together with the flag. With the timer left at its limit, the next
    // vitals step would set `thirsty` again.
    drinkWaterCooldown = 0.0f;
    pm->thirsty = false;
    if (Managers::windowManager)
        Managers::windowManager->HideSpecialButton();
    // Before the drink's satiety: a hunger quest sees it at its next check.
    QuestSpawner::Send(QuestEvent::FOOD_EATED);
    if (InWinterScene()) {
        FreezeStats& cold = pm->freezeStats;
        cold.curFreeze = std::clamp(cold.curFreeze + cold.freezeForDrink, 0.0f, cold.maxFreeze);
    }
    // `drinkWaterSatietyPercent` is applied as a fraction, and the product is cut to a whole
    // number: 0.15 of a maximum of 250 is 37.5 and adds 37.
    pm->curHungry = std::clamp(pm->curHungry + static_cast<int>(pm->drinkWaterSatietyPercent * pm->maxHungry),
                               0, pm->maxHungry);
    if (hud)
        hud->HungryBarUpdate();
}

// ---- dig --------------------------------------------------------------------------------

void PlayerScript::SnowHeapButton() {
    PlayerManager* pm = Managers::playerManager.get();
    if (!CanAct() || !snowHeap)
        return;
    // The length implied by this pause type is not used for digging; ActionPause replaces it with
    // `diggingSpeed`.
    StartPause(static_cast<int>(PauseType::DIGGING));
    SetAnimatorBool("dig", true);
    if (Managers::itemManager)
        Managers::itemManager->curDigged += 1;
    snowHeap->Disable();
    if (Managers::soundManager)
        Managers::soundManager->PlayAudioClip(static_cast<int>(SoundIndex::DIGGING));
    PlayEffect(diggingParticle, true);
    if (Managers::windowManager)
        Managers::windowManager->HideSpecialButton();
    Achievements::Send(AchievementsEvent::DIGGED);
    if (InWinterScene()) {
        FreezeStats& cold = pm->freezeStats;
        cold.curFreeze = std::clamp(cold.curFreeze + cold.freezeForDigging, 0.0f, cold.maxFreeze);
        if (WindowGame* hud = WindowManager::Hud())
            hud->FreezeBarUpdate(0.0f, true);
    }
}

// ---- spouse -----------------------------------------------------------------------------

void PlayerScript::FamilyCreateButton() {
    PlayerManager* pm = Managers::playerManager.get();
    if (!CanAct())
        return;
    // Only the first half of taking a spouse happens here. When this pause ends, ActionPause
    // removes the spouse's object from the scene and moves the squirrel into its hollow.
    StartPause(static_cast<int>(PauseType::TAKE_WIFE));
    StopMovingPoses();
    SetAnimatorBool("idle", true);
    pm->haveWife = true;
    if (pm->house)
        pm->familyHouseId = pm->house->houseId;
    QuestSpawner::Send(QuestEvent::HAVE_WIFE);
    if (Managers::windowManager)
        Managers::windowManager->HideSpecialButton();
    if (WindowGame* hud = WindowManager::Hud())
        hud->BlockScreen(PauseType::TAKE_WIFE);
}

void PlayerScript::ChildCreateButton() {
    PlayerManager* pm = Managers::playerManager.get();
    ChildManager* cm = Managers::childManager.get();
    House* h = pm ? pm->house.get() : nullptr;
    // `maxFood` must be positive because it is the divisor below. A child can be started only from
    // stage 0, so a second press while one exists has no effect.
    if (!h || !cm || h->maxFood <= 0 || cm->childStage != 0 || !CanAct())
        return;
    if (static_cast<float>(h->curFood) / static_cast<float>(h->maxFood) < pm->foodForChild)
        return;
    // Takes the share that the test above asked for. With room for 40 and `foodForChild` at 0.5, a
    // heap of 20 just passes and is used up, while a heap of 30 leaves 10.
    h->curFood -= static_cast<int>(pm->foodForChild * static_cast<float>(h->maxFood));
    cm->AddStageProgress(1.0f, false);
    QuestSpawner::Send(QuestEvent::HAVE_CHILD);
    Achievements::Send(AchievementsEvent::FAMILY_CREATED);
    StartPause(static_cast<int>(PauseType::TAKE_CHILD));
    if (Managers::windowManager)
        Managers::windowManager->HideSpecialButton();
    if (WindowGame* hud = WindowManager::Hud())
        hud->BlockScreen(PauseType::TAKE_CHILD);
}

// ---- damage, death, respawn -------------------------------------------------------------

void PlayerScript::Damage(int amount, bool animate) {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    // The clamp keeps health between 0 and the maximum, so a large hit cannot leave a negative
    // value.
    pm->curHealth = std::clamp(pm->curHealth - amount, 0, pm->maxHealth);
    WindowGame* hud = WindowManager::Hud();
    if (hud)
        hud->HealthBarUpdate();
    if (pm->curHealth > 0) {
        // The flinch is shown only on the ground and outside the "fly" pose. Hunger, cold and
        // toadstools pass `animate` as false and lower health without it.
        if (animate && OnGround() && !(_animator && _animator->GetBool("fly")))
            SetAnimatorTrigger("TakeDamage");
        return;
    }
    // Replaces the pause of any action in progress, and its routine clears that action's pose and
    // progress bar.
    StartPause(static_cast<int>(PauseType::DIE));
    if (auto* move = GetComponent<PlayerMove>())
        move->CloseWings();
    pm->curHealth = 0;
    pm->sleeping = true;
    // The steps inside belong to the moment of death, while those around it are repeated if a dead
    // squirrel is hurt again. Respawn clears the flag, so the next death counts anew.
    if (!pm->isDead) {
        pm->isDead = true;
        // One death however often a body already lying dead is hurt again.
        if (AnalyticsScript* stats = AnalyticsScript::Current())
            AnalyticsScript::CountOne(stats->deaths);
        for (const char* pose : {"horIdle", "move", "horMove", "fly", "idle"})
            SetAnimatorBool(pose, false);
        SetAnimatorBool("dead", true);
        SetAnimatorTrigger("Die");
        if (Managers::childManager && Managers::childManager->childStage != 0)
            Managers::childManager->ChangeState(ChildState::DISABLED);
        if (hud)
            hud->BlockScreen(PauseType::DIE);
    }
    if (pm->house && pm->haveWife) {
        pm->familyHouseId = pm->house->houseId;
        pm->house->HouseStateUpdate();
    }
}

void PlayerScript::ReturnHome() {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    if (pm->house)
        EnterHouseButton();
    else
        transform().SetPosition(pm->playerStartPos);
}

void PlayerScript::Respawn() {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    // Moves the squirrel first, and then sets the stats. The divisions are whole-number ones: from
    // maxima of 100, health becomes 50 and satiety 33. `pm->sleeping`, which Damage set, is not
    // touched here, so the vitals stay halted until it is cleared elsewhere.
    ReturnHome();
    pm->curHealth = pm->maxHealth / 2;
    pm->curHungry = pm->maxHungry / 3;
    if (pm->curSleep < RESPAWN_MIN_SLEEP)
        pm->curSleep = RESPAWN_MIN_SLEEP;
    SetAnimatorTrigger("Respawn");
    SetAnimatorBool("dead", false);
    SetAnimatorBool("idle", true);
    if (WindowGame* hud = WindowManager::Hud()) {
        hud->HealthBarUpdate();
        hud->HungryBarUpdate();
        hud->SleepBarUpdate();
    }
    pm->isDead = false;
}

// ---- action pause -----------------------------------------------------------------------

void PlayerScript::StartPause(int pause) {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    curActionCooldown = 0.0f;
    // The number is both the kind of pause and its length in milliseconds: a value of 2500 gives
    // 2.5 seconds and is cast back to the type below.
    curActionInterval = static_cast<float>(pause) / 1000.0f;
    pm->actionPause = true;
    // The previous routine must not live on: it would clear `actionPause` at its own end, in the
    // middle of the new pause. Being stopped, it also skips its closing steps.
    StopRoutine(actionPauseCor);
    actionPauseCor = StartRoutine(ActionPause(static_cast<PauseType>(pause)));
}

namespace {

// The HUD's progress caption (dynamicTexts key) of a timed action, or -1 for none.
int ProgressCaption(PauseType type) {
    switch (type) {
        case PauseType::EAT:
            return 0;
        case PauseType::DRINKING:
            return 1;
        case PauseType::DIGGING:
            return 13;
        default:
            return -1;
    }
}

void ShowProgress(bool shown) {
    WindowGame* hud = WindowManager::Hud();
    if (hud && hud->actionProgressObj)
        hud->actionProgressObj->SetActive(shown);
}

void SetProgress(float fraction) {
    WindowGame* hud = WindowManager::Hud();
    if (hud && hud->actionProgressBar)
        hud->actionProgressBar->fillAmount = fraction;
}

}  // namespace

// Ends the eating, drinking and digging poses and the digging effect.
void PlayerScript::EndActionPoses() {
    SetAnimatorBool("eat", false);
    SetAnimatorBool("drink", false);
    if (_animator && _animator->GetBool("dig"))
        _animator->SetBool("dig", false);
    PlayEffect(diggingParticle, false);
    // Eating switched "idle" off, so it is restored here along with the end of the action.
    SetAnimatorBool("idle", true);
}

Routine PlayerScript::ActionPause(PauseType type) {
    const int caption = ProgressCaption(type);
    if (caption >= 0) {
        ShowProgress(true);
        SetProgress(0.0f);
        WindowGame* hud = WindowManager::Hud();
        if (hud && hud->actionProgressText)
            hud->actionProgressText->text =
                std::string(LanguageScript::Get(LanguageScript::dynamicTexts, caption));
    } else if (type == PauseType::DIE) {
        // Death may have cut off an eating, drinking or digging pause whose routine can no longer
        // clean up, so its bar and poses are ended here.
        ShowProgress(false);
        EndActionPoses();
    }
    if (type == PauseType::DIGGING)
        curActionInterval = Managers::playerManager->diggingSpeed;
    // Death ends the wait early, whatever time was left. The same test keeps the interval above
    // zero inside the loop, so the division for the bar is sound: 0.5 of 2 seconds fills a
    // quarter.
    while (Managers::playerManager && curActionCooldown < curActionInterval &&
           !Managers::playerManager->isDead) {
        if (caption >= 0)
            SetProgress(curActionCooldown / curActionInterval);
        // Counts the game time that really passed: waiting for the last frame's length
        // resumes a frame late whenever the next frame is shorter, which stretched the pause.
        co_await NextFrame();
        curActionCooldown += Time::deltaTime();
    }
    if (caption >= 0) {
        ShowProgress(false);
        EndActionPoses();
    }
    // Fetched only after the wait, because the manager may have gone in the meantime.
    PlayerManager* pm = Managers::playerManager.get();
    if (type == PauseType::TAKE_WIFE && pm) {
        if (pm->wifeObjs)
            GameObject::Destroy(pm->wifeObjs.get());
        // Cleared before entering the hollow, since EnterHouseButton refreshes the buttons and
        // would otherwise still count the destroyed spouse as within reach.
        curFamilyObj.Reset();
        haveFamilyObj = false;
        EnterHouseButton();
    }
    // Last of all, so that CanAct refuses other actions until the move into the hollow is done.
    if (pm)
        pm->actionPause = false;
}

}  // namespace ho
