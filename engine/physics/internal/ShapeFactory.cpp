/*
 * Turns a collider and a world scale into a Bullet shape, bundled with the buffers that shape
 * points into. Convex kinds take their sizes from ScaledDimensions, while height fields and meshes
 * first copy their data into the result and then hand Bullet pointers to those copies. The vectors
 * in the result must therefore not be resized while the shape is in use.
 */
#include "engine/physics/internal/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/internal/ColliderGeometry.h"

namespace ho {
namespace {

// Bullet keeps boxes and cylinders a margin inside their outline; a margin larger than
// the shape would turn it inside out, so small shapes get a smaller one.
template <class Shape>
std::unique_ptr<btCollisionShape> WithMargin(std::unique_ptr<Shape> shape, Vector3 halfExtents) {
    float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    // With a current margin of 0.04 and a smallest half extent of 0.05 the margin drops to 0.025;
    // with a smallest half extent of 1 it stays at 0.04.
    shape->setMargin(std::min(shape->getMargin(), 0.5f * smallest));
    return shape;
}

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }

}  // namespace

BuiltShape BuildShape(const Collider& collider, Vector3 scale) {
    BuiltShape out;
    ScaledSize size = ScaledDimensions(collider, scale);
    switch (collider.shapeType()) {
        case ColliderShape::BOX:
            out.shape = WithMargin(std::make_unique<btBoxShape>(ToBt(size.halfExtents)), size.halfExtents);
            break;
        case ColliderShape::SPHERE:
            out.shape = std::make_unique<btSphereShape>(size.radius);
            break;
        case ColliderShape::CAPSULE:
        case ColliderShape::CONTROLLER:
            // Bullet wants the distance between the cap centres, not the full length: height 1.8
            // with radius 0.3 gives 1.2. A height below two radii clamps to 0, which leaves a
            // sphere.
            out.shape = std::make_unique<btCapsuleShape>(size.radius, std::max(0.0f, size.height - 2.0f * size.radius));
            break;
        case ColliderShape::CYLINDER:
            out.shape = WithMargin(std::make_unique<btCylinderShape>(ToBt(size.halfExtents)), size.halfExtents);
            break;
        case ColliderShape::HEIGHT_FIELD: {
            const auto& field = static_cast<const HeightFieldCollider&>(collider);
            if (field.heights().empty()) break;
            // Copied before the shape is made, because the shape keeps the pointer to this buffer.
            out.heights = field.heights();
            auto [lo, hi] = std::minmax_element(out.heights.begin(), out.heights.end());
            float minHeight = *lo, maxHeight = *hi;
            // Flipped quad edges split each cell along (x, z)-(x + 1, z + 1), as documented.
            auto shape = std::make_unique<btHeightfieldTerrainShape>(field.columns(), field.rows(), out.heights.data(),
                                                                     minHeight, maxHeight, 1, true);
            // Bullet spaces the samples one unit apart, so the cell size goes into the x and z
            // scale; heights take scale.y alone.
            shape->setLocalScaling(btVector3(field.cellSize() * scale.x, scale.y, field.cellSize() * scale.z));
            // Bullet centres a height field on its bounds.
            out.localOffset = {float(field.columns() - 1) * field.cellSize() * 0.5f, (minHeight + maxHeight) * 0.5f,
                               float(field.rows() - 1) * field.cellSize() * 0.5f};
            out.shape = std::move(shape);
            out.concave = true;
            out.columns = field.columns();
            out.rows = field.rows();
            break;
        }
        case ColliderShape::MESH: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            if (mesh.indices().empty()) break;
            out.indices = mesh.indices();
            out.vertices.reserve(mesh.vertices().size());
            for (const Vector3& v : mesh.vertices()) out.vertices.push_back(ToBt(v));
            out.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
                int(out.indices.size() / 3), out.indices.data(), int(3 * sizeof(int)), int(out.vertices.size()),
                out.vertices[0].m_floats, int(sizeof(btVector3)));
            auto inner = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true);
            // The triangle tree is built over unscaled vertices and the wrapper applies the scale.
            // The wrapper refers to the inner shape without owning it, so the inner shape has to
            // be kept in the result as well.
            out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(inner.get(), ToBt(scale));
            out.inner = std::move(inner);
            out.concave = true;
            break;
        }
    }
    return out;
}

}  // namespace ho
