#pragma once
// A rectangle filled with a sprite (or plain colour), tinted by `color`. `fillAmount` cuts
// it horizontally from the left: bars set it to the fraction they show.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace ho {

class Image final : public Graphic {
    HO_COMPONENT(Image)
public:
    Sprite sprite;
    float fillAmount = 1.0f;  // 0..1 of the width, from the left edge

    void Reflect(Reflector& r) override;
    void Populate(const GraphicContext& context, DrawList2D& out) override;
};

}  // namespace ho
