#pragma once
// One of the forest's animals (mouse, snake, squirrel, wolf, badger): it patrols its way
// points at walking speed, vanishes while the player is far away and comes back where it
// vanished, may notice the player and chase and bite it, fights back when hurt, gives up
// when the player escapes, and dies, sinks into the ground and comes back later at one of
// its way points. Only the player is ever its target. Its decisions freeze while the
// player sleeps (or lies dead).
//
// A state machine of timed routines: `Enter` sets the state and starts that state's
// routine; each routine re-checks after every wait that no transition has happened since
// it began, and ends when one has. Beside the state's routine run the path watcher
// (always) and, while attacking, the facing routine. Every loop starts with a sleep hold:
// while the player sleeps it waits frame by frame and does nothing else.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"
#include "game/animals/AIid.h"
#include "game/animals/IDamageable.h"

namespace ho {

class Animator;
class BoxCollider;
class MeshRenderer;
class NavMeshAgent;

class AIScript final : public Component, public IDamageable {
    HO_COMPONENT(AIScript)
public:
    enum class AIState : int32_t {
        WALKING = 0,   // patrolling the way points at walkSpeed
        PURSUIT = 1,   // chasing the player at pursuitSpeed
        ATTACK = 2,    // standing in reach, facing and biting the player
        DIE = 3,       // lying dead, then sinking into the ground
        SPAWNING = 4,  // growing from scale 0 to 1
        DISABLED = 5,  // hidden (no figure, animator, agent or collider), waiting to spawn
    };

    Handle<NavMeshAgent> _navAgent;
    Handle<Animator> _animator;
    Handle<MeshRenderer> _mesh;     // the figure's first renderer; the figure shows while it is on
    Handle<BoxCollider> _collider;  // the bite finds the animal by it; off while hidden or dead
    NavMeshPath tempPath;           // the last path asked for
    std::vector<std::string> attackAnimations;  // one drawn per bite; none: "Attack"
    AIState state = AIState::DISABLED;
    bool walkingPaused = false;             // resting at a stop-here way point
    float spawnRadius = 150.0f;             // appears within, vanishes beyond this distance to the player
    float aggressionOnRange = 25.0f;        // an aggressive animal notices the player within this
    float aggressionOffRange = 45.0f;       // a chase ends when the player is this far from where it began
    float aggressionOffInterval = 5.0f;     // seconds a chasing animal may stand before it gives up
    float aggressionOnInterval = 12.0f;     // seconds of calm after a chase before it notices again
    float aggressionCooldown = 0.0f;        // counter of the two intervals above, seconds
    bool aggressive = false;                // attacks the player on sight
    bool aggressionEnable = false;          // in a fight; the HUD's enemy bar closes when it clears
    bool aggressionPause = false;           // calming after a chase: does not notice the player
    float repathCooldown = 0.0f;            // seconds rested at a stop-here way point
    float repathPause = 8.0f;               // seconds to rest there
    Handle<GameObject> wayPointsParentObj;  // its children are the way points
    bool destroyWayPointsObj = true;        // destroy that parent once read
    std::vector<Vector3> wayPoints;         // snapped to the navigation mesh
    std::vector<bool> wayPointsStatus;      // per way point: its stopHere
    int curWayPoint = 0;                    // the way point it heads for next
    bool isReturningWay = false;            // walking the way points backwards
    float attackInterval = 3.0f;            // seconds at least between two bites
    float attackCooldown = 0.0f;            // seconds since the last bite, counted up to attackInterval
    float attackRange = 3.0f;               // bites the player within this distance
    int maxHealth = 100;
    int curHealth = 100;
    int attackDamage = 5;  // per bite
    float walkSpeed = 3.0f;
    float pursuitSpeed = 6.0f;
    float offset = 0.0f;            // seconds in [0, 0.1), drawn at start, added to every wait
    float respawnInterval = 15.0f;  // seconds hidden after death before it may come back
    Vector3 spawnCenter{0.0f};      // where it stood at start
    bool isPosSaved = false;        // posSaved holds where a chase began or where it vanished
    Vector3 posSaved{0.0f};
    float dieInterval = 3.0f;  // seconds the body lies before it sinks
    ho::AIid AIid = ho::AIid::SQUIRREL;
    int expGain = 15;  // experience for the kill

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;

    // Hurt by `amount`: an animal fights back when hurt, aggressive or not, whatever the
    // player wears. At 0 health it dies. A hidden or dead animal is not there to be hurt.
    void Damage(int amount) override;

private:
    Routine Disabled(float pause);
    Routine Spawning(Vector3 posToSpawn);
    Routine Walking();
    Routine Pursuit();
    Routine Attack();
    Routine PlayerLook();
    Routine Die();
    Routine CheckPath();

    void Enter(AIState next, Routine routine);
    bool Owns(uint64_t transition) const { return transitions_ == transition; }
    void GiveUp();
    void StartPursuit();
    void CountAttackCooldown(float tick);
    void Bite();
    void Death();
    void ReportKillToChild() const;

    bool PlayerSleeping() const;
    std::optional<Vector3> PlayerPosition() const;
    float DistanceToPlayer(Vector3 from) const;
    // Computes a path from here to `target` into tempPath and has the agent follow it; false
    // (and no path) when there is none.
    bool RequestPath(Vector3 target);
    // Toward the ground under the player when the player is off the mesh (on a tree).
    void RequestPathBelowPlayer();
    void LoadWayPoints();
    void SetPoses(bool move, bool idle, bool pursuit);
    void SetBodyOn(bool on);
    bool MeshShown() const;
    void SetMeshShown(bool shown);
    void SetUniformScale(float scale);
    void PlaySound(int clipIndex) const;

    std::vector<Handle<MeshRenderer>> renderers_;  // every part of the figure
    float figureScale_ = 1.0f;                     // the figure's own size at scale 1
    // What the animator was last given, so that unchanged values are not written again.
    int posesShown_ = -1;  // bits: move 1, idle 2, pursuit 4
    float speedShown_ = -1.0f;
    uint64_t transitions_ = 0;
};

}  // namespace ho
