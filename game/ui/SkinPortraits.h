#pragma once
// The skin store's pictures, painted in code: the squirrel sitting up with an acorn, in a
// skin's own fur (its body texture laid over the silhouette and shaded), on a round badge.
// The same silhouette, plain, is the main menu's symbol of the store.
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/ui/Paint.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/VectorPainter.h"

namespace ho {

class SkinPortraits {
public:
    SkinPortraits() = delete;

    static constexpr int SIZE = 256;  // pixels per side of a portrait

    // One portrait per fur, in order, painted on worker threads; a missing fur gives a
    // portrait in plain grey.
    static std::vector<Sprite> Make(const std::vector<TextureRef>& bodyFur);
    // The squirrel's outline (tail, body, head, ears, legs) filled with `fill`, in a picture
    // `size` pixels square.
    static void PaintSilhouette(VectorPainter& painter, float size, const Paint& fill);
};

}  // namespace ho
