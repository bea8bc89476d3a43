/*
 * Takes an ice acorn from hidden to collectable and then to taken. Start hides it and waits for
 * the item manager's data; after that a taken acorn goes off, a buried one is handed to its snow
 * heap, and a free one is activated. Two routines then share the distance field: IdleHalo measures
 * it and drives the glow, and Idle only reads it for the mesh.
 */
#include "game/world/IceCornScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Managers.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestSpawner.h"
#include "game/services/Achievements.h"
#include "game/world/ItemManager.h"
#include "game/world/PlayerBody.h"
#include "game/world/SnowHeapScript.h"

namespace ho {
namespace {

constexpr double LOAD_POLL = 0.1;      // seconds between looks at the item manager
constexpr double DISTANCE_POLL = 1.0;  // seconds between distance tests

// Off beyond `radius`, on again within it.
void ShowWithin(Component* part, float distance, int radius) {
    if (!part)
        return;
    if (distance > static_cast<float>(radius))
        part->SetEnabled(false);
    else if (!part->enabled())
        part->SetEnabled(true);
}

}  // namespace

void IceCornScript::Reflect(Reflector& r) {
    r.Field("_mesh", _mesh);
    r.Field("_halo", _halo);
    r.Field("_collider", _collider);
    r.Field("isPicked", isPicked);
    r.Field("spawnRadius", spawnRadius);
    r.Field("isBurried", isBurried);
    r.Field("distance", distance);
    r.Method("Activate", this, &IceCornScript::Activate);
}

void IceCornScript::Start() {
    _mesh = GetComponentInChildren<MeshRenderer>(true);
    // Mesh and collider stay off until Activate, so the acorn can be neither seen nor taken before
    // its saved state is known.
    if (_mesh)
        _mesh->SetEnabled(false);
    if (GameObject* halo = gameObject().FindChild("Halo"))
        _halo = halo->GetComponent<SpriteRenderer>();
    _collider = GetComponent<Collider>();
    if (_collider)
        _collider->SetEnabled(false);
    StartRoutine(WaitForLoad());
}

void IceCornScript::Activate() {
    if (_collider)
        _collider->SetEnabled(true);
    // An earlier loop is stopped first, so calling Activate again does not leave two of them
    // running.
    StopRoutine(idle_);
    idle_ = StartRoutine(Idle());
}

void IceCornScript::OnTriggerEnter(Collider& other) {
    PlayerManager* pm = Managers::playerManager.get();
    if (isPicked || !PlayerBody::Is(other))
        return;
    if (Managers::soundManager)
        Managers::soundManager->PlayAudioClip(static_cast<int>(SoundIndex::COLLECT_GOLDCORN));
    if (pm->playerScript->iceCornParticle)
        pm->playerScript->iceCornParticle->Play();
    if (Managers::itemManager)
        Managers::itemManager->curIceCorns += 1;
    QuestSpawner::Send(QuestEvent::ICE_CORN_FINDED);
    Achievements::Send(AchievementsEvent::ICE_CORN);
    pm->ExpGain(pm->expForGoldCorn);
    // Set before the object goes off, so a repeated contact cannot count the acorn twice.
    isPicked = true;
    gameObject().SetActive(false);
}

Routine IceCornScript::WaitForLoad() {
    while (!Managers::itemManager || !Managers::itemManager->dataLoadComplete)
        co_await WaitSeconds(LOAD_POLL);
    if (isPicked) {
        gameObject().SetActive(false);
        co_return;
    }
    // Started before the buried case returns, because the glow has to work under the snow too.
    StartRoutine(IdleHalo());
    if (isBurried)
        if (SnowHeapScript* heap = SnowHeapScript::Over(gameObject())) {
            heap->Activate(gameObject());
            co_return;
        }
    Activate();
}

Routine IceCornScript::IdleHalo() {
    while (true) {
        Vector3 player;
        // Without a player position the old distance is kept; at first that is the largest float,
        // so the glow stays hidden.
        if (PlayerBody::Position(player))
            distance = glm::distance(transform().position(), player);
        ShowWithin(_halo.get(), distance, spawnRadius);
        co_await WaitSeconds(DISTANCE_POLL);
    }
}

Routine IceCornScript::Idle() {
    // The distance is the one the glow last measured.
    while (true) {
        // This loop relies on IdleHalo for fresh values, so the mesh can follow the glow up to
        // about one poll later.
        ShowWithin(_mesh.get(), distance, spawnRadius);
        co_await WaitSeconds(DISTANCE_POLL);
    }
}

}  // namespace ho
