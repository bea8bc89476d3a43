/*
 * Runs a snow heap from hidden to dug. Awake hides it; Activate shows it over a buried object; the
 * trigger methods register it with the player and offer the dig button while the squirrel is in
 * reach. Disable then starts Digging, which wakes the buried object, sinks the heap and destroys
 * it. The player's snowHeap handle and the window manager's button state are shared with other
 * heaps, so leaving one must not clear another's claim.
 */
#include "game/world/SnowHeapScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/ui/WindowManager.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemScript.h"
#include "game/world/PlayerBody.h"

namespace ho {

using SpecialButtonState = WindowManager::SpecialButtonState;

void SnowHeapScript::Reflect(Reflector& r) {
    r.Field("_colliders", _colliders);
    r.Field("_mesh", _mesh);
    r.Field("diggedObj", diggedObj);
    r.Method("Disable", this, &SnowHeapScript::Disable);
}

void SnowHeapScript::Awake() {
    _colliders.clear();
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true))
        _colliders.push_back(c);
    _mesh = GetComponentInChildren<MeshRenderer>(true);
    SetCollidersOn(false);
    if (_mesh)
        _mesh->SetEnabled(false);
}

SnowHeapScript* SnowHeapScript::Over(const GameObject& buried) {
    const GameObject* parent = buried.parent();
    if (!parent)
        return nullptr;
    // Only direct children of the buried object's parent are searched, and the first heap wins, so
    // each buried object needs a parent of its own shared with its heap.
    for (size_t i = 0; i < parent->childCount(); ++i)
        if (auto* heap = parent->child(i)->GetComponent<SnowHeapScript>())
            return heap;
    return nullptr;
}

void SnowHeapScript::SetCollidersOn(bool on) {
    for (const Handle<Collider>& c : _colliders)
        if (c)
            c->SetEnabled(on);
}

void SnowHeapScript::Activate(GameObject& buried) {
    diggedObj = &buried;
    // Only an object with an ItemScript is switched off; an ice acorn stays active and is woken
    // through its own Activate when dug.
    if (buried.GetComponent<ItemScript>())
        buried.SetActive(false);
    SetCollidersOn(true);
    if (_mesh)
        _mesh->SetEnabled(true);
}

void SnowHeapScript::OnTriggerEnter(Collider& other) {
    PlayerManager* pm = Managers::playerManager.get();
    if (!PlayerBody::Is(other))
        return;
    // No null test is needed: PlayerBody::Is has just confirmed both the manager and its
    // playerScript.
    pm->playerScript->snowHeap = this;
    if (Managers::windowManager)
        Managers::windowManager->ShowSpecialButton(SpecialButtonState::SNOW_HEAP);
}

void SnowHeapScript::OnTriggerExit(Collider& other) {
    PlayerManager* pm = Managers::playerManager.get();
    // Where two heaps overlap, entering the second replaces the first in snowHeap. Leaving the
    // first then stops here and keeps the second's offer.
    if (!PlayerBody::Is(other) || pm->playerScript->snowHeap.get() != this)
        return;
    // Out of reach: nothing is left to dig, even through a button pressed late.
    pm->playerScript->snowHeap.Reset();
    if (WindowManager* wm = Managers::windowManager.get()) {
        wm->specialButtonState = SpecialButtonState::DISABLE;
        wm->HideSpecialButton();
    }
}

void SnowHeapScript::Disable() {
    StartRoutine(Digging());
}

Routine SnowHeapScript::Digging() {
    SetCollidersOn(true);
    if (WindowManager* wm = Managers::windowManager.get()) {
        wm->specialButtonState = SpecialButtonState::DISABLE;
        wm->HideSpecialButton();
    }
    // Woken before the heap sinks, so it is already there while the snow goes down. The handle may
    // be empty, and then the heap is dug with nothing under it.
    if (GameObject* buried = diggedObj.get()) {
        if (buried->GetComponent<ItemScript>())
            buried->SetActive(true);
        else if (auto* iceCorn = buried->GetComponent<IceCornScript>())
            iceCorn->Activate();
    }

    const float digTime = Managers::playerManager ? Managers::playerManager->diggingSpeed : 0.0f;
    // A digging time of zero skips the animation, which also keeps the division below from
    // dividing by zero.
    if (_mesh && _mesh->enabled() && digTime > 0.0f) {
        // Down by twice its scale over the digging time on the game clock, whatever the
        // frame rate: frame times counted one wait at a time fall behind when they vary.
        const float depth = 2.0f * transform().localScale().x;
        const Vector3 top = transform().position();
        const double start = Time::time();
        float done = 0.0f;
        while (done < 1.0f) {
            co_await NextFrame();
            done = std::min(1.0f, static_cast<float>(Time::time() - start) / digTime);
            // Measured from `top` each frame, so no error builds up. With scale 1, height 5 and 2
            // seconds, half a second gives done 0.25 and height 4.5; the cap at 1 ends it at
            // exactly 3.
            transform().SetPosition(top - Vector3{0.0f, depth * done, 0.0f});
        }
    }
    if (_mesh)
        _mesh->SetEnabled(false);
    SetCollidersOn(false);
    SetEnabled(false);
    // Last, because it destroys the object this routine runs on.
    GameObject::Destroy(&gameObject());
}

}  // namespace ho
