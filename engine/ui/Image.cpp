#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Reflect.h"

namespace ho {

void Image::Reflect(Reflector& r) {
    ReflectGraphic(r);
    r.Field("sprite", sprite);
    r.Field("fillAmount", fillAmount);
}

void Image::Populate(const GraphicContext& c, DrawList2D& out) {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);  // NaN compares false: no fill
    Color tinted = color * c.tint;
    if (!(fill > 0.0f) || tinted.a <= 0.0f || c.rect.width <= 0.0f || c.rect.height <= 0.0f)
        return;
    Rect shown = c.rect;
    shown.width *= fill;
    Vector2 uvMin = sprite.uvMin(), uvMax = sprite.uvMax();
    uvMax.x = uvMin.x + (uvMax.x - uvMin.x) * fill;
    // Own coordinates are y up and textures top row first: the rect's top edge takes uvMin.y.
    Rect px = c.toPixels.Apply(shown);
    out.AddQuad(px.min(), px.max(), uvMin, uvMax, tinted, sprite.texture);
}

}  // namespace ho
