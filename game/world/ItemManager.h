#pragma once
// Winter items, ice acorns and dug snow heaps. For now it joins the scene flow only: its
// scene-loaded handler runs last, after every other manager's.
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

namespace ho {

class ItemManager final : public Component {
    HO_COMPONENT(ItemManager)
public:
    // Follows scene loads (called once, by the registry).
    void Init();
    // Binds the winter items and ice acorns of the winter scene, and counts the picked ice
    // acorns in "Menu", once the items' rules exist.
    void Load(Scene& scene, LoadSceneMode mode);
};

}  // namespace ho
