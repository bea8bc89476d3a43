#pragma once
// The child's stages and buttons. For now it joins the scene flow only: its scene-loaded
// handler runs fourth, after the window, player and sound managers.
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace ho {

class ChildManager final : public Component {
    HO_COMPONENT(ChildManager)
public:
    Handle<GameObject> slotToPick;  // the child's mouth slot ("ChildSlotToPick")
    float childPickScale = 0.7f;    // uniform scale of a food item the child holds

    // Follows scene loads (called once, by the registry).
    void Init();
    // Binds the child of a play scene once the child's rules exist; nothing in "Menu"
    // and "Preload".
    void Load(Scene& scene, LoadSceneMode mode);
};

}  // namespace ho
