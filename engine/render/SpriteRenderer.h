#pragma once
// A picture in the world: a textured quad of `size` metres around the object's position,
// scaled by the object. It can keep facing the camera (a billboard) or stand upright and
// only turn about +Y. Sprites blend with what is behind them and take the fog, so they
// are drawn after solid meshes, farthest first.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace ho {

enum class SpriteFacing {
    TRANSFORM,       // lies in the object's XY plane, front towards -Z
    CAMERA,          // always square to the camera
    CAMERA_UPRIGHT,  // turns about the world's +Y only, like a sign on a post
};

class SpriteRenderer final : public Component {
    HO_COMPONENT(SpriteRenderer)
public:
    TextureRef sprite;           // null: a plain quad of `color`
    Color color{1.0f};           // multiplied with the sprite
    Vector2 size{1.0f, 1.0f};    // metres
    Vector2 pivot{0.5f, 0.5f};   // point of the quad at the object's position, (0, 0) = bottom left
    SpriteFacing facing = SpriteFacing::CAMERA;

    SpriteRenderer();
    ~SpriteRenderer() override;
    void Reflect(Reflector& r) override;
};

}  // namespace ho
