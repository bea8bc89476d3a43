#pragma once
// Keeps a world-space picture (the icons above the food heap, the spouse and the child)
// over its target and turned the way the main camera looks at it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace ho {

class BillBoardSprite final : public Component {
    HO_COMPONENT(BillBoardSprite)
public:
    Handle<GameObject> targetObj;  // followed when set
    Vector3 offset{0.0f};          // added to the target's position, metres

    void Reflect(Reflector& r) override;
    void Update() override;
};

}  // namespace ho
