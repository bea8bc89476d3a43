#pragma once
// Gathers primitive shapes, each scaled, turned and placed, into one flat-shaded mesh:
// how every part of a figure and every prop is modelled.
//
//   ShapeBuilder b;
//   b.Add(FigureKit::Ellipsoid({0.1f, 0.1f, 0.2f}), {0, 0.1f, 0});
//   b.Add(MeshGenerator::Cone(0.03f, 0.08f, 5), {0.05f, 0.2f, 0}, {0, 0, -15}, Vec3::one, dark);
//   Mesh mesh = b.Build("Head");
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace ho {

class ShapeBuilder {
public:
    // `mesh` scaled by `scale`, then turned by `euler` (degrees, as Quat::Euler), then moved to
    // `position`; its vertex colours are multiplied by `color`.
    ShapeBuilder& Add(Mesh mesh, Vector3 position = Vec3::zero, Vector3 euler = Vec3::zero,
                      Vector3 scale = Vec3::one, Color color = Color(1.0f));
    bool empty() const { return shapes_.empty(); }
    // One mesh of all shapes, faceted (one normal per triangle).
    Mesh Build(std::string name) const;

private:
    struct Shape {
        Mesh mesh;
        Matrix4x4 transform;
        Color color;
    };
    std::vector<Shape> shapes_;
};

}  // namespace ho
