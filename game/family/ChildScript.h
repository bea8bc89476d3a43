#pragma once
// The child's figure in the summer forest ("Squirrel_Child"): a small squirrel that sits in
// the family hollow's nest, is called out to follow the squirrel, rides on its back where
// it cannot walk, wanders near it while it stands still, bites what the squirrel bites,
// eats the food it is offered and drinks at water.
//
// A state machine whose state the child manager keeps (ChildManager::state): ChangeState
// is the only way in, and it sets the state first and then starts the state's routine,
// kept in currentCor and stopped by the next change. Each routine re-checks after every
// wait that no change has happened since it began. The shrink-and-regrow of a jump onto
// or off the back (Disappearing), the facing during a fight and the growth run beside the
// state's routine and end by their own tests.
//
// The figure walks with its navigation agent. "Walkable near a point" means the nearest
// point of the navigation mesh within 4 units, which may not exist. Following, the spot
// next to the squirrel must also be reachable from where the child stands, without a long
// detour, or the child rides instead: a child that cannot cross the water the squirrel
// swims over would be left on the bank, or sent round to a ford far away.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"
#include "game/family/ChildState.h"

namespace ho {

class AIScript;
class Animator;
class ChildManager;
class ItemScript;
class MeshRenderer;
class NavMeshAgent;
class PlayerScript;

class ChildScript final : public Component {
    HO_COMPONENT(ChildScript)
public:
    Handle<NavMeshAgent> _navAgent;
    Handle<Animator> _animator;          // "speed", "eat", "drink", "backSitting", trigger "Attack"
    Handle<MeshRenderer> _mesh;          // the body's first part: the child shows while it is drawn
    NavMeshPath tempPath;                // the last path asked for
    RoutineHandle currentCor;            // the routine of the current state
    Handle<GameObject> nestPosObj;       // where the child sits in a nest (the hollow's "ChildNestPos")
    Handle<GameObject> backPosObj;       // the seat on the squirrel's back ("ChildSeat")
    float idleSpeed = 2.0f;              // units per second while wandering
    float followSpeed = 8.0f;            // units per second while following, fetching or attacking
    Handle<AIScript> curPlayerTarget;    // the animal to bite
    float aggressionOffInterval = 4.0f;  // seconds after the squirrel's last bite the fight ends
    float aggressionCooldown = 0.0f;     // seconds since the squirrel's last bite
    float attackInterval = 1.5f;         // seconds between two bites
    float attackCooldown = 0.0f;         // seconds since the last bite; kept between fights
    float attackRange = 3.0f;            // stopping distance while attacking
    bool disappearingEnabled = false;    // a shrink-and-regrow runs
    Handle<ItemScript> item;             // declared; nothing reads it
    Handle<ItemScript> curFood;          // the food to fetch: chosen by the squirrel's button refresh

    void Reflect(Reflector& r) override;
    // Binds the figure's parts: the child manager orders it about before it starts.
    void Awake() override;
    // The squirrel beside a stage-1 child in the family hollow with food in its mouth is
    // offered to feed it; standing in water, a thirsty child out with the squirrel is
    // offered a drink.
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The one entry for every state change; `arg` is declared and ignored.
    void ChangeState(ChildState newState, int arg = 0);
    // The squirrel bit `animal`: a following or wandering child joins the fight, and every
    // bite keeps it fighting.
    void PlayerAttack(AIScript& animal);
    // Grows the figure toward the child manager's curScale, a step every 0.2 s; run by the
    // child manager (a state change must not stop it), it ends once the figure is gone.
    Routine Grow();

    // Whether the body is drawn.
    bool BodyShown() const;

private:
    // The state routines (DISABLED and SUMMON are single steps).
    Routine Following();
    Routine Idle();
    Routine BackSitting();
    Routine NestSitting();
    Routine Attack();
    Routine Eating(ChildState previous);
    Routine Drink();
    void Disabled(bool activate);
    void Spawning(ChildState successState, ChildState failState);
    // Beside the state routine.
    Routine Disappearing(ChildState nextState);
    Routine TargetLook();
    Routine Chewing(Handle<ItemScript> food, ChildState previous, uint64_t transition);

    bool Owns(uint64_t transition) const { return transitions_ == transition; }
    ChildState State() const;
    // The point 2 units to the squirrel's left and 4 ahead of it.
    std::optional<Vector3> TargetNextToPlayer() const;
    // The walkable point nearest the target next to the squirrel, or none.
    std::optional<Vector3> WalkableNextToPlayer() const;
    // The same, when the child can walk there from where it is, about straight: tempPath
    // then leads there.
    std::optional<Vector3> ReachableNextToPlayer();
    // A point 7 units from the squirrel and at least 4 from the child, or none after a few
    // tries (the next step tries again).
    std::optional<Vector3> WanderPoint() const;
    // Computes tempPath from here to `target` and has the agent follow it.
    void RequestPath(Vector3 target);
    // From `from` toward `to` as the agent nears the end of its path.
    float ApproachSpeed(float from, float to) const;
    void SetWalkAnimation();
    void SetSpeed(float speed);
    void SetAgentOn(bool on);
    void SetBodyShown(bool shown);
    void SetAnimatorOn(bool on);
    void SetAnimatorBool(const char* name, bool value);
    void SetUniformScale(float scale);
    void SitOn(GameObject* seat);
    // Off the back (or out of a placement) to where the squirrel lives in the hierarchy.
    void StandBesidePlayer();
    GameObject* NestPosition();
    void HideNeedIcon();
    void ReportMeal(const ItemScript& food);
    // The squirrel lets `food` go: out of its mouth and its reach.
    void TakeFromPlayer(const ItemScript& food);

    std::vector<Handle<MeshRenderer>> body_;  // every part of the figure
    ChildState previousState_ = ChildState::FOLLOWING;
    uint64_t transitions_ = 0;
};

}  // namespace ho
