#pragma once
// A triangle mesh in the object's local space. Only its surface collides: a shape wholly
// inside a closed mesh does not touch it, rays hit triangles from either side, and two meshes (or a mesh and a height field)
// never touch each other.
#include <vector>

#include "engine/physics/Collider.h"

namespace ho {

class MeshCollider final : public Collider {
    HO_COMPONENT(MeshCollider)
public:
    ColliderShape shapeType() const override { return ColliderShape::MESH; }

    // Replaces the mesh: three indices per triangle, each naming a vertex. A bad index,
    // a count not a multiple of three or a non-finite vertex logs why, keeps the old mesh
    // and returns false.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    void Reflect(Reflector& r) override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace ho
