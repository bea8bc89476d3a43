/*
 * Drives one animal as a chain of timed coroutines, handing control on through Enter, which
 * changes the state, raises a counter and starts the next routine. Distance to the player moves it
 * between hidden, walking, chasing and attacking, while Damage can break in from outside and force
 * a chase or a death. CheckPath runs beside these and turns the agent's path into poses; Pursuit
 * reads the idle pose back to learn that it is stuck. posSaved is shared: the centre of the leash
 * during a chase, and the place of return after vanishing.
 */
#include "game/animals/AIScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/animals/WayPoint.h"
#include "game/core/Managers.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"
#include "game/family/ChildManager.h"
#include "game/family/ChildNeedsScript.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestSpawner.h"
#include "game/services/Achievements.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"

namespace ho {
namespace {

constexpr float MAX_OFFSET = 0.1f;        // seconds: the jitter is drawn below this
constexpr float SNAP_DISTANCE = 1.0f;     // units a point may lie off the mesh and still be snapped
constexpr float SCALE_STEP = 0.05f;       // of a shrink or growth step
constexpr double SCALE_STEP_WAIT = 0.01;  // seconds per step
constexpr float WALK_TICK = 1.0f;         // seconds between walking and hidden ticks (plus offset)
constexpr float FIGHT_TICK = 0.1f;        // seconds between pursuit and attack ticks (plus offset)
constexpr float WATCHER_ARRIVAL = 0.1f;   // units past the stopping distance the path watcher counts as there
constexpr float PATROL_ARRIVAL = 0.5f;    // the same for the patrol
constexpr float SPEED_POSE_UNIT = 3.0f;   // agent speed that poses as "speed" 1
constexpr float PURSUIT_STOP_SHORT = 0.5f;  // a chaser stops this much inside its reach
constexpr float WALK_STOPPING = 0.1f;
constexpr int SINK_STEPS = 40;
constexpr float SINK_STEP = 0.05f;  // units down per step: 2 in all
constexpr double SINK_STEP_WAIT = 0.01;
// Gives the manager only when its playerScript is bound too, so callers need one null test before
// using either.
PlayerManager* Player() {
    PlayerManager* pm = Managers::playerManager.get();
    return pm && pm->playerScript ? pm : nullptr;
}

}  // namespace

// The bookkeeping (transitions_, renderers_, figureScale_ and the last shown values) is not
// registered, and tempPath is exposed through a getter as its corners alone.
void AIScript::Reflect(Reflector& r) {
    r.Field("_navAgent", _navAgent);
    r.Field("_animator", _animator);
    r.Field("_mesh", _mesh);
    r.Field("_collider", _collider);
    r.Property<std::vector<Vector3>>("tempPath", [this] { return tempPath.corners; });
    r.Field("attackAnimations", attackAnimations);
    r.Field("state", state);
    r.Field("walkingPaused", walkingPaused);
    r.Field("spawnRadius", spawnRadius);
    r.Field("aggressionOnRange", aggressionOnRange);
    r.Field("aggressionOffRange", aggressionOffRange);
    r.Field("aggressionOffInterval", aggressionOffInterval);
    r.Field("aggressionOnInterval", aggressionOnInterval);
    r.Field("aggressionCooldown", aggressionCooldown);
    r.Field("aggressive", aggressive);
    r.Field("aggressionEnable", aggressionEnable);
    r.Field("aggressionPause", aggressionPause);
    r.Field("repathCooldown", repathCooldown);
    r.Field("repathPause", repathPause);
    r.Field("wayPointsParentObj", wayPointsParentObj);
    r.Field("destroyWayPointsObj", destroyWayPointsObj);
    r.Field("wayPoints", wayPoints);
    r.Field("wayPointsStatus", wayPointsStatus);
    r.Field("curWayPoint", curWayPoint);
    r.Field("isReturningWay", isReturningWay);
    r.Field("attackInterval", attackInterval);
    r.Field("attackCooldown", attackCooldown);
    r.Field("attackRange", attackRange);
    r.Field("maxHealth", maxHealth);
    r.Field("curHealth", curHealth);
    r.Field("attackDamage", attackDamage);
    r.Field("walkSpeed", walkSpeed);
    r.Field("pursuitSpeed", pursuitSpeed);
    r.Field("offset", offset);
    r.Field("respawnInterval", respawnInterval);
    r.Field("spawnCenter", spawnCenter);
    r.Field("isPosSaved", isPosSaved);
    r.Field("posSaved", posSaved);
    r.Field("dieInterval", dieInterval);
    r.Field("AIid", AIid);
    r.Field("expGain", expGain);
    r.Method("Damage", this, &AIScript::Damage);
}

// Start, not Awake: the play scene's navigation mesh is built between the two, and the
// way points are snapped to it.
void AIScript::Start() {
    tempPath.Clear();
    LoadWayPoints();
    spawnCenter = transform().position();
    _navAgent = GetComponent<NavMeshAgent>();
    _animator = GetComponent<Animator>();
    _mesh = GetComponentInChildren<MeshRenderer>(true);
    _collider = GetComponent<BoxCollider>();
    renderers_.clear();
    for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>(true))
        renderers_.push_back(renderer);
    // Must be read before the first SetUniformScale, which overwrites the local scale. Only x is
    // kept, so the figure is scaled evenly on all axes from then on.
    figureScale_ = transform().localScale().x;
    // The tiny pause is not zero on purpose: Disabled takes any other value than 0 as a return at
    // a random way point, so the first appearance is spread over the beat as well. The routine
    // does not read offset until this pause is over.
    Enter(AIState::DISABLED, Disabled(0.01f));
    // The min keeps offset strictly below MAX_OFFSET even if the draw returns its upper end.
    offset = std::min(Random::Range(0.0f, MAX_OFFSET), std::nextafter(MAX_OFFSET, 0.0f));
    StartRoutine(CheckPath());
}

void AIScript::Update() {
    if (!_animator || !_animator->enabled() || !_navAgent)
        return;
    // With the default speeds, walking at 3 poses as 1 and chasing at 6 as 2. speedShown_ starts
    // at -1, which no length can equal, so the first value is written.
    const float speed = glm::length(_navAgent->velocity()) / SPEED_POSE_UNIT;
    if (speed != speedShown_)  // mostly the same from frame to frame: spare the lookup
        _animator->SetFloat("speed", speedShown_ = speed);
}

void AIScript::LoadWayPoints() {
    auto snapped = [](Vector3 p) {
        std::optional<NavMeshHit> hit = NavMesh::SamplePosition(p, SNAP_DISTANCE);
        // A point with no mesh within reach keeps its own position rather than being dropped, so
        // the indices still match the children.
        return hit ? hit->position : p;
    };
    // The two lists are filled in step and share their index; Walking looks up the stop flag with
    // the way point's number.
    wayPoints.clear();
    wayPointsStatus.clear();
    GameObject* parent = wayPointsParentObj.get();
    if (parent && parent->childCount() > 0) {
        for (size_t i = 0; i < parent->childCount(); ++i) {
            GameObject* point = parent->child(i);
            const WayPoint* marker = point->GetComponent<WayPoint>();
            if (!marker)
                Log::Warn("Way point {} of \"{}\" has no WayPoint; it counts as a stop", i,
                          gameObject().name);
            wayPoints.push_back(snapped(point->transform().position()));
            wayPointsStatus.push_back(marker ? marker->stopHere : true);
        }
        // The positions and flags have been copied by now, so the parent is no longer needed.
        if (destroyWayPointsObj)
            GameObject::Destroy(parent);
        return;
    }
    // Without way points the animal's own place becomes the only one, so the list has at least one
    // entry after loading. Walking then keeps sending it back to that spot.
    wayPoints.push_back(snapped(transform().position()));
    wayPointsStatus.push_back(true);
}

// ---- damage -----------------------------------------------------------------------------

void AIScript::Damage(int amount) {
    // SPAWNING passes this test, so an animal can be hurt, and fight back, while it is still
    // growing.
    if (state == AIState::DIE || state == AIState::DISABLED)
        return;
    // The clamp holds health within 0 and maxHealth: 3 health less 5 gives 0, not -2.
    curHealth = std::clamp(curHealth - amount, 0, maxHealth);
    if (curHealth <= 0) {
        // Straight to death: a chase started by the fatal bite would strike back at once.
        Death();
        return;
    }
    // A hit during a chase or an attack leaves the leash where it was; only a hit that starts a
    // fight ties it to the present spot.
    if (state != AIState::PURSUIT && state != AIState::ATTACK) {
        aggressionEnable = true;
        aggressionPause = false;
        // The counter is shared with the calm after a chase. A calm count of 8 carried over would
        // already be past the 5 seconds a chaser may stand, and an idle pose in the first tick
        // would end the chase.
        aggressionCooldown = 0.0f;
        isPosSaved = true;
        posSaved = transform().position();
        StartPursuit();
    }
    if (_animator)
        _animator->SetTrigger("TakeDamage");
}

void AIScript::Death() {
    aggressionEnable = false;
    curHealth = 0;
    if (Managers::playerManager)
        Managers::playerManager->ExpGain(expGain);
    ReportKillToChild();
    QuestSpawner::Send(QuestEvent::AI_KILLED, static_cast<int32_t>(AIid), 0);
    Achievements::Send(AchievementsEvent::ENEMY_DEFEAT, static_cast<int>(AIid));
    // Once the state is DIE, Damage turns further hits away, so later hits do not pay for the same
    // kill again.
    Enter(AIState::DIE, Die());
}

// A mouse, a snake or a badger killed while the child is out with the squirrel at stage 2
// counts for the child's needs; squirrels and wolves do not.
void AIScript::ReportKillToChild() const {
    const ChildManager* cm = Managers::childManager.get();
    if (!cm || cm->childStage != 2 || !cm->needsScript)
        return;
    if (cm->state != ChildState::FOLLOWING && cm->state != ChildState::IDLE &&
        cm->state != ChildState::ATTACK)
        return;
    switch (AIid) {
        case AIid::MOUSE:
            cm->needsScript->ReportProgress(ChildNeed::ATTACK_MOUSE);
            break;
        case AIid::SNAKE:
            cm->needsScript->ReportProgress(ChildNeed::ATTACK_SNAKE);
            break;
        case AIid::BADGER:
            cm->needsScript->ReportProgress(ChildNeed::ATTACK_BADGER);
            break;
        // Named without a default, so that compilers which check enum switches can point out a new
        // AIid not handled here.
        case AIid::SQUIRREL:
        case AIid::WOLF:
            break;
    }
}

// ---- transitions ------------------------------------------------------------------------

void AIScript::Enter(AIState next, Routine routine) {
    // The old routine is not stopped; it ends when it next compares its number with the counter.
    // The counter has to move before the new routine starts, because that routine copies it as its
    // own number in its first line.
    state = next;
    ++transitions_;
    StartRoutine(std::move(routine));
}

void AIScript::StartPursuit() {
    // With the default reach of 3 the agent stops at 2.5, inside the distance at which Pursuit
    // switches to Attack. Stopping right at the edge could leave it just short.
    if (_navAgent)
        _navAgent->stoppingDistance = attackRange - PURSUIT_STOP_SHORT;
    Enter(AIState::PURSUIT, Pursuit());
}

// The chase is over: the animal heals and walks on, calm for a while.
void AIScript::GiveUp() {
    // A count of zero together with aggressionPause starts the calm that Walking counts up to
    // aggressionOnInterval.
    aggressionCooldown = 0.0f;
    walkingPaused = false;
    aggressionEnable = false;
    aggressionPause = true;
    curHealth = maxHealth;
    if (_navAgent) {
        // With no path left, Walking takes the animal as arrived and, since walkingPaused is
        // cleared, sends it to its current way point in the first tick.
        _navAgent->ResetPath();
        _navAgent->stoppingDistance = WALK_STOPPING;
    }
    Enter(AIState::WALKING, Walking());
}

// ---- helpers ----------------------------------------------------------------------------

bool AIScript::PlayerSleeping() const {
    return Managers::playerManager && Managers::playerManager->sleeping;
}

std::optional<Vector3> AIScript::PlayerPosition() const {
    const PlayerManager* pm = Player();
    if (!pm)
        return std::nullopt;
    return pm->playerScript->transform().position();
}

// With no player bound every animal is as far from it as can be.
float AIScript::DistanceToPlayer(Vector3 from) const {
    std::optional<Vector3> player = PlayerPosition();
    // Infinity fails the spawn test in Disabled and passes the vanish test in Walking, so without
    // a player the animals hide and stay hidden.
    return player ? glm::distance(from, *player) : std::numeric_limits<float>::infinity();
}

bool AIScript::RequestPath(Vector3 target) {
    tempPath = NavMesh::CalculatePath(transform().position(), target);
    return _navAgent && _navAgent->SetPath(tempPath);
}

void AIScript::RequestPathBelowPlayer() {
    const PlayerManager* pm = Player();
    if (!pm)
        return;
    const PlayerScript& squirrel = *pm->playerScript;
    Vector3 from = squirrel.center ? squirrel.center->position() : squirrel.transform().position();
    // Takes the first hit, in the order returned, that has mesh within SNAP_DISTANCE. Surfaces
    // without mesh nearby, such as a branch, are passed over; if none fits, no new path is asked
    // for.
    for (const RaycastHit& hit : Physics::RaycastAll(from, -Vec3::up)) {
        if (std::optional<NavMeshHit> ground = NavMesh::SamplePosition(hit.point, SNAP_DISTANCE)) {
            RequestPath(ground->position);
            return;
        }
    }
}

// The path watcher sets the same poses frame after frame; only a change reaches the animator.
void AIScript::SetPoses(bool move, bool idle, bool pursuit) {
    // The three flags are packed into one number for a single comparison: a chase gives 4, and 4
    // again in the next frame returns early. The initial -1 matches no combination, so the first
    // call always writes.
    const int poses = (move ? 1 : 0) | (idle ? 2 : 0) | (pursuit ? 4 : 0);
    if (!_animator || poses == posesShown_)
        return;
    posesShown_ = poses;
    _animator->SetBool("move", move);
    _animator->SetBool("idle", idle);
    _animator->SetBool("pursuit", pursuit);
}

// Renderers are not included, since hiding the figure is a separate step. Die does not use this
// either: it needs the animator to stay on for the death animation.
void AIScript::SetBodyOn(bool on) {
    if (_navAgent)
        _navAgent->SetEnabled(on);
    if (_animator)
        _animator->SetEnabled(on);
    if (_collider)
        _collider->SetEnabled(on);
}

bool AIScript::MeshShown() const {
    return _mesh && _mesh->enabled();
}

void AIScript::SetMeshShown(bool shown) {
    // MeshShown asks the first renderer alone, but all parts are switched here, so the two agree
    // as long as renderers are changed through this method.
    for (const Handle<MeshRenderer>& renderer : renderers_)
        if (renderer)
            renderer->SetEnabled(shown);
}

void AIScript::SetUniformScale(float scale) {
    // The scale is a share of the figure's own size: 0.5 on a figure of size 1.5 sets 0.75.
    transform().SetLocalScale(Vector3(scale * figureScale_));
}

void AIScript::PlaySound(int clipIndex) const {
    if (Managers::soundManager)
        Managers::soundManager->PlayAudioClip(clipIndex);
}

// The time since the last bite runs in every tick of the walk, the chase and the attack.
void AIScript::CountAttackCooldown(float tick) {
    // Adds the same time the caller then waits. With offset 0.05 a walking tick adds 1.05, so an
    // interval of 3 is passed at the third tick with 3.15, and counting stops there until the next
    // bite.
    if (attackCooldown < attackInterval)
        attackCooldown += offset + tick;
}

void AIScript::Bite() {
    attackCooldown = 0.0f;
    // The upper end of the draw must be exclusive, since the result is used directly as an index.
    if (_animator)
        _animator->SetTrigger(attackAnimations.empty() ? std::string("Attack")
                                                       : attackAnimations[static_cast<size_t>(Random::Range(
                                                             0, static_cast<int>(attackAnimations.size())))]);
    PlaySound(AnimalAttackSound(static_cast<int>(AIid), Random::Range(0, 2)));
    if (PlayerManager* pm = Player()) {
        pm->playerScript->Damage(attackDamage, true);
        pm->playerScript->ShowEnemyBarIfHidden(*this);
    }
}

// ---- routines ---------------------------------------------------------------------------

// Hidden. After a death (`pause` is the hidden time) it comes back at a random way point;
// after vanishing far from the player (`pause` 0) where it vanished.
Routine AIScript::Disabled(float pause) {
    const uint64_t mine = transitions_;
    // The pause doubles as the choice of where to return, which is why it is tested against 0 here
    // and again at the spawn point.
    if (pause != 0.0f && !wayPoints.empty()) {
        const int count = static_cast<int>(wayPoints.size());
        curWayPoint = Random::Range(0, count);
        // At either end the direction is set to lead back into the list; in between the old
        // direction stays. With a single way point both tests hold and the second one wins.
        if (curWayPoint == count - 1)
            isReturningWay = true;
        if (curWayPoint == 0)
            isReturningWay = false;
    }
    if (MeshShown()) {
        for (float scale = 1.0f; scale > 0.0f;) {
            // The max ends the shrink at exactly 0 despite rounding, so the scale never turns
            // negative. About 20 steps of 0.01 seconds, some 0.2 seconds in all.
            scale = std::max(scale - SCALE_STEP, 0.0f);
            SetUniformScale(scale);
            co_await WaitSeconds(SCALE_STEP_WAIT);
        }
    }
    SetMeshShown(false);
    // The collider stays on while the figure shrinks, but the state is already DISABLED, so Damage
    // ignores hits in that time.
    SetBodyOn(false);
    if (pause != 0.0f)
        co_await WaitSeconds(pause);
    while (Owns(mine)) {
        while (PlayerSleeping())
            co_await NextFrame();
        Vector3 spawnPoint = isPosSaved ? posSaved : spawnCenter;
        if (pause != 0.0f && !wayPoints.empty())
            spawnPoint =
                wayPoints[static_cast<size_t>(std::clamp(curWayPoint, 0, int(wayPoints.size()) - 1))];
        // Appearing needs less than spawnRadius and vanishing needs more, so at exactly that
        // distance the animal stays as it is.
        if (DistanceToPlayer(spawnPoint) < spawnRadius) {
            Enter(AIState::SPAWNING, Spawning(spawnPoint));
            co_return;
        }
        co_await WaitSeconds(offset + WALK_TICK);
    }
}

Routine AIScript::Spawning(Vector3 posToSpawn) {
    const uint64_t mine = transitions_;
    // The plain position is the fallback when no mesh is near. Both moves come before SetBodyOn,
    // so the agent is switched on at the new place.
    transform().SetPosition(posToSpawn);
    if (std::optional<NavMeshHit> hit = NavMesh::SamplePosition(posToSpawn, SNAP_DISTANCE))
        transform().SetPosition(hit->position);
    // Scaled to nothing before the renderers go on, so the figure does not flash up at full size.
    SetUniformScale(0.0f);
    curHealth = maxHealth;
    SetBodyOn(true);
    SetMeshShown(true);
    // Growing is only how it appears: a bite meanwhile has already started a chase, which
    // goes on once the animal has grown.
    for (float scale = SCALE_STEP;; scale += SCALE_STEP) {
        SetUniformScale(scale);
        co_await WaitSeconds(SCALE_STEP_WAIT);
        if (scale >= 1.0f)
            break;
    }
    // This has to come before the lines below: they would replace the chase's stopping distance
    // with the walking one and start a walk over the running chase.
    if (!Owns(mine))
        co_return;
    if (_navAgent)
        _navAgent->stoppingDistance = WALK_STOPPING;
    if (isPosSaved && !wayPoints.empty()) {
        // Back where it vanished: on to the next way point of its beat.
        isPosSaved = false;
        // The clamp keeps the step inside the list: going outwards from index 2 of three, 3
        // becomes 2 again.
        curWayPoint = std::clamp(curWayPoint + (isReturningWay ? -1 : 1), 0, int(wayPoints.size()) - 1);
        RequestPath(wayPoints[static_cast<size_t>(curWayPoint)]);
    }
    Enter(AIState::WALKING, Walking());
}

Routine AIScript::Walking() {
    const uint64_t mine = transitions_;
    aggressionEnable = false;
    if (_navAgent)
        _navAgent->speed = walkSpeed;
    while (Owns(mine)) {
        while (PlayerSleeping())
            co_await NextFrame();
        const Vector3 at = transform().position();
        const float d = DistanceToPlayer(at);
        if (d > spawnRadius) {
            isPosSaved = true;
            posSaved = at;
            // The pause of 0 tells Disabled to bring it back at posSaved, set just above.
            Enter(AIState::DISABLED, Disabled(0.0f));
            co_return;
        }

        // With offset 0.05 and 12 seconds of calm, twelve ticks count up to 12.6 and the
        // thirteenth clears the pause. The notice test below runs in that same pass, so a player
        // in range is chased at once.
        if (aggressive && aggressionPause) {
            if (aggressionCooldown < aggressionOnInterval)
                aggressionCooldown += offset + WALK_TICK;
            else
                aggressionPause = false;
        }

        const PlayerManager* pm = Player();
        if (pm && pm->beastAggressionEnabled && aggressive && d <= aggressionOnRange && !aggressionPause) {
            if (WindowGame* hud = WindowManager::Hud())
                hud->Aggro();
            isPosSaved = true;
            posSaved = at;  // the leash is tied here
            // The calm just counted would read as standing too long and end the chase at once.
            aggressionCooldown = 0.0f;
            // The dereference holds because pm is not null here, and Player() gives a manager
            // under the same condition that PlayerPosition needs.
            RequestPath(*PlayerPosition());
            StartPursuit();
            co_return;
        }

        // While walking this means within 0.6 units of the goal (0.1 stopping distance plus 0.5).
        // An animal without an agent or a path also counts as arrived.
        const bool arrived = !_navAgent || !_navAgent->hasPath() ||
                             _navAgent->remainingDistance() <= _navAgent->stoppingDistance + PATROL_ARRIVAL;
        if (arrived && walkingPaused) {
            if (_navAgent && _navAgent->hasPath())
                _navAgent->ResetPath();
            // The offset also lengthens the rest, so animals do not set off together. With offset
            // 0.05 and a pause of 8 the limit is 8.5, reached at the ninth tick with 9.45; the
            // tick after that walks on.
            repathCooldown += offset + WALK_TICK;
            if (repathCooldown >= offset * 10.0f + repathPause) {
                walkingPaused = false;
                repathCooldown = 0.0f;
            }
        } else if (arrived && !wayPoints.empty()) {
            const int count = static_cast<int>(wayPoints.size());
            curWayPoint = std::clamp(curWayPoint, 0, count - 1);
            // The path goes to the current point and the index then moves on, so during the walk
            // curWayPoint already names the one after.
            RequestPath(wayPoints[static_cast<size_t>(curWayPoint)]);
            if (count > 1) {
                // Ping-pong: out to the last way point, back to the first, resting at stops.
                walkingPaused = wayPointsStatus[static_cast<size_t>(curWayPoint)];
                // With three way points the goals run 0, 1, 2, 1, 0, 1 and so on: the ends turn
                // the direction around before the index moves.
                if (curWayPoint == count - 1)
                    isReturningWay = true;
                if (curWayPoint == 0) {
                    isReturningWay = false;
                    curWayPoint = 1;
                } else {
                    curWayPoint += isReturningWay ? -1 : 1;
                }
            }
        }

        CountAttackCooldown(WALK_TICK);
        co_await WaitSeconds(offset + WALK_TICK);
    }
}

Routine AIScript::Pursuit() {
    const uint64_t mine = transitions_;
    aggressionEnable = true;
    if (_navAgent)
        _navAgent->speed = pursuitSpeed;
    while (Owns(mine)) {
        while (PlayerSleeping())
            co_await NextFrame();
        std::optional<Vector3> player = PlayerPosition();
        // The leash is measured from where the fight began to the player, not from the animal, so
        // being outrun does not by itself end the chase.
        if (!player || glm::distance(posSaved, *player) > aggressionOffRange) {
            GiveUp();
            co_return;
        }
        if (glm::distance(transform().position(), *player) <= attackRange) {
            Enter(AIState::ATTACK, Attack());
            // Started after Enter, so it picks up the number of the attack and ends together with
            // it.
            StartRoutine(PlayerLook());
            co_return;
        }

        if (!RequestPath(*player))
            RequestPathBelowPlayer();  // the player is off the mesh, on a tree or a rock

        // Standing: the path watcher found it unable to get closer.
        if (_animator && _animator->GetBool("idle")) {
            // Only standing without a break counts, as one moving tick sets it back to 0. With
            // offset 0.05 each tick adds 0.15, so the default 5 seconds take 34 ticks.
            if (aggressionCooldown < aggressionOffInterval)
                aggressionCooldown += offset + FIGHT_TICK;
        } else {
            aggressionCooldown = 0.0f;
        }
        if (aggressionCooldown >= aggressionOffInterval) {
            GiveUp();
            co_return;
        }

        CountAttackCooldown(FIGHT_TICK);
        co_await WaitSeconds(offset + FIGHT_TICK);
    }
}

Routine AIScript::Attack() {
    const uint64_t mine = transitions_;
    if (_navAgent)
        _navAgent->ResetPath();
    // Set by hand, because the path watcher leaves the poses alone outside WALKING and PURSUIT.
    SetPoses(false, true, false);
    while (Owns(mine)) {
        while (PlayerSleeping())
            co_await NextFrame();
        const PlayerManager* pm = Player();
        if (!pm || pm->curHealth <= 0) {
            GiveUp();
            co_return;
        }
        const Vector3 player = pm->playerScript->transform().position();
        if (glm::distance(transform().position(), player) > attackRange) {
            // Attack dropped the path at its start, and the watcher shows an animal without one as
            // idle, which Pursuit counts as being stuck. So the new path is asked for before the
            // state changes.
            RequestPath(player);
            StartPursuit();
            co_return;
        }
        // The time since the last bite also ran during the walk and the chase, so the first bite
        // can come in the first tick.
        if (attackCooldown >= attackInterval) {
            Bite();
            if (pm->curHealth <= 0) {
                GiveUp();  // the player is dead: it walks away healed
                co_return;
            }
        }
        CountAttackCooldown(FIGHT_TICK);
        co_await WaitSeconds(offset + FIGHT_TICK);
    }
}

Routine AIScript::PlayerLook() {
    const uint64_t mine = transitions_;
    while (Owns(mine)) {
        while (PlayerSleeping())
            co_await NextFrame();
        // The number is checked again because the attack may have ended during the sleep hold,
        // after the loop's own test.
        if (std::optional<Vector3> player = PlayerPosition(); player && Owns(mine)) {
            Vector3 at = transform().position();
            // Height is left out so that the animal turns without tilting towards a player above
            // or below it. A nearly zero vector has no direction and is skipped.
            Vector3 flat{player->x - at.x, 0.0f, player->z - at.z};
            if (glm::length(flat) > 1e-4f)
                transform().SetRotation(Quat::LookRotation(flat));
        }
        co_await NextFrame();
    }
}

Routine AIScript::Die() {
    const uint64_t mine = transitions_;
    if (_navAgent)
        _navAgent->SetEnabled(false);
    if (_collider)
        _collider->SetEnabled(false);
    SetPoses(false, false, false);
    if (_animator)
        _animator->SetTrigger("Die");
    PlaySound(AnimalDieSound(static_cast<int>(AIid)));
    // Counts whole seconds, so a dieInterval of 2.5 waits three times, as 3 does. Time spent in
    // the sleep hold is not counted.
    for (float counted = 0.0f; Owns(mine) && counted < dieInterval; counted += 1.0f) {
        while (PlayerSleeping())
            co_await NextFrame();
        co_await WaitSeconds(1.0);
    }
    for (int step = 0; step < SINK_STEPS; ++step) {
        transform().SetPosition(transform().position() - Vector3{0.0f, SINK_STEP, 0.0f});
        co_await WaitSeconds(SINK_STEP_WAIT);
    }
    // Any respawnInterval but 0 brings the animal back at a random way point; 0 would be read as
    // vanishing and use posSaved or spawnCenter.
    Enter(AIState::DISABLED, Disabled(respawnInterval));
}

// Shows standing or moving for the state, once a frame, for the animal's whole life.
Routine AIScript::CheckPath() {
    // Holds no transition number, so state changes do not end it; Start launches it once.
    for (;;) {
        while (PlayerSleeping())
            co_await NextFrame();
        // Attack and Die set their own poses, which this would otherwise overwrite in the next
        // frame.
        if ((state == AIState::WALKING || state == AIState::PURSUIT) && _navAgent) {
            if (!_navAgent->hasPath() ||
                _navAgent->remainingDistance() <= _navAgent->stoppingDistance + WATCHER_ARRIVAL) {
                // Dropping the rest of the path keeps the pose steady: in the next frame hasPath
                // is false and the animal still counts as standing. In a default chase this
                // happens within 2.6 units, on a walk within 0.2.
                _navAgent->ResetPath();
                SetPoses(false, true, false);
            } else {
                const bool chasing = state == AIState::PURSUIT;
                SetPoses(!chasing, false, chasing);
            }
        }
        co_await NextFrame();
    }
}

}  // namespace ho
