/*
 * Turns a texel rectangle into texture coordinates by dividing its corners by the texture's size;
 * without a texture or with an empty rectangle, the corners fall back to 0 and 1.
 */
#include "engine/ui/Sprite.h"

namespace ho {

Vector2 Sprite::uvMin() const {
    if (!texture || rect.width <= 0.0f || rect.height <= 0.0f || texture->width <= 0 || texture->height <= 0)
        return {0.0f, 0.0f};
    // In a 64 texel wide texture, x 16 and width 32 give 0.25 here and 0.75 in uvMax.
    return rect.min() / Vector2{texture->width, texture->height};
}

Vector2 Sprite::uvMax() const {
    if (!texture || rect.width <= 0.0f || rect.height <= 0.0f || texture->width <= 0 || texture->height <= 0)
        return {1.0f, 1.0f};
    return rect.max() / Vector2{texture->width, texture->height};
}

void Sprite::Reflect(Reflector& r) {
    r.Property<std::string>("name", [this] { return texture ? texture->name : std::string(); });
    r.Property<Vector4>("rect", [this] { return Vector4{rect.x, rect.y, rect.width, rect.height}; });
}

}  // namespace ho
