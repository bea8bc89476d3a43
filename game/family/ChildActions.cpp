// What the child does beside the squirrel: it bites the animal the squirrel bit, eats the
// food it is given or fetches the food it is offered, and drinks.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/animals/AIScript.h"
#include "game/core/Managers.h"
#include "game/family/ChildManager.h"
#include "game/family/ChildNeedsScript.h"
#include "game/family/ChildScript.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/ItemScript.h"

namespace ho {
namespace {

constexpr float TICK = 0.1f;                 // seconds between two steps of a fight, a fetch or a meal
constexpr float BITE_SLACK = 0.4f;           // units beyond attackRange a bite still reaches
constexpr float FETCH_STOPPING = 0.1f;       // units: a fetch walks right up to the food
constexpr float FETCH_SAMPLE_RADIUS = 4.0f;  // the walkable point near the food
constexpr float DRINK_GOAL = 2.0f;           // seconds of drinking, counted in steps of TICK

using ItemResource = ItemScript::ItemResource;

// Puts the agent's stopping distance back when the routine that changed it is done with
// it, however it ends (a state change stops it at a wait).
class StoppingDistanceRestore {
public:
    StoppingDistanceRestore(const Handle<NavMeshAgent>& agent, float during)
        : agent_(agent), before_(agent ? agent->stoppingDistance : 0.0f) {
        if (agent_)
            agent_->stoppingDistance = during;
    }
    ~StoppingDistanceRestore() { Restore(); }
    void Restore() {
        if (agent_)
            agent_->stoppingDistance = before_;
        agent_.Reset();
    }
    StoppingDistanceRestore(const StoppingDistanceRestore&) = delete;
    StoppingDistanceRestore& operator=(const StoppingDistanceRestore&) = delete;

private:
    Handle<NavMeshAgent> agent_;
    float before_;
};

bool Edible(const ItemScript& item) {
    return item.isFood && item.itemId != ItemResource::BAD_FOOD;
}

bool Shown(const ItemScript& item) {
    return item._mesh && item._mesh->enabled();
}

}  // namespace

// ---- the fight --------------------------------------------------------------------------

void ChildScript::PlayerAttack(AIScript& animal) {
    curPlayerTarget = &animal;
    aggressionCooldown = 0.0f;
    if (State() == ChildState::FOLLOWING || State() == ChildState::IDLE)
        ChangeState(ChildState::ATTACK);
}

// Bites every attackInterval while within reach of the target; ends when the target is
// dead or the squirrel has not bitten it for aggressionOffInterval.
Routine ChildScript::Attack() {
    const uint64_t mine = transitions_;
    StartRoutine(TargetLook());
    StoppingDistanceRestore stopping(_navAgent, attackRange);
    while (Owns(mine)) {
        AIScript* target = curPlayerTarget.get();
        if (!target || target->curHealth <= 0 || aggressionCooldown >= aggressionOffInterval) {
            aggressionCooldown = 0.0f;
            stopping.Restore();
            ChangeState(ChildState::FOLLOWING);
            co_return;
        }
        RequestPath(target->transform().position());
        if (_navAgent && _navAgent->remainingDistance() <= attackRange + BITE_SLACK) {
            SetSpeed(0.0f);
            if (attackCooldown >= attackInterval) {
                attackCooldown = 0.0f;
                if (_animator)
                    _animator->SetTrigger("Attack");
                const ChildManager* cm = Managers::childManager.get();
                target->Damage(static_cast<int>(cm ? cm->childAttackPower * cm->curScale : 0.0f));
                if (WindowGame* hud = WindowManager::Hud())
                    hud->EnemyBarUpdate();
            }
        } else {
            if (_navAgent)
                _navAgent->speed = ApproachSpeed(followSpeed, 0.0f);
            SetWalkAnimation();
        }
        if (attackCooldown < attackInterval)
            attackCooldown += TICK;
        if (aggressionCooldown <= aggressionOffInterval)
            aggressionCooldown += TICK;
        co_await WaitSeconds(TICK);
    }
}

Routine ChildScript::TargetLook() {
    const uint64_t fight = transitions_;
    while (Owns(fight)) {
        const AIScript* target = curPlayerTarget.get();
        if (target && _navAgent && _navAgent->remainingDistance() <= attackRange + BITE_SLACK) {
            const Vector3 at = transform().position();
            const Vector3 to = target->transform().position();
            const Vector3 flat{to.x - at.x, 0.0f, to.z - at.z};
            if (glm::length(flat) > 1e-4f)
                transform().SetRotation(Quat::LookRotation(flat));
        }
        co_await NextFrame();
    }
}

// ---- meals ------------------------------------------------------------------------------

void ChildScript::ReportMeal(const ItemScript& food) {
    const ChildManager* cm = Managers::childManager.get();
    ChildNeedsScript* needs = cm ? cm->needsScript.get() : nullptr;
    if (!needs)
        return;
    switch (food.itemId) {
        case ItemResource::BERRY:
            needs->ReportProgress(ChildNeed::EAT_BERRY);
            break;
        case ItemResource::MUSHROOM:
            needs->ReportProgress(ChildNeed::EAT_MUSHROOM);
            break;
        case ItemResource::CORN:
            needs->ReportProgress(ChildNeed::EAT_ACORN);
            break;
        case ItemResource::BAD_FOOD:
        case ItemResource::BRANCH:
            break;
    }
}

void ChildScript::TakeFromPlayer(const ItemScript& food) {
    if (PlayerManager* pm = Managers::playerManager.get(); pm && pm->playerScript) {
        pm->playerScript->LetGoOf(food);
        pm->playerScript->UpdateButtons();
    }
}

// Out with the squirrel the child fetches the food it was offered (curFood); anywhere else
// it eats what the squirrel holds in its mouth. Then back to what it was doing.
Routine ChildScript::Eating(ChildState previous) {
    const uint64_t mine = transitions_;
    const PlayerManager* pm = Managers::playerManager.get();
    const Handle<PlayerScript> squirrel = pm ? pm->playerScript : nullptr;
    auto held = [&squirrel](const Handle<ItemScript>& food) {
        return squirrel && squirrel->picked && squirrel->pickedItem == food;
    };
    Handle<ItemScript> food = squirrel && squirrel->picked ? squirrel->pickedItem : nullptr;
    if (previous == ChildState::IDLE || previous == ChildState::FOLLOWING) {
        food = curFood;
        if (!food || (held(food) && food->respawned)) {
            ChangeState(previous);
            co_return;
        }
        if (std::optional<NavMeshHit> near =
                NavMesh::SamplePosition(food->transform().position(), FETCH_SAMPLE_RADIUS)) {
            StoppingDistanceRestore stopping(_navAgent, FETCH_STOPPING);
            RequestPath(near->position);
            while (_navAgent && _navAgent->hasPath()) {
                if (!food || (held(food) && food->respawned)) {
                    stopping.Restore();
                    ChangeState(previous);
                    co_return;
                }
                _navAgent->speed = ApproachSpeed(followSpeed, 0.0f);
                SetWalkAnimation();
                co_await WaitSeconds(TICK);
                if (!Owns(mine))
                    co_return;
            }
        }
    }
    const ChildManager* cm = Managers::childManager.get();
    const bool offered = food && food == curFood;
    const bool handed = food && held(food) && cm && cm->childStage >= 1 && Edible(*food);
    if (!offered && !handed) {
        ChangeState(previous);
        co_return;
    }
    if (_navAgent && _navAgent->isActiveAndEnabled())
        _navAgent->ResetPath();
    SetSpeed(0.0f);
    ReportMeal(*food);
    food->ChildPick();
    food->Respawn(true);
    SetAnimatorBool("eat", true);
    // Beside the state routine, so that a state change meanwhile does not leave the food
    // half in the squirrel's mouth.
    StartRoutine(Chewing(food, previous, mine));
}

Routine ChildScript::Chewing(Handle<ItemScript> food, ChildState previous, uint64_t transition) {
    while (food && Shown(*food) && Owns(transition))
        co_await WaitSeconds(TICK);
    if (!food)
        co_return;
    if (Owns(transition)) {
        SetAnimatorBool("eat", false);
        TakeFromPlayer(*food);
        ChangeState(previous);
        co_return;
    }
    // Interrupted: the child keeps the food all the same.
    if (Shown(*food)) {
        food->ChildPick();
        food->Respawn(true);
    }
    TakeFromPlayer(*food);
}

// ---- drinking ---------------------------------------------------------------------------

// Two seconds, in twenty steps of 0.1 s; a state change before the end reports nothing.
Routine ChildScript::Drink() {
    const uint64_t mine = transitions_;
    const ChildManager* cm = Managers::childManager.get();
    ChildNeedsScript* needs = cm ? cm->needsScript.get() : nullptr;
    if (!needs || !needs->isChildThirst) {
        WindowManager* wm = Managers::windowManager.get();
        if (wm && wm->childSpecialButtonState == WindowManager::ChildSpecialButtonState::CHILD_DRINK)
            wm->HideChildSpecialButton();
        ChangeState(ChildState::FOLLOWING);
        co_return;
    }
    SetAnimatorBool("drink", true);
    SetAgentOn(false);
    for (float amount = 0.0f; amount < DRINK_GOAL; amount += TICK) {
        co_await WaitSeconds(TICK);
        if (!Owns(mine))
            co_return;
    }
    SetAnimatorBool("drink", false);
    if (needs)
        needs->ReportProgress(ChildNeed::DRINK);
    if (Owns(mine))
        ChangeState(ChildState::FOLLOWING);
}

}  // namespace ho
