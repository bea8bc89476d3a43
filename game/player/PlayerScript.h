#pragma once
// The component on the player character ("Squirrel"): what the squirrel does. The vitals
// routine that drains satiety, rest, thirst and, in winter, warmth every 0.1 s of game
// time, and the frost stage of the body; the actions (biting, eating, picking up and
// dropping, entering and leaving a hollow, sleeping, drinking, digging a snow heap, taking
// a spouse, creating a child, taking damage, dying and respawning); the items and spouses
// within reach; which of the HUD's action buttons are usable; and the timed action pause
// that blocks the other actions while one runs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/player/PlayerManager.h"

namespace ho {

class AIScript;
class Animator;
class House;
class ItemScript;
class ParticleSystem;
class SnowHeapScript;
class Transform;

class PlayerScript final : public Component {
    HO_COMPONENT(PlayerScript)
public:
    Handle<Transform> center;          // bites are aimed from here; unset: the squirrel's child "center"
    float attackCooldown = 0.0f;       // seconds since the last bite, counted up to attackInterval
    bool attackButtonPressed = false;  // the HUD's attack button is held
    Vector3 attackBox{1.3f};           // half-size of the bite box
    // Accumulators of the vitals routine, seconds; each advances by a fixed 0.1 per step.
    float hungryIncCooldown = 0.0f;
    float sleepIncCooldown = 0.0f;
    float freezeIncCooldown = 0.0f;
    float drinkWaterCooldown = 0.0f;
    // Effects; unset ones are taken from the squirrel's children of the capitalised name
    // ("LevelParticle", "PoisonParticle", ...).
    Handle<ParticleSystem> levelParticle, poisonParticle, goldCornParticle, questParticle, diggingParticle,
        iceCornParticle;
    Handle<House> curTargetHouse;  // the hollow whose entrance the squirrel stands at
    bool picked = false;           // an item is carried in the mouth
    Handle<ItemScript> pickedItem;
    Handle<GameObject> pickedItemObj;
    Handle<GameObject> curFamilyObj;  // a potential spouse within reach (layer 13)
    bool haveFamilyObj = false;
    RoutineHandle aiBarRoutine;
    std::vector<Handle<GameObject>> items;  // items within reach, in arrival order, no duplicates
    std::vector<Handle<GameObject>> foods;  // those of them that are food
    // Progress and length of the running action pause, seconds.
    float curActionCooldown = 0.0f;
    float curActionInterval = 1.0f;
    RoutineHandle actionPauseCor;
    Handle<Animator> _animator;
    bool childButtonsEnable = true;  // whether the child's buttons may be offered
    Handle<SnowHeapScript> snowHeap;  // the snow heap within reach (set by the heap)

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The HUD's buttons. Eating, biting, picking, drinking, digging and taking a spouse
    // need the ground under the feet and no action pause; sleeping and leaving a hollow
    // only the latter; entering a hollow needs nothing. A bite (PlayerAttack.cpp) hurts the
    // first animal in the box ahead of the squirrel and shows it on the HUD's enemy bar.
    void AttackButton();
    // An animal that bites the squirrel shows on the enemy bar unless the bar already
    // shows a fight.
    void ShowEnemyBarIfHidden(AIScript& attacker);
    void EatButton();
    void PickButton();
    void EnterHouseButton();
    // Enters the hollow of `houseId` as if standing at its entrance (console scripts).
    void EnterHouseById(int houseId);
    void ExitHouseButton();
    // Falls asleep where the squirrel is (rest rises by the place's amount).
    void SleepButton();
    void DrinkingButton();
    // Digs away the snow heap within reach, which warms the squirrel in winter.
    void SnowHeapButton();
    void FamilyCreateButton();
    // In the family hollow holding at least foodForChild of its capacity, with no child
    // yet: the hollow pays that share of its capacity and the child's first stage begins.
    void ChildCreateButton();

    // Lowers health by `amount` (a negative amount heals), within 0..maxHealth; at 0 the
    // squirrel dies and lies asleep until it respawns. `animate` asks for the hurt animation.
    void Damage(int amount, bool animate);
    // Back on its feet (in its hollow, if it has one) with half health, a third of satiety
    // and at least 100 rest.
    void Respawn();
    // Where a respawn puts the squirrel: into its hollow, or else to the start.
    void ReturnHome();
    // Starts an action pause of `pause` (an ActionPauseType value, milliseconds),
    // replacing a running one.
    void StartPause(int pause);
    // Which of the HUD's action buttons are usable now.
    void UpdateButtons();
    // `item` leaves the mouth, if it is the one carried, and the reach (the child ate it).
    void LetGoOf(const ItemScript& item);

    // Works out the frost stage from the warmth; true when it changed (never outside winter).
    bool CheckFreezeTextureIndex();
    // Puts the frost stage's overlays on the body and the wings.
    void UpdateFreezeTexture();

private:
    Routine BodyState();
    // The enemy bar follows `target` until the fight is over.
    void ShowEnemyBar(AIScript& target);
    Routine AIBarState();
    static bool EnemyBarShown();
    Routine ActionPause(PlayerManager::ActionPauseType type);
    void VitalsStep(PlayerManager& pm);
    bool OnGround() const;
    // The common guard of the actions: on the ground and no action pause.
    bool CanAct() const;
    static bool InWinterScene();
    void SetAnimatorBool(const char* name, bool value);
    void SetAnimatorTrigger(const char* name);
    // Stops the locomotion poses ("horIdle", "move", "horMove", "fly").
    void StopMovingPoses();
    void EndActionPoses();
    void PlayEffect(const Handle<ParticleSystem>& effect, bool play);
    void BindEffects();
    void ClearCarried();
    // Outside a hollow, with food to offer: the child out with the squirrel is offered the
    // first food within reach that is not carried.
    void OfferFoodToChild(bool foodToOffer, const ItemScript* carried);
    void Forget(const GameObject* object);
    void MoveTo(const GameObject& point);

    // Reach bookkeeping: the reach volume and the body both report what they touch, so an
    // object leaves the reach only when a step passes in which neither still touches it.
    std::vector<Handle<GameObject>> leaving_;
    std::vector<Handle<GameObject>> touched_;
};

}  // namespace ho
