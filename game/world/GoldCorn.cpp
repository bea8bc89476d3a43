/*
 * Shows a golden acorn only near the squirrel and pays out when it is touched. A polling routine,
 * started on each enable, switches the mesh and the glow together, while the trigger handles the
 * taking and then switches the whole object off.
 */
#include "game/world/GoldCorn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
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
#include "game/world/PlayerBody.h"

namespace ho {
namespace {

constexpr double DISTANCE_POLL = 1.0;  // seconds between distance tests

}  // namespace

void GoldCorn::Reflect(Reflector& r) {
    r.Field("_mesh", _mesh);
    r.Field("_halo", _halo);
    r.Field("cornId", cornId);
    r.Field("isPiked", isPiked);
    r.Field("spawnRadius", spawnRadius);
}

void GoldCorn::Awake() {
    _mesh = GetComponentInChildren<MeshRenderer>(true);
    if (GameObject* halo = gameObject().FindChild("Halo"))
        _halo = halo->GetComponent<SpriteRenderer>();
}

void GoldCorn::OnEnable() {
    StartRoutine(Idle());
}

void GoldCorn::SetShown(bool shown) {
    if (_mesh)
        _mesh->SetEnabled(shown);
    if (_halo)
        _halo->SetEnabled(shown);
}

// Only the renderers are switched, so the object stays active and this loop can show it again.
// With a spawnRadius of 120, a distance of 121 hides the acorn and exactly 120 shows it. While no
// player position is available, the last look stays.
Routine GoldCorn::Idle() {
    while (true) {
        Vector3 player;
        if (PlayerBody::Position(player)) {
            if (glm::distance(transform().position(), player) > static_cast<float>(spawnRadius))
                SetShown(false);
            else if (_mesh && !_mesh->enabled())
                SetShown(true);
        }
        co_await WaitSeconds(DISTANCE_POLL);
    }
}

void GoldCorn::OnTriggerEnter(Collider& other) {
    PlayerManager* pm = Managers::playerManager.get();
    if (isPiked || !PlayerBody::Is(other))
        return;
    if (Managers::soundManager)
        Managers::soundManager->PlayAudioClip(static_cast<int>(SoundIndex::COLLECT_GOLDCORN));
    if (pm->playerScript->goldCornParticle)
        pm->playerScript->goldCornParticle->Play();
    pm->curGoldCorns += 1;
    Achievements::Send(AchievementsEvent::GOLD_CORN);
    QuestSpawner::Send(QuestEvent::GOLD_CORN_FINDED);
    pm->ExpGain(pm->expForGoldCorn);
    // Set before the object goes off, so a further contact returns at the top and the acorn counts
    // once.
    isPiked = true;
    gameObject().SetActive(false);
}

}  // namespace ho
