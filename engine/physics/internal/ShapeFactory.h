#pragma once
// Builds the Bullet shape for a collider at a given world scale. Engine-internal.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace ho {

class Collider;

// A shape and whatever it reads from (Bullet's height fields and meshes do not copy).
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> inner;  // the unscaled mesh under a scaled wrapper
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<float> heights;
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    // Where the shape's own origin sits in the collider's local space, relative to `center`.
    Vector3 localOffset{0.0f};
    bool concave = false;
    int columns = 0;  // height fields: the grid the heights are laid on
    int rows = 0;
};

// Null shape when the collider has nothing to collide with (an empty mesh or height field).
BuiltShape BuildShape(const Collider& collider, Vector3 scale);

}  // namespace ho
