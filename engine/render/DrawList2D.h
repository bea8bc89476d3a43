#pragma once
// What the UI canvas hands to the renderer each frame: textured, coloured triangles in
// window pixels (origin top left, y down), drawn in order over the 3D frame with alpha
// blending. Consecutive triangles that share a texture form one batch, so a whole HUD is
// a handful of draw calls. A null texture draws plain colour.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace ho {

struct Vertex2D {
    Vector2 position;  // window pixels
    Vector2 uv;        // 0..1, (0, 0) = top left of the texture
    Color color;       // multiplied with the texture
};

struct DrawBatch2D {
    TextureRef texture;     // null: plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Scissor in window pixels (x, y, width, height); all zero = none.
    glm::ivec4 clip{0, 0, 0, 0};
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawBatch2D> batches;

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
    // Appends a rectangle (corners in window pixels) with a uv rectangle.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color, const TextureRef& texture,
                 glm::ivec4 clip = {0, 0, 0, 0}) {
        uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
        vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
        vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
        vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        Extend(texture, clip, 6);
    }
    // Appends triangles already in `vertices` order (for polygons and strokes).
    void AddTriangles(const std::vector<Vertex2D>& triangleVertices, const TextureRef& texture,
                      glm::ivec4 clip = {0, 0, 0, 0}) {
        uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), triangleVertices.begin(), triangleVertices.end());
        for (uint32_t i = 0; i < triangleVertices.size(); ++i) indices.push_back(base + i);
        Extend(texture, clip, static_cast<uint32_t>(triangleVertices.size()));
    }

private:
    void Extend(const TextureRef& texture, glm::ivec4 clip, uint32_t count) {
        if (batches.empty() || batches.back().texture != texture || batches.back().clip != clip)
            batches.push_back({texture, static_cast<uint32_t>(indices.size()) - count, 0, clip});
        batches.back().indexCount += count;
    }
};

}  // namespace ho
