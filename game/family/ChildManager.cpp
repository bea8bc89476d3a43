/*
 * Keeps the child's growth (stage, progress, scale) across scenes and passes the player's commands
 * on to the child's figure. LoadData restores the growth first; after that each play scene's load
 * finds the figure, its needs script and the HUD parts again, because those belong to the scene.
 * AddStageProgress drives the growth and calls StageUp when a threshold is reached. The figure is
 * looked up in the summer scene only, so elsewhere the handle is empty and state changes and
 * attacks are ignored.
 */
#include "game/family/ChildManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvent.h"
#include "game/core/Managers.h"
#include "game/core/Messenger.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"
#include "game/family/ChildNeedsScript.h"
#include "game/family/ChildScript.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/Achievements.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"

namespace ho {
namespace {

constexpr int GROWN_UP = 3;  // the stage at which the child leaves

// Summer is the first entry of seasonScenes. Without a season manager no scene counts as summer,
// and Load then takes the branch without a figure.
bool IsSummerScene(std::string_view name) {
    return Managers::seasonManager && name == Managers::seasonManager->seasonScenes[0];
}

// The child is out with the player in these states: calling it again does nothing, and
// sending it away is possible.
bool IsOut(ChildState state) {
    return state == ChildState::FOLLOWING || state == ChildState::BACK_SITTING || state == ChildState::IDLE ||
           state == ChildState::ATTACK;
}

void SetButtonShown(const Handle<Button>& button, bool shown) {
    if (button)
        button->gameObject().SetActive(shown);
}

void RefreshPlayerButtons() {
    if (Managers::playerManager && Managers::playerManager->playerScript)
        Managers::playerManager->playerScript->UpdateButtons();
}

}  // namespace

void ChildManager::Reflect(Reflector& r) {
    r.Field("haveData", haveData);
    r.Field("dataLoadComplete", dataLoadComplete);
    r.Field("child", child);
    r.Field("childHouseObj", childHouseObj);
    r.Field("childStage", childStage);
    r.Field("curStageProgressValue", curStageProgressValue);
    r.Field("neededStageProgressValue", neededStageProgressValue);
    r.Field("childNeedMultiplier", childNeedMultiplier);
    r.Field("progressForNeeds", progressForNeeds);
    r.Field("startStageScale", startStageScale);
    r.Field("curScale", curScale);
    r.Field("childPickScale", childPickScale);
    r.Field("childBackSittingScale", childBackSittingScale);
    r.Field("childAttackPower", childAttackPower);
    r.Field("slotToPick", slotToPick);
    r.Field("state", state);
    r.Field("needsScript", needsScript);
    r.Method("AddStageProgress", this, &ChildManager::AddStageProgress);
    r.Method("ChildEatButton", this, &ChildManager::ChildEatButton);
    r.Method("ChildSpecialButton", this, &ChildManager::ChildSpecialButton);
    r.Method("ChildDrinkButton", this, &ChildManager::ChildDrinkButton);
    r.Method("ChildCallButton", this, &ChildManager::ChildCallButton);
    r.Method("ChildUncallButton", this, &ChildManager::ChildUncallButton);
}

void ChildManager::Awake() {
    // Kept as pairs so that OnDestroy removes exactly what was added here. The event table matches
    // handlers by object and method.
    buttonListeners_ = {
        {GameEvent::CHILD_EAT_BUTTON, MessengerHandler<void()>::Of(this, &ChildManager::ChildEatButton)},
        {GameEvent::CHILD_SPECIAL_BUTTON,
         MessengerHandler<void()>::Of(this, &ChildManager::ChildSpecialButton)},
        {GameEvent::CHILD_CALL_BUTTON, MessengerHandler<void()>::Of(this, &ChildManager::ChildCallButton)},
        {GameEvent::CHILD_UNCALL_BUTTON,
         MessengerHandler<void()>::Of(this, &ChildManager::ChildUncallButton)},
    };
    for (const auto& [event, handler] : buttonListeners_)
        Messenger<>::AddListener(event, handler);
}

// The handlers hold a plain pointer to this manager, so one left in the table would be called on a
// destroyed object at the next button press.
void ChildManager::OnDestroy() {
    for (const auto& [event, handler] : buttonListeners_)
        Messenger<>::RemoveListener(event, handler);
    buttonListeners_.clear();
}

void ChildManager::Init() {
    SceneManager::SubscribeSceneLoaded([this](Scene& scene, LoadSceneMode mode) { Load(scene, mode); });
}

// ---- the managers save ------------------------------------------------------------------

// A record's numbers that are not numbers at all would stop the growth for good (a
// comparison with NaN never passes): they count as none. A stage out of range waits for
// the next scene load, which starts it afresh.
void ChildManager::LoadData(std::optional<SaveDataClass> data) {
    // With no record the fields keep their starting values and haveData is not set.
    loadedData = std::move(data);
    if (!loadedData)
        return;
    childStage = loadedData->childStage;
    curStageProgressValue = loadedData->curStageProgressValue;
    curScale = loadedData->curScale;
    // One bad number resets both, while the stage is kept. Load works out the scale again from
    // stage and progress in the summer scene.
    if (!std::isfinite(curStageProgressValue) || !std::isfinite(curScale)) {
        Log::Warn("The saved child's progress {} or scale {} is no number; both start again from 0",
                  curStageProgressValue, curScale);
        curStageProgressValue = 0.0f;
        curScale = 0.0f;
    }
    haveData = true;
}

ChildManager::SaveDataClass ChildManager::SaveData() const {
    // Values go in by position: the scale comes before the progress, the reverse of the order in
    // which LoadData reads them.
    return {childStage, curScale, curStageProgressValue};
}

// ---- scene load -------------------------------------------------------------------------

void ChildManager::Load(Scene& scene, LoadSceneMode) {
    const std::string& name = scene.name();
    // Neither of these scenes is played in, so the child's fields and the HUD stay as they are.
    if (name == scenes::kMenu || name == scenes::kPreload)
        return;
    // The saved stage is checked here, not in LoadData. The valid stages are 0 (no child) to 2;
    // reaching 3 means the child has left, so a saved 3 becomes 0.
    if (childStage > 2 || childStage < 0) {
        Log::Warn("The child's stage {} is none of the stages; there is no child", childStage);
        childStage = 0;
    }
    if (IsSummerScene(name)) {
        // Set directly because ChangeState below does nothing when no figure is found; the state
        // would otherwise keep its value from an earlier scene.
        state = ChildState::FOLLOWING;
        GameObject* figure = GameObject::Find("Squirrel_Child");
        child = figure ? figure->GetComponent<ChildScript>() : nullptr;
        if (childStage > 0 && child) {
            // The scale comes from stage and progress, not from the saved scale. It never falls
            // below the first stage's start scale, which must itself be at most 1 for the clamp to
            // be valid.
            curScale = std::clamp(StageScale(), StartScale(1), 1.0f);
            child->transform().SetLocalScale(Vector3(curScale));
        }
        needsScript = figure ? figure->GetComponent<ChildNeedsScript>() : nullptr;
        const PlayerManager* pm = Managers::playerManager.get();
        // True only when the player is in a known house that is not the family's. With no house
        // set, the child counts as being at home.
        const bool elsewhere = pm && pm->house && pm->house->houseId != pm->familyHouseId;
        // At stage 0 there is no child yet, so the figure is disabled just as it is away from the
        // family house.
        ChangeState(childStage == 0 || elsewhere ? ChildState::DISABLED : ChildState::NEST_SITTING);
        slotToPick = GameObject::Find("ChildSlotToPick");
    } else {
        // Dropping the handles makes ChildExists false and turns commands to the child into no-ops
        // until the summer scene loads again.
        child.Reset();
        needsScript.Reset();
        childHouseObj = GameObject::Find("House_Family_Child");
    }
    // Runs after the stage has been checked, because the bars are filled from the fraction of the
    // current stage.
    BindHud();
}

// The billboard objects belong to the scene while the HUD is fetched from the window manager, so
// the HUD's references are set anew at each play scene's load. An object that is not found leaves
// an empty reference.
void ChildManager::BindHud() {
    WindowGame* hud = WindowManager::Hud();
    if (!hud)
        return;
    GameObject* progress = GameObject::Find("ChildProgressBillboard");
    GameObject* icon = GameObject::Find("ChildIconBillboard");
    GameObject* fill = GameObject::Find("ChildProgressImage");
    GameObject* trailing = GameObject::Find("ChildProgressImageAnim");
    hud->childBarInside.MainBarObject = progress;
    hud->childBarInside.mainFillImage = fill ? fill->GetComponent<Image>() : nullptr;
    hud->childBarInside.animFillImage = trailing ? trailing->GetComponent<Image>() : nullptr;
    if (hud->childBarInside.animFillImage)
        hud->childBarInside.animFillImage->SetEnabled(false);
    hud->childIconBillboard = icon;
    hud->childIconImage = icon ? icon->GetComponentInChildren<Image>(true) : nullptr;
    const float fraction = StageFraction();
    // Both bars jump to the restored progress without an animation, as nothing has been gained
    // yet.
    hud->childBarInside.SetValueInstant(fraction);
    hud->childBarOutside.SetValueInstant(fraction);
    // Must follow the assignments above, because it hides the icon and the in-nest bar through
    // those references.
    HideChildControls();
    // Hiding passes over an in-nest bar that is not bound: a play scene without one is told
    // of here, where the scene's bar is looked up.
    if (!progress)
        hud->childBarInside.IsEnable(false);
}

void ChildManager::HideChildControls() {
    HideChildBarsAndButtons();
    if (WindowGame* hud = WindowManager::Hud(); hud && hud->childIconImage)
        hud->childIconImage->SetEnabled(false);
}

void ChildManager::HideChildBarsAndButtons() {
    WindowGame* hud = WindowManager::Hud();
    if (!hud)
        return;
    // The in-nest bar is the play scene's own: until the scene's load has bound it (an old
    // player record is read before that, in the menu and at each play scene's load) there is
    // none to hide, and binding it hides it.
    if (hud->childBarInside.MainBarObject)
        hud->childBarInside.IsEnable(false);
    hud->childBarOutside.IsEnable(false);
    if (hud->childIconBillboard)
        hud->childIconBillboard->SetActive(false);
    SetButtonShown(hud->childCallButton, false);
    SetButtonShown(hud->childUncallButton, false);
    SetButtonShown(hud->childEatButton, false);
    if (Managers::windowManager)
        Managers::windowManager->HideChildSpecialButton();
}

// ---- growth -----------------------------------------------------------------------------

float ChildManager::Needed(int stage) const {
    // A stage outside the list needs 0, which StageFraction treats as no threshold and
    // AddStageProgress as one already reached.
    return stage >= 0 && static_cast<size_t>(stage) < neededStageProgressValue.size()
               ? neededStageProgressValue[static_cast<size_t>(stage)]
               : 0.0f;
}

float ChildManager::StartScale(int stage) const {
    if (startStageScale.empty())
        return 0.0f;
    // The index is held inside the list, so StageScale can ask for the stage after the last one.
    // With three entries, stage 3 reads entry 2, and the scale stops growing there.
    return startStageScale[static_cast<size_t>(
        std::clamp(stage, 0, static_cast<int>(startStageScale.size()) - 1))];
}

// Stage 0 has no threshold: there the fraction is 0, not 0 / 0.
float ChildManager::StageFraction() const {
    const float needed = Needed(childStage);
    return needed > 0.0f ? curStageProgressValue / needed : 0.0f;
}

// Blends evenly from this stage's start scale to the next one's. For example, with start scales
// 0.4 and 0.6 and progress 5 of 20, t is 0.25 and the scale is 0.45. Clamping t keeps surplus
// progress from overshooting the next start scale.
float ChildManager::StageScale() const {
    const float t = std::clamp(StageFraction(), 0.0f, 1.0f);
    const float from = StartScale(childStage), to = StartScale(childStage + 1);
    return from + (to - from) * t;
}

// Adds progress and raises the stage by at most one per call, carrying the surplus over. With a
// threshold of 10, progress 8 plus 5 gives 13, so the stage goes up and 3 remains. A surplus that
// also covers the next threshold waits for the next call.
void ChildManager::AddStageProgress(float progress, bool needSatisfied) {
    WindowGame* hud = WindowManager::Hud();
    if (hud) {
        // The bars animate from the fraction before the addition.
        hud->childBarInside.SetValueInstant(StageFraction());
        hud->childBarOutside.SetValueInstant(StageFraction());
    }
    curStageProgressValue += progress;
    if (curStageProgressValue >= Needed(childStage)) {
        // The subtraction uses the old stage's threshold, so it has to come before the stage is
        // raised.
        curStageProgressValue -= Needed(childStage);
        childStage += 1;
        StageUp();
    }
    // Computed after StageUp, so it uses the new stage's range. After a release the stage and
    // progress are 0, and this gives the stage 0 start scale.
    curScale = StageScale();
    if (hud)
        hud->ChildBarUpdate(needSatisfied);
    // A routine of this manager, so the figure's own state changes do not stop it; one
    // started by an earlier call keeps running beside it.
    if (child)
        StartRoutine(child->Grow());
    // After a release this logs stage 0, not the stage that was reached.
    Log::Info("child stage : {}", childStage);
    Log::Info("progress : {} / {}", curStageProgressValue, Needed(childStage));
}

// A child that grows up is released first, so the stage is 0 again before the other
// cases are looked at.
void ChildManager::StageUp() {
    WindowGame* hud = WindowManager::Hud();
    if (childStage >= GROWN_UP) {
        Achievements::Send(AchievementsEvent::CHILD_GROW);
        // The figure is told to leave while childStage still holds the grown-up value; the stage
        // and progress are cleared after that call.
        ChangeState(ChildState::RELEASE);
        childStage = 0;
        curStageProgressValue = 0.0f;
        if (needsScript)
            needsScript->curNeed = ChildNeed::NONE;
        if (hud)
            hud->ChildRelease();
    }
    // The first stage is where the child appears, so the figure gets its scale at once, at least
    // the stage's start scale.
    if (childStage == 1) {
        curScale = std::max(StageScale(), StartScale(1));
        if (child)
            child->transform().SetLocalScale(Vector3(curScale));
    } else if (childStage == 2 && hud) {
        // The caller set the bars to the old stage's fraction just before. Here they move to the
        // surplus in the new stage, trailing fill included, so they do not animate down from the
        // old value.
        const float fraction = StageFraction();
        hud->childBarInside.SetValueInstant(fraction);
        if (hud->childBarInside.animFillImage)
            hud->childBarInside.animFillImage->fillAmount = fraction;
        hud->childBarOutside.SetValueInstant(fraction);
    }
}

bool ChildManager::ChildExists() const {
    // A figure alone is not enough: at stage 0 it can be in the scene, disabled.
    return child && childStage > 0;
}

// Without a figure the request is dropped, and the manager's own state field is not touched here.
void ChildManager::ChangeState(ChildState newState) {
    if (child)
        child->ChangeState(newState);
}

void ChildManager::PlayerAttack(AIScript& animal) {
    if (child)
        child->PlayerAttack(animal);
}

// ---- the HUD's child buttons ------------------------------------------------------------

void ChildManager::ChildEatButton() {
    ChangeState(ChildState::EAT);
}

void ChildManager::ChildSpecialButton() {
    // The special button acts on what it currently shows; in a state other than CHILD_DRINK a
    // press does nothing.
    if (Managers::windowManager && Managers::windowManager->childSpecialButtonState ==
                                       WindowManager::ChildSpecialButtonState::CHILD_DRINK)
        ChangeState(ChildState::DRINK);
}

// Does not look at the special button's state. ChildScript::Drink checks for thirst itself and
// returns to FOLLOWING when there is none.
void ChildManager::ChildDrinkButton() {
    ChangeState(ChildState::DRINK);
}

void ChildManager::ChildCallButton() {
    const PlayerManager* pm = Managers::playerManager.get();
    // Calling needs a child of stage 2, a player who is outdoors and a child that is not out
    // already. A refused call makes no sound and leaves the buttons alone.
    if (childStage < 2 || !pm || pm->insideHouse || IsOut(state))
        return;
    if (Managers::soundManager)
        Managers::soundManager->PlayAudioClip(static_cast<int>(SoundIndex::CHILD_CALL));
    ChangeState(ChildState::SUMMON);
    // Comes after the state change, so the buttons are worked out from the new state.
    RefreshPlayerButtons();
}

void ChildManager::ChildUncallButton() {
    // Needs a child that is out, the opposite of calling. It uses the same RELEASE state as
    // growing up, but stage and progress are kept, so the child can be called again.
    if (childStage < 2 || !IsOut(state))
        return;
    ChangeState(ChildState::RELEASE);
    RefreshPlayerButtons();
}

}  // namespace ho
