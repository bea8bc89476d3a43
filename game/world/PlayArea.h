#pragma once
// The part of a play scene that the game's moving things may be in: a rectangle of the
// ground plane, closed by the scene's barrier round it, over the scene's ground. The
// squirrel is brought back when it leaves it (PlayAreaGuard); animals and items ask here
// whether a point is inside and where the nearest inside point is.
//
// Lives on the scene object "PlayArea". A scene without one has no bounds: every point
// counts as inside and on the ground.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ho {

class HeightFieldCollider;

class PlayArea final : public Component {
    HO_COMPONENT(PlayArea)
public:
    Vector2 areaMin{0.0f};  // world x and z of the rectangle's near corner
    Vector2 areaMax{0.0f};  // and of its far corner
    // How far below the ground a body has fallen through it, not just dipped into it (units).
    float fallDepth = 2.0f;
    Handle<HeightFieldCollider> ground;  // the terrain; unset: no ground test

    void Reflect(Reflector& r) override;

    // The play area of the current World's active scene, or null.
    static PlayArea* Current();

    // Within the rectangle by `margin` (units; a negative margin reaches outside it).
    bool Contains(Vector3 point, float margin = 0.0f) const;
    // The point moved (along the ground plane only) into the rectangle by `margin`.
    Vector3 ClampInside(Vector3 point, float margin = 0.0f) const;
    // The ground's height at (x, z), if the ground reaches there.
    std::optional<float> GroundHeight(float x, float z) const;
    // Out of the rectangle, or fallen through the ground (or where there is no ground).
    bool Lost(Vector3 point) const;
};

}  // namespace ho
