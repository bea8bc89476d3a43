/*
 * Collects the figure's renderers, animator and icon once in Awake, then runs an endless routine,
 * started each time the object is enabled, that switches them together by the player's distance.
 * The shown state isn't stored: it is read back from the first body renderer, so that renderer
 * must stay in step with the rest.
 */
#include "game/family/FamilyFigure.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/world/PlayerBody.h"

namespace ho {
namespace {

constexpr double CHECK_INTERVAL = 1.0;  // seconds between two distance checks

}  // namespace

void FamilyFigure::Reflect(Reflector& r) {
    r.Field("_mesh", _mesh);
    r.Field("_animator", _animator);
    r.Field("iconMesh", iconMesh);
    r.Property<bool>("bodyShown", [this] { return BodyShown(); });
}

void FamilyFigure::Awake() {
    _animator = GetComponent<Animator>();
    body_.clear();
    // The true argument takes in parts that are switched off at this moment; without it they would
    // never be hidden or shown with the rest.
    for (MeshRenderer* renderer : gameObject().GetComponentsInChildren<MeshRenderer>(true))
        body_.push_back(renderer);
    _mesh = body_.empty() ? nullptr : body_.front().get();
    iconMesh = GetComponentInChildren<SpriteRenderer>(true);
}

void FamilyFigure::OnEnable() {
    StartRoutine(HideWhileFar());
}

bool FamilyFigure::BodyShown() const {
    return _mesh && _mesh->enabled();
}

void FamilyFigure::SetShown(bool shown) {
    for (const Handle<MeshRenderer>& renderer : body_)
        if (renderer)
            renderer->SetEnabled(shown);
    if (_animator)
        _animator->SetEnabled(shown);
    if (iconMesh)
        iconMesh->SetEnabled(shown);
}

// Before the player is bound (the first frames of a scene) there is nothing to measure
// from, and the figure stays as it is.
Routine FamilyFigure::HideWhileFar() {
    for (;;) {
        Vector3 player;
        const PlayerManager* pm = Managers::playerManager.get();
        if (pm && PlayerBody::Position(player)) {
            // Beyond the radius the parts are switched off again at every check, so one enabled in
            // between is hidden within about a second. A distance equal to the radius counts as
            // near: with a radius of 40, a figure at 40 is shown and one at 40.5 is hidden.
            if (glm::distance(transform().position(), player) > pm->itemSpawnRadius)
                SetShown(false);
            else if (!BodyShown())
                SetShown(true);
        }
        co_await WaitSeconds(CHECK_INTERVAL);
    }
}

}  // namespace ho
