#pragma once
// Procedural meshes. Every shape is centred on the origin with its axis along +Y
// (except the height field, which starts at the origin and spreads along +X and +Z),
// has texture coordinates, and is painted in the style's colour.
#include <vector>

#include "engine/render/Mesh.h"

namespace ho {

struct MeshStyle {
    bool flat = false;  // faceted (one normal per triangle) instead of smooth
    Color color{1.0f};  // vertex colour, multiplied with the material colour
};

// One piece of a merged mesh.
struct MeshPart {
    const Mesh* mesh = nullptr;
    Matrix4x4 transform{1.0f};  // placed into the merged mesh's space
    Color color{1.0f};          // multiplied into the part's vertex colours
};

class MeshGenerator {
public:
    static Mesh Box(Vector3 size = Vec3::one, const MeshStyle& style = {});
    // `segments` around the axis (at least 3), `rings` from pole to pole (at least 2).
    static Mesh Sphere(float radius = 0.5f, int segments = 16, int rings = 8, const MeshStyle& style = {});
    // `height` is the whole length including both caps (at least 2 * radius).
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, const MeshStyle& style = {});
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16, const MeshStyle& style = {});
    // Base circle at -height/2, tip at +height/2.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 16, const MeshStyle& style = {});
    // In the XZ plane facing +Y, `subdivisions` cells along each side (at least 1).
    static Mesh Plane(Vector2 size = {10.0f, 10.0f}, int subdivisions = 1, const MeshStyle& style = {});
    // `heights` holds columns * rows samples, row by row (rows along +Z, columns along
    // +X), `cellSize` metres apart. Bad sizes give an empty mesh and a logged warning.
    static Mesh HeightField(const std::vector<float>& heights, int columns, int rows, Vector2 cellSize,
                            const MeshStyle& style = {});
    // All parts in one mesh, so a figure or a tree made of primitives draws in one call.
    static Mesh Merge(const std::vector<MeshPart>& parts);
};

}  // namespace ho
