#include "game/family/ChildScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/animals/AIScript.h"
#include "game/core/Managers.h"
#include "game/family/ChildManager.h"
#include "game/family/ChildNeedsScript.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"
#include "game/world/ItemScript.h"
#include "game/world/PlayerBody.h"
#include "game/world/WaterScript.h"

namespace ho {
namespace {

constexpr float SAMPLE_RADIUS = 4.0f;  // units: how far "walkable near a point" looks
constexpr float BESIDE_LEFT = 2.0f;    // the target next to the squirrel: to its left
constexpr float BESIDE_AHEAD = 4.0f;   // and ahead of it
// A way to the spot beside the squirrel this much longer than the straight line (round a
// stream to its ford) is no way to keep up with it: the child rides instead.
constexpr float DETOUR_FACTOR = 1.5f;
constexpr float DETOUR_SLACK = 3.0f;          // units
constexpr float WANDER_DISTANCE = 7.0f;       // a wander point's distance from the squirrel
constexpr float WANDER_CLEARANCE = 4.0f;      // and at least this far from the child
constexpr int WANDER_TRIES = 8;               // wander points drawn per step at most
constexpr float WANDER_INTERVAL = 6.0f;       // seconds between two wanders, plus an offset
constexpr float ARRIVED_SLACK = 0.1f;         // units past the stopping distance that count as there
constexpr float IDLE_END_SPEED = 1.0f;        // a wander ends at this speed
constexpr float IDLE_TICK = 0.1f;             // seconds
constexpr float BACK_TICK = 0.1f;             // seconds
constexpr float BACK_GROUND_INTERVAL = 1.5f;  // seconds of walkable ground before the child jumps off
constexpr float GROW_STEP = 0.001f;
constexpr double GROW_WAIT = 0.2;
constexpr double SCALE_WAIT = 0.01;     // seconds per shrink or regrow step
constexpr int SCALE_STEPS = 10;         // a shrink takes ten steps
constexpr float MIN_REGROW = 0.05f;     // the regrow starts at least this big
constexpr float SMALLEST_SCALE = 0.3f;  // the scale the walk animation is timed for

PlayerManager* Player() {
    PlayerManager* pm = Managers::playerManager.get();
    return pm && pm->playerScript ? pm : nullptr;
}

// The layer first: a stay is reported every physics step, and most bodies are no water.
bool InWater(const Collider& other) {
    const GameObject& body = other.gameObject();
    return body.layer == Layers::WATER && body.GetComponent<WaterScript>();
}

bool PlayerMoving() {
    const PlayerManager* pm = Player();
    return pm && pm->playerMove && pm->playerMove->isMoved;
}

}  // namespace

void ChildScript::Reflect(Reflector& r) {
    r.Field("_navAgent", _navAgent);
    r.Field("_animator", _animator);
    r.Field("_mesh", _mesh);
    r.Property<std::vector<Vector3>>("tempPath", [this] { return tempPath.corners; });
    r.Field("nestPosObj", nestPosObj);
    r.Field("backPosObj", backPosObj);
    r.Field("idleSpeed", idleSpeed);
    r.Field("followSpeed", followSpeed);
    r.Field("curPlayerTarget", curPlayerTarget);
    r.Field("aggressionOffInterval", aggressionOffInterval);
    r.Field("aggressionCooldown", aggressionCooldown);
    r.Field("attackInterval", attackInterval);
    r.Field("attackCooldown", attackCooldown);
    r.Field("attackRange", attackRange);
    r.Field("disappearingEnabled", disappearingEnabled);
    r.Field("item", item);
    r.Field("curFood", curFood);
    r.Property<bool>("bodyShown", [this] { return BodyShown(); });
    r.Method("ChangeState", this, &ChildScript::ChangeState);
}

void ChildScript::Awake() {
    tempPath.Clear();
    _navAgent = GetComponent<NavMeshAgent>();
    _animator = GetComponent<Animator>();
    body_.clear();
    for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>(true))
        body_.push_back(renderer);
    _mesh = body_.empty() ? nullptr : body_.front().get();
}

ChildState ChildScript::State() const {
    return Managers::childManager ? Managers::childManager->state : ChildState::DISABLED;
}

// ---- the state machine ------------------------------------------------------------------

void ChildScript::ChangeState(ChildState newState, int) {
    ChildManager* cm = Managers::childManager.get();
    if (!cm || newState == cm->state)
        return;
    StopRoutine(currentCor);
    currentCor = {};
    const ChildState current = cm->state;
    if (newState != ChildState::SUMMON && current == ChildState::DISABLED)
        Disabled(false);
    if (current == ChildState::BACK_SITTING) {
        StandBesidePlayer();
        SetAnimatorBool("backSitting", false);
    } else if (current == ChildState::FOLLOWING) {
        SetSpeed(0.0f);
    }
    // A meal or a drink cut short stops its pose: the routine that would have ended it is gone.
    if (current == ChildState::EAT)
        SetAnimatorBool("eat", false);
    else if (current == ChildState::DRINK)
        SetAnimatorBool("drink", false);
    previousState_ = current;
    cm->state = newState;

    // A routine may change the state again before its first wait: the handle kept is then
    // that later routine's.
    const uint64_t mine = ++transitions_;
    auto keep = [&](Routine routine) {
        RoutineHandle started = StartRoutine(std::move(routine));
        if (Owns(mine))
            currentCor = started;
    };
    switch (newState) {
        case ChildState::FOLLOWING:
            keep(Following());
            break;
        case ChildState::BACK_SITTING:
            keep(BackSitting());
            break;
        case ChildState::NEST_SITTING:
            keep(NestSitting());
            break;
        case ChildState::IDLE:
            keep(Idle());
            break;
        case ChildState::DISABLED:
            Disabled(true);
            break;
        case ChildState::SUMMON:
            Spawning(ChildState::FOLLOWING, ChildState::BACK_SITTING);
            break;
        case ChildState::RELEASE:
            StartRoutine(Disappearing(ChildState::DISABLED));
            break;
        case ChildState::DISAPPEARING:
            break;
        case ChildState::EAT:
            keep(Eating(previousState_));
            break;
        case ChildState::ATTACK:
            keep(Attack());
            break;
        case ChildState::DRINK:
            keep(Drink());
            break;
    }
}

// ---- places and paths -------------------------------------------------------------------

std::optional<Vector3> ChildScript::TargetNextToPlayer() const {
    const PlayerManager* pm = Player();
    if (!pm)
        return std::nullopt;
    const Transform& player = pm->playerScript->transform();
    return player.position() - player.right() * BESIDE_LEFT + player.forward() * BESIDE_AHEAD;
}

std::optional<Vector3> ChildScript::WalkableNextToPlayer() const {
    std::optional<Vector3> target = TargetNextToPlayer();
    if (!target)
        return std::nullopt;
    std::optional<NavMeshHit> hit = NavMesh::SamplePosition(*target, SAMPLE_RADIUS);
    return hit ? std::optional<Vector3>(hit->position) : std::nullopt;
}

std::optional<Vector3> ChildScript::ReachableNextToPlayer() {
    std::optional<Vector3> spot = WalkableNextToPlayer();
    if (!spot)
        return std::nullopt;
    const Vector3 from = transform().position();
    tempPath = NavMesh::CalculatePath(from, *spot);
    if (tempPath.status != NavMeshPathStatus::PATH_COMPLETE ||
        tempPath.Length() > DETOUR_FACTOR * glm::distance(from, *spot) + DETOUR_SLACK)
        return std::nullopt;
    return spot;
}

std::optional<Vector3> ChildScript::WanderPoint() const {
    const PlayerManager* pm = Player();
    if (!pm)
        return std::nullopt;
    const Vector3 player = pm->playerScript->transform().position();
    const Vector3 child = transform().position();
    for (int i = 0; i < WANDER_TRIES; ++i) {
        const float angle = Random::Range(0.0f, TAU);
        const Vector3 point = player + Vector3{std::cos(angle), 0.0f, std::sin(angle)} * WANDER_DISTANCE;
        std::optional<NavMeshHit> hit = NavMesh::SamplePosition(point, SAMPLE_RADIUS);
        if (hit && glm::distance(hit->position, child) >= WANDER_CLEARANCE)
            return hit->position;
    }
    return std::nullopt;
}

void ChildScript::RequestPath(Vector3 target) {
    tempPath = NavMesh::CalculatePath(transform().position(), target);
    if (_navAgent)
        _navAgent->SetPath(tempPath);
}

float ChildScript::ApproachSpeed(float from, float to) const {
    if (!_navAgent)
        return from;
    const float left = _navAgent->remainingDistance();
    const float t = left > 0.0f ? std::clamp(_navAgent->stoppingDistance / left, 0.0f, 1.0f) : 1.0f;
    return std::lerp(from, to, t);
}

// Smaller children step faster for the same speed.
void ChildScript::SetWalkAnimation() {
    if (!_animator || !_navAgent || !Managers::childManager)
        return;
    const float size = std::clamp(1.0f - (Managers::childManager->curScale - SMALLEST_SCALE), 0.0f, 1.0f);
    _animator->SetFloat("speed", std::abs(size * (glm::length(_navAgent->velocity()) / followSpeed)));
}

void ChildScript::SetSpeed(float speed) {
    if (_navAgent)
        _navAgent->speed = speed;
    if (_animator)
        _animator->SetFloat("speed", speed);
}

void ChildScript::SetAgentOn(bool on) {
    if (_navAgent)
        _navAgent->SetEnabled(on);
}

// ---- the figure -------------------------------------------------------------------------

bool ChildScript::BodyShown() const {
    return _mesh && _mesh->enabled();
}

void ChildScript::SetBodyShown(bool shown) {
    for (const Handle<MeshRenderer>& part : body_)
        if (part)
            part->SetEnabled(shown);
}

void ChildScript::SetAnimatorOn(bool on) {
    if (_animator)
        _animator->SetEnabled(on);
}

void ChildScript::SetAnimatorBool(const char* name, bool value) {
    if (_animator)
        _animator->SetBool(name, value);
}

void ChildScript::SetUniformScale(float scale) {
    transform().SetLocalScale(Vector3(scale));
}

void ChildScript::SitOn(GameObject* seat) {
    gameObject().SetParent(seat);
    transform().SetLocalPosition(Vec3::zero);
    transform().SetLocalRotation(Quat::identity);
}

void ChildScript::StandBesidePlayer() {
    if (const PlayerManager* pm = Player())
        gameObject().SetParent(pm->playerScript->gameObject().parent());
}

// The nest of the hollow the squirrel is in (the child rides into any hollow), else that of
// the family hollow.
GameObject* ChildScript::NestPosition() {
    const PlayerManager* pm = Managers::playerManager.get();
    const House* hollow = pm ? pm->house.get() : nullptr;
    if (!hollow && pm)
        for (const Handle<House>& h : pm->houses)
            if (h && h->houseId == pm->familyHouseId)
                hollow = h.get();
    if (hollow) {
        GameObject* nest = nullptr;
        hollow->gameObject().VisitSubtree(true, [&](const GameObject& o) {
            if (o.name == "ChildNestPos")
                nest = const_cast<GameObject*>(&o);
            return !nest;
        });
        if (nest)
            nestPosObj = nest;
    }
    return nestPosObj.get();
}

void ChildScript::HideNeedIcon() {
    if (WindowGame* hud = WindowManager::Hud(); hud && hud->childIconBillboard)
        hud->childIconBillboard->SetActive(false);
}

// ---- routines ---------------------------------------------------------------------------

Routine ChildScript::Following() {
    const uint64_t mine = transitions_;
    SetAgentOn(true);
    if (_navAgent)
        _navAgent->speed = followSpeed;
    // Every frame: the squirrel standing still for one frame is enough to start the wander.
    auto walkOn = [this] {
        if (!PlayerMoving()) {
            ChangeState(ChildState::IDLE);
            return false;
        }
        if (_navAgent)
            _navAgent->speed = ApproachSpeed(followSpeed, 0.0f);
        SetWalkAnimation();
        return true;
    };
    while (Owns(mine)) {
        if (_navAgent && _navAgent->velocity() == Vec3::zero)
            SetSpeed(0.0f);
        if (!ReachableNextToPlayer()) {
            HideNeedIcon();
            StartRoutine(Disappearing(ChildState::BACK_SITTING));
            co_return;
        }
        // A way asked for is ready the frame after, as the agent's own requests are.
        co_await NextFrame();
        if (!Owns(mine))
            co_return;
        if (_navAgent)
            _navAgent->SetPath(tempPath);
        if (!walkOn())
            co_return;
        co_await NextFrame();
        if (!Owns(mine) || !walkOn())
            co_return;
    }
}

// The first wander starts about 3 s after the squirrel stopped; the next ones every 6.5 to
// 7.5 s, once the child has arrived.
Routine ChildScript::Idle() {
    const uint64_t mine = transitions_;
    SetAgentOn(true);
    float offset = Random::Range(0.5f, 3.5f);
    float counter = offset + 3.0f;
    while (Owns(mine)) {
        if (PlayerMoving()) {
            ChangeState(ChildState::FOLLOWING);
            co_return;
        }
        if (_navAgent)
            _navAgent->speed = ApproachSpeed(idleSpeed, IDLE_END_SPEED);
        SetWalkAnimation();
        const bool arrived =
            !_navAgent || _navAgent->remainingDistance() <= _navAgent->stoppingDistance + ARRIVED_SLACK;
        if (counter >= WANDER_INTERVAL + offset && arrived)
            if (std::optional<Vector3> point = WanderPoint()) {
                offset = Random::Range(0.5f, 1.5f);
                counter = 0.0f;
                RequestPath(*point);
            }
        if (counter < WANDER_INTERVAL + offset)
            counter += IDLE_TICK;
        co_await WaitSeconds(IDLE_TICK);
    }
}

// Checked every 0.1 s, walkable ground has to be found 16 times in a row (the counter
// passes 1.5 after 15 additions) before the child jumps off.
Routine ChildScript::BackSitting() {
    const uint64_t mine = transitions_;
    SetAgentOn(false);
    const PlayerManager* pm = Player();
    SitOn(backPosObj ? backPosObj.get() : pm ? &pm->playerScript->gameObject() : nullptr);
    SetAnimatorBool("backSitting", true);
    float counter = 0.0f;
    while (Owns(mine)) {
        if (WalkableNextToPlayer()) {
            if (counter >= BACK_GROUND_INTERVAL) {
                StandBesidePlayer();
                StartRoutine(Disappearing(ChildState::SUMMON));
                co_return;
            }
            counter += BACK_TICK;
        } else {
            counter = 0.0f;
        }
        co_await WaitSeconds(BACK_TICK);
    }
}

Routine ChildScript::NestSitting() {
    const uint64_t mine = transitions_;
    SetAgentOn(false);
    if (_animator)
        _animator->SetFloat("speed", 0.0f);
    SetAnimatorBool("eat", false);
    SetAnimatorBool("drink", false);
    SetAnimatorBool("backSitting", false);
    if (GameObject* nest = NestPosition())
        transform().SetPositionAndRotation(nest->transform().position(), nest->transform().rotation());
    while (Owns(mine)) {
        const PlayerManager* pm = Managers::playerManager.get();
        if (!pm || !pm->insideHouse) {
            ChangeState(ChildState::DISABLED);
            co_return;
        }
        co_await NextFrame();
    }
}

void ChildScript::Disabled(bool activate) {
    if (_animator)
        _animator->SetFloat("speed", 0.0f);
    SetAnimatorBool("eat", false);
    SetAnimatorBool("drink", false);
    SetAnimatorBool("backSitting", false);
    if (activate) {
        SetBodyShown(false);
        SetAnimatorOn(false);
        SetAgentOn(false);
    } else {
        SetAnimatorOn(true);
        SetBodyShown(true);
    }
}

void ChildScript::Spawning(ChildState successState, ChildState failState) {
    StandBesidePlayer();
    std::optional<Vector3> spot = WalkableNextToPlayer();
    if (spot)
        transform().SetPosition(*spot);
    StartRoutine(Disappearing(spot ? successState : failState));
}

// The child shrinks away, the state changes, and it grows back at the new state's size.
// While it is away the squirrel's child buttons are not offered. A state change from
// elsewhere during the shrink (the squirrel entered a hollow, died, called the child
// again) wins: the child then takes that state's size, and stays hidden if it is hidden.
Routine ChildScript::Disappearing(ChildState nextState) {
    ChildManager* cm = Managers::childManager.get();
    if (disappearingEnabled || !cm) {
        ChangeState(nextState);
        co_return;
    }
    if (PlayerManager* pm = Player())
        pm->playerScript->childButtonsEnable = false;
    WindowManager* wm = Managers::windowManager.get();
    if (wm && wm->specialButtonState == WindowManager::SpecialButtonState::CHILD_EAT)
        wm->HideSpecialButton();
    disappearingEnabled = true;
    const uint64_t before = transitions_;
    float scale = transform().localScale().x;
    float step = scale / SCALE_STEPS;
    if (BodyShown())
        while (scale > 0.0f) {
            scale = std::max(0.0f, scale - step);
            SetUniformScale(scale);
            co_await WaitSeconds(SCALE_WAIT);
        }
    if (Owns(before) || State() != ChildState::DISABLED) {
        SetAnimatorOn(true);
        SetBodyShown(true);
    }
    if (Owns(before))
        ChangeState(nextState);
    scale = 0.0f;
    const float goal = State() == ChildState::BACK_SITTING ? cm->childBackSittingScale : cm->curScale;
    // A figure that was already at size 0 regrows in ten steps all the same.
    if (step <= 0.0f)
        step = goal / SCALE_STEPS;
    while (scale < goal) {
        scale = std::min(std::max(scale + step, MIN_REGROW), goal);
        SetUniformScale(scale);
        co_await WaitSeconds(SCALE_WAIT);
    }
    if (PlayerManager* pm = Player()) {
        pm->playerScript->childButtonsEnable = true;
        pm->playerScript->UpdateButtons();
    }
    disappearingEnabled = false;
}

// The growth routines run on the child manager, so the figure may be gone at any wait.
Routine ChildScript::Grow() {
    const Handle<ChildScript> self = this;
    for (;;) {
        const ChildManager* cm = Managers::childManager.get();
        if (!self || !cm || transform().localScale().x >= cm->curScale || State() == ChildState::BACK_SITTING)
            co_return;
        transform().SetLocalScale(transform().localScale() + Vector3(GROW_STEP));
        co_await WaitSeconds(GROW_WAIT);
    }
}

// ---- triggers ---------------------------------------------------------------------------

void ChildScript::OnTriggerStay(Collider& other) {
    const ChildManager* cm = Managers::childManager.get();
    const PlayerManager* pm = Managers::playerManager.get();
    WindowManager* wm = Managers::windowManager.get();
    if (!cm || !pm || !wm)
        return;
    if (PlayerBody::Is(other)) {
        const PlayerScript& squirrel = *pm->playerScript;
        const ItemScript* held = squirrel.picked ? squirrel.pickedItem.get() : nullptr;
        const bool food = held && held->isFood && held->itemId != ItemScript::ItemResource::BAD_FOOD;
        const bool familyHollow = pm->insideHouse && pm->house && pm->house->houseId == pm->familyHouseId;
        if (cm->childStage == 1 && food && familyHollow)
            wm->ShowSpecialButton(WindowManager::SpecialButtonState::CHILD_EAT);
        else if (wm->specialButtonState == WindowManager::SpecialButtonState::CHILD_EAT)
            wm->HideSpecialButton();
    } else if (InWater(other)) {
        const ChildNeedsScript* needs = cm->needsScript.get();
        const bool out = cm->state == ChildState::FOLLOWING || cm->state == ChildState::IDLE;
        if (needs && needs->isChildThirst && out)
            wm->ShowChildSpecialButton(WindowManager::ChildSpecialButtonState::CHILD_DRINK);
        else if (wm->childSpecialButtonState == WindowManager::ChildSpecialButtonState::CHILD_DRINK)
            wm->HideChildSpecialButton();
    }
}

// The squirrel walking away from the child takes back both ways of feeding it: the special
// button would otherwise pass the food in the squirrel's mouth across the room.
void ChildScript::OnTriggerExit(Collider& other) {
    WindowManager* wm = Managers::windowManager.get();
    if (!wm)
        return;
    if (PlayerBody::Is(other)) {
        if (wm->specialButtonState == WindowManager::SpecialButtonState::CHILD_EAT) {
            wm->HideSpecialButton();
            if (WindowGame* hud = WindowManager::Hud(); hud && hud->childEatButton)
                hud->childEatButton->gameObject().SetActive(false);
        }
    } else if (InWater(other) &&
               wm->childSpecialButtonState == WindowManager::ChildSpecialButtonState::CHILD_DRINK) {
        wm->HideChildSpecialButton();
    }
}

}  // namespace ho
