#pragma once
// The child's growth, for the whole run: its stage (0 none, 1 small and fed in the nest,
// 2 older and out with the player; reaching 3 it grows up and leaves, back to 0), the
// progress within the stage and the figure's target size. After every scene load it
// binds the child of the scene and resets the HUD's child controls; it turns the HUD's
// child buttons (through the messenger) into orders for the child, and hands its three
// persistent values to the managers save.
//
// The child is created in the family hollow with AddStageProgress(1, false); from then on
// progress comes from the child's needs. At most one stage is gained per call: a
// remainder beyond the next threshold waits for the next call.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "game/core/MessengerHandler.h"
#include "game/family/ChildNeed.h"
#include "game/family/ChildState.h"
#include "game/save/ChildManagerSaveData.h"

namespace ho {

class AIScript;
class ChildNeedsScript;
class ChildScript;

class ChildManager final : public Component {
    HO_COMPONENT(ChildManager)
public:
    using SaveDataClass = ChildManagerSaveData;

    bool haveData = false;                    // a save record was applied
    bool dataLoadComplete = false;            // declared; nothing reads it
    std::optional<SaveDataClass> loadedData;  // the record the save manager handed over
    Handle<ChildScript> child;                // the summer scene's child figure, or none
    Handle<GameObject> childHouseObj;         // the winter scene's child in the family hollow
    int childStage = 0;                       // 0..2 between calls
    float curStageProgressValue = 0.0f;       // progress within the stage
    std::vector<float> neededStageProgressValue{0.0f, 100.0f, 200.0f, 300.0f};  // to leave each stage
    float childNeedMultiplier = 3.0f;  // on the progress of a need that was the shown one
    // Base progress of each need kind, by ChildNeed value; tuned with the needs.
    std::vector<float> progressForNeeds = std::vector<float>(CHILD_NEED_KINDS, 0.0f);
    std::vector<float> startStageScale{0.0f, 0.3f, 0.5f, 0.8f};  // the figure's scale as each stage begins
    float curScale = 0.0f;                                       // the figure's target scale
    float childPickScale = 0.7f;               // uniform scale of a food item the child holds
    float childBackSittingScale = 0.5f;        // the figure's scale while it rides on the player's back
    float childAttackPower = 20.0f;            // one bite's damage before scaling by the figure's size
    Handle<GameObject> slotToPick;             // the child's mouth slot ("ChildSlotToPick")
    ChildState state = ChildState::FOLLOWING;  // the figure's state
    Handle<ChildNeedsScript> needsScript;      // the needs of the child figure

    void Reflect(Reflector& r) override;
    // The HUD's child buttons reach the manager through the messenger for the whole run.
    void Awake() override;
    void OnDestroy() override;

    // Follows scene loads (called once, by the registry).
    void Init();
    // The record from the managers save, or none (no child).
    void LoadData(std::optional<SaveDataClass> data);
    SaveDataClass SaveData() const;
    // Nothing in "Menu" and "Preload"; in a play scene binds the child and resets the HUD's
    // child controls (the child's needs show the right ones again).
    void Load(Scene& scene, LoadSceneMode mode);

    // Grows the child by `progress`; `needSatisfied` says it was the need the child showed.
    void AddStageProgress(float progress, bool needSatisfied);
    // The consequences of the stage AddStageProgress has just raised.
    void StageUp();
    // The progress within the stage as a fraction of the stage's threshold (0 without one).
    float StageFraction() const;
    // The figure's target scale for the current stage and progress.
    float StageScale() const;

    // Whether there is a child (stage 1 or 2) with a figure to drive.
    bool ChildExists() const;
    // Orders the child's figure into `newState`; without a figure nothing changes.
    void ChangeState(ChildState newState);
    // The squirrel bit `animal`: the child's figure joins the fight.
    void PlayerAttack(AIScript& animal);

    // The HUD's child buttons.
    void ChildEatButton();
    void ChildSpecialButton();
    // Not bound to any event: for a control of its own.
    void ChildDrinkButton();
    void ChildCallButton();
    void ChildUncallButton();

    // Both child bars off, the need icon and its billboard hidden, the call, uncall, feed
    // and child special buttons hidden.
    void HideChildControls();
    // The same but for the need icon's picture, which the child's needs keep.
    static void HideChildBarsAndButtons();

private:
    void BindHud();
    float Needed(int stage) const;
    float StartScale(int stage) const;

    std::vector<std::pair<const char*, std::shared_ptr<const MessengerHandler<void()>>>> buttonListeners_;
};

}  // namespace ho
