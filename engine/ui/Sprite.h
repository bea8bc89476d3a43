#pragma once
// A picture for an Image: a texture and the part of it to show.
#include <string>

#include "engine/core/Reflect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Rect.h"

namespace ho {

struct Sprite {
    TextureRef texture;  // null: the image draws plain colour
    Rect rect;           // texels, origin top left; zero size = the whole texture

    // Texture coordinates of `rect` (0..1, origin top left).
    Vector2 uvMin() const;
    Vector2 uvMax() const;
    explicit operator bool() const { return static_cast<bool>(texture); }
    bool operator==(const Sprite& o) const { return texture == o.texture && rect == o.rect; }

    void Reflect(Reflector& r);
};

}  // namespace ho
