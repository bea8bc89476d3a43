/*
 * Stores each primitive with its placement matrix until Build merges them into one faceted mesh;
 * the shapes stay stored, so later Add calls extend them.
 */
#include "content/figures/ShapeBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshGenerator.h"

namespace ho {

ShapeBuilder& ShapeBuilder::Add(Mesh mesh, Vector3 position, Vector3 euler, Vector3 scale, Color color) {
    // Read right to left: the move comes last, so `position` is itself neither scaled nor turned.
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), position) * glm::mat4_cast(Quat::Euler(euler)) *
                  glm::scale(Matrix4x4(1.0f), scale);
    shapes_.push_back({std::move(mesh), m, color});
    return *this;
}

Mesh ShapeBuilder::Build(std::string name) const {
    std::vector<MeshPart> parts;
    parts.reserve(shapes_.size());
    for (const Shape& s : shapes_)
        parts.push_back({&s.mesh, s.transform, s.color});
    Mesh merged = MeshGenerator::Merge(parts);
    merged.MakeFlat();
    merged.name = std::move(name);
    return merged;
}

}  // namespace ho
