#pragma once
// A label of the overlay pinned to a point of the 3D world (the count over a hollow's food
// heap): every frame it moves its element to where the point shows on screen and sizes its
// text to `worldHeight` metres at that distance, so it reads like writing on the world
// object it belongs to; it hides while the point is behind the camera. It needs a
// RectTransform and a Text on its object, under a Canvas.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ho {

class Transform;

class BillBoardText final : public Component {
    HO_COMPONENT(BillBoardText)
public:
    Handle<Transform> target;  // the point followed: this object's parent when unset
    float worldHeight = 0.1f;  // the text's em size at the target, metres
    int minFontSize = 8;       // canvas units: still legible far away...
    int maxFontSize = 72;      // ...and not a wall of text up close

    void Reflect(Reflector& r) override;
    void LateUpdate() override;
};

}  // namespace ho
