#include "game/world/ItemScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Managers.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/seasons/SeasonManager.h"
#include "game/ui/WindowManager.h"
#include "game/world/ItemManager.h"
#include "game/world/PlayArea.h"
#include "game/world/PlayerBody.h"
#include "game/world/SnowHeapScript.h"

namespace ho {
namespace {

constexpr double LOAD_POLL = 0.1;         // seconds between looks at the item manager
constexpr double SCALE_STEP_WAIT = 0.01;  // seconds per shrink or growth step
constexpr double DISTANCE_POLL = 1.0;     // seconds between distance tests
constexpr float SHRINK_STEP = 0.05f;
constexpr float CHILD_SHRINK_STEP = 0.01f;  // the child eats slowly
constexpr float GROW_STEP = 0.05f;
constexpr int FIRST_BAD_FOOD = 10;  // ids below are the good foods

bool InWinterScene() {
    return Managers::windowManager && Managers::seasonManager &&
           Managers::windowManager->levelName == Managers::seasonManager->seasonScenes[1];
}

// Uniform in [0, 1): the generator's value includes 1, which would never win a roll of 1.
float RollValue() {
    float r = Random::value();
    while (r >= 1.0f)
        r = Random::value();
    return r;
}

}  // namespace

void ItemScript::Reflect(Reflector& r) {
    r.Field("_mesh", _mesh);
    r.Field("_collider", _collider);
    r.Field("pickRotateOverride", pickRotateOverride);
    r.Field("pickScale", pickScale);
    r.Field("baseScale", baseScale);
    r.Field("spawnChance", spawnChance);
    r.Field("spawnInterval", spawnInterval);
    r.Field("state", state);
    r.Field("spawnCenter", spawnCenter);
    r.Field("spawnRot", spawnRot);
    r.Field("maxSpawnDelayed", maxSpawnDelayed);
    r.Field("quality", quality);
    r.Field("points", points);
    r.Field("itemId", itemId);
    r.Field("isFood", isFood);
    r.Field("respawned", respawned);
    r.Field("isBurried", isBurried);
    r.Field("isExisted", isExisted);
    r.Method("Pick", this, &ItemScript::Pick);
    r.Method("ChildPick", this, &ItemScript::ChildPick);
    r.Method("Drop", this, &ItemScript::Drop);
    r.Method("Respawn", this, &ItemScript::Respawn);
    r.Method("Activate", this, &ItemScript::Activate);
}

// Start, not Awake: the item manager's scene-loaded handler runs between the two and must
// see every item of a winter scene before any has hidden itself.
void ItemScript::Start() {
    baseScale = transform().localScale().x;
    spawnCenter = transform().position();
    spawnRot = transform().eulerAngles();
    _mesh = GetComponentInChildren<MeshRenderer>(true);
    Collider* box = GetComponent<BoxCollider>();
    _collider = box ? box : GetComponentInChildren<BoxCollider>(true);
    routine_ = StartRoutine(WaitForLoad());
}

// ---- operations -------------------------------------------------------------------------

void ItemScript::Pick() {
    SetColliderOn(false);
    PlayerManager* pm = Managers::playerManager.get();
    if (pm && pm->slotToPick) {
        gameObject().SetParent(pm->slotToPick.get());
        transform().SetPosition(pm->slotToPick->transform().position());
    }
    transform().SetEulerAngles(pickRotateOverride);
    SetUniformScale(pickScale);
}

void ItemScript::ChildPick() {
    SetColliderOn(false);
    ChildManager* cm = Managers::childManager.get();
    if (cm && cm->slotToPick)
        transform().SetPosition(cm->slotToPick->transform().position());
    transform().SetEulerAngles(pickRotateOverride);
    if (cm)
        SetUniformScale(cm->childPickScale);
}

void ItemScript::Drop() {
    SetColliderOn(true);
    PlayerManager* pm = Managers::playerManager.get();
    if (pm && pm->slotToDrop)
        gameObject().SetParent(pm->slotToDrop.get());
    if (pm && pm->playerScript) {
        const Transform& player = pm->playerScript->transform();
        Vector3 at = player.position() + 0.1f * player.up();
        // Where the squirrel can reach it again, whatever it stood on.
        if (const PlayArea* area = PlayArea::Current())
            at = area->ClampInside(at);
        transform().SetPosition(at);
    }
    SetUniformScale(baseScale);
}

void ItemScript::Respawn(bool eating) {
    isExisted = false;
    respawned = false;
    PlayerManager* pm = Managers::playerManager.get();
    if (pm && pm->slotToDrop)
        gameObject().SetParent(pm->slotToDrop.get(), true);
    Enter(ItemState::DISABLED, Disabled(spawnInterval, eating));
}

void ItemScript::Activate() {
    Enter(ItemState::DISABLED, Disabled(0.0f, false));
}

// ---- state machine ----------------------------------------------------------------------

// Stopping the previous routine keeps one routine per item even when a transition comes
// from outside (a consumption, a scene event) while another routine is still waiting.
// A routine may enter the next state before its own first wait; the handle kept is then
// that newer one.
void ItemScript::Enter(ItemState next, Routine routine) {
    const uint64_t mine = ++transitions_;
    StopRoutine(routine_);
    state = next;
    RoutineHandle started = StartRoutine(std::move(routine));
    if (transitions_ == mine)
        routine_ = started;
}

void ItemScript::SetColliderOn(bool on) {
    if (_collider)
        _collider->SetEnabled(on);
}

void ItemScript::SetMeshShown(bool shown) {
    if (_mesh)
        _mesh->SetEnabled(shown);
}

void ItemScript::SetUniformScale(float scale) {
    transform().SetLocalScale(Vector3(scale));
}

bool ItemScript::TrySpawnRoll() const {
    if (respawned)
        return true;
    const PlayerManager* pm = Managers::playerManager.get();
    float bonus = 0.0f;
    if (pm)
        bonus = static_cast<int>(itemId) < FIRST_BAD_FOOD ? pm->foodChanceInc : pm->branchChanceInc;
    return RollValue() < spawnChance + bonus;
}

// ---- routines ---------------------------------------------------------------------------

Routine ItemScript::WaitForLoad() {
    SetMeshShown(false);
    while (!Managers::itemManager || !Managers::itemManager->dataLoadComplete)
        co_await WaitSeconds(LOAD_POLL);
    SetMeshShown(true);
    // A buried item leaves the cycle under its heap, which hides its whole object until
    // the heap is dug; it then lies there as it was made, visible and pickable.
    if (isBurried && isExisted)
        if (SnowHeapScript* heap = SnowHeapScript::Over(gameObject())) {
            heap->Activate(gameObject());
            co_return;
        }
    Enter(ItemState::DISABLED, Disabled(0.0f, false));
}

Routine ItemScript::Disabled(float pause, bool eating) {
    SetColliderOn(false);
    float scale = baseScale;
    float step = SHRINK_STEP;
    if (eating) {
        scale = Managers::childManager ? Managers::childManager->childPickScale : transform().localScale().x;
        step = CHILD_SHRINK_STEP;
    }
    if (_mesh && _mesh->enabled()) {
        while (scale > 0.0f) {
            scale = std::max(0.0f, scale - step);
            SetUniformScale(scale);
            co_await WaitSeconds(SCALE_STEP_WAIT);
        }
    }
    SetMeshShown(false);
    if (pause != 0.0f)
        co_await WaitSeconds(pause);

    while (state == ItemState::DISABLED) {
        Vector3 player;
        const float radius = Managers::playerManager ? Managers::playerManager->itemSpawnRadius : 0.0f;
        if (!PlayerBody::Position(player) || glm::distance(spawnCenter, player) >= radius) {
            co_await WaitSeconds(DISTANCE_POLL);
            continue;
        }
        bool spawns;
        if (isFood && InWinterScene()) {
            if (!isExisted)
                co_return;  // winter food once eaten stays away for the rest of the winter
            spawns = true;
        } else {
            spawns = TrySpawnRoll();
        }
        if (spawns) {
            respawned = true;
            Enter(ItemState::SPAWNING, Spawning());
            co_return;
        }
        co_await WaitSeconds(spawnInterval);
        co_await WaitSeconds(DISTANCE_POLL);
    }
}

Routine ItemScript::Spawning() {
    float scale = 0.0f;
    SetUniformScale(scale);
    SetMeshShown(true);
    transform().SetPosition(spawnCenter);
    transform().SetEulerAngles(spawnRot);
    // The last step may pass baseScale: it is not clamped.
    while (scale < baseScale) {
        scale += GROW_STEP;
        SetUniformScale(scale);
        co_await WaitSeconds(SCALE_STEP_WAIT);
    }
    SetColliderOn(true);
    Enter(ItemState::IDLE, Idle());
}

Routine ItemScript::Idle() {
    while (state == ItemState::IDLE) {
        Vector3 player;
        const float radius = Managers::playerManager ? Managers::playerManager->itemSpawnRadius : 0.0f;
        if (PlayerBody::Position(player) && glm::distance(transform().position(), player) > radius) {
            respawned = false;
            Enter(ItemState::DISABLED, Disabled(0.0f, false));
            co_return;
        }
        co_await WaitSeconds(DISTANCE_POLL);
    }
}

}  // namespace ho
