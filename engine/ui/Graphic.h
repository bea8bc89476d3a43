#pragma once
// Something a UI element draws (Image, Text). The canvas asks each active, enabled graphic
// for its triangles in hierarchy order, so later siblings cover earlier ones.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace ho {

// What a graphic needs to draw itself.
struct GraphicContext {
    Rect rect;                   // the element's rectangle in its own coordinates (canvas units, y up)
    Affine2D toPixels;           // own coordinates -> window pixels (y down: scale.y is negative)
    Color tint{1.0f};            // canvas groups' alpha and a button's state colour, to multiply in
    float pixelsPerUnit = 1.0f;  // the canvas scale (text is rasterised at its pixel size)
};

class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Whether pointer events can hit this graphic (and so reach the handlers above it).
    bool raycastTarget = true;

    virtual void Populate(const GraphicContext& context, DrawList2D& out) = 0;

protected:
    void ReflectGraphic(Reflector& r);
};

}  // namespace ho
