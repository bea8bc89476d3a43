/*
 * Each frame deals the glow sprites out from the front of the list to the idle, uncarried items in
 * reach, then switches off the rest, so no glow belongs to one item for long.
 */
#include "game/player/ReachHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/PlayerScript.h"
#include "game/world/ItemScript.h"

namespace ho {

void ReachHighlight::Reflect(Reflector& r) {
    r.Field("glows", glows);
    r.Field("height", height);
}

void ReachHighlight::Start() {
    if (!glows.empty())
        return;
    if (GameObject* root = GameObject::Find("ReachGlows"))
        for (SpriteRenderer* glow : root->GetComponentsInChildren<SpriteRenderer>(true))
            glows.push_back(glow);
}

void ReachHighlight::LateUpdate() {
    const PlayerScript* squirrel = GetComponent<PlayerScript>();
    size_t lit = 0;
    if (squirrel)
        for (const Handle<GameObject>& object : squirrel->items) {
            // When items outnumber glows, the earliest arrivals get them, as the list is in
            // arrival order.
            if (lit == glows.size())
                break;
            const ItemScript* item = object ? object->GetComponent<ItemScript>() : nullptr;
            if (!item || item->state != ItemScript::ItemState::IDLE ||
                (squirrel->picked && squirrel->pickedItem.get() == item))
                continue;
            SpriteRenderer* glow = glows[lit].get();
            if (!glow)
                continue;
            const Transform& at = item->transform();
            // At height 0.15, an item scaled to 2 has its glow 0.3 above its origin.
            glow->transform().SetPosition(at.position() + Vec3::up * (height * at.localScale().y));
            glow->SetEnabled(true);
            ++lit;
        }
    // With 5 glows and 2 lit, indices 2 to 4 go dark; without a PlayerScript, lit stays 0 and all
    // do.
    for (size_t i = lit; i < glows.size(); ++i)
        if (glows[i])
            glows[i]->SetEnabled(false);
}

}  // namespace ho
