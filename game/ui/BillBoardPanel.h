#pragma once
// An element of the overlay pinned to a point of the 3D world (the child's stage bar and
// need icon over the child): every frame it moves to where the point shows on screen and
// scales so that its width spans `worldWidth` metres at that distance, so it reads like a
// sign on the world object it belongs to; it fades out while the point is behind the
// camera. It needs a RectTransform and a CanvasGroup on its object, under a Canvas.
#include "engine/core/Component.h"

namespace ho {

class Transform;

class BillBoardPanel final : public Component {
    HO_COMPONENT(BillBoardPanel)
public:
    Handle<Transform> target;  // the point followed: this object's parent when unset
    float worldWidth = 0.5f;   // metres
    float maxScale = 3.0f;     // up close it stops growing
    float minScale = 0.15f;    // far away it stays legible

    void Reflect(Reflector& r) override;
    void LateUpdate() override;
};

}  // namespace ho
