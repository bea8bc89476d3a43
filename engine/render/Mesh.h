#pragma once
// Triangle geometry held on the CPU. The renderer uploads it on first use and again
// whenever `version` changes, so code that edits the arrays afterwards bumps the version.
// Front faces wind so that cross(b - a, c - a) points out of the surface.
// Texture coordinates: (0, 0) is the first (top) row of a Texture2D.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ho {

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;   // one per vertex, or empty (RecalculateNormals fills them)
    std::vector<Vector2> uv;        // one per vertex, or empty (all zero)
    std::vector<Color> colors;      // one per vertex, or empty (all white)
    std::vector<uint32_t> triangles;  // three indices per triangle
    uint64_t version = 1;

    size_t vertexCount() const { return vertices.size(); }
    size_t triangleCount() const { return triangles.size() / 3; }

    // Smooth normals: each shared vertex gets the area-weighted average of its faces.
    void RecalculateNormals();
    // Gives every triangle its own three vertices with the face normal, for the
    // faceted low-poly look; the attributes are copied per corner.
    void MakeFlat();
    // Paints every vertex one colour.
    void SetColor(Color color);
    // Axis-aligned box around the vertices (all zero when empty).
    Bounds CalculateBounds() const;
    // Empty when the mesh can be drawn, else what is wrong with it (attribute arrays of
    // the wrong length, a triangle list that is not whole, an index past the vertices).
    std::string Validate() const;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace ho
