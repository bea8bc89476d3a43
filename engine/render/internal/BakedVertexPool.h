#pragma once
// One GL vertex buffer, with one vertex array over it, holding the baked world-space copies
// of every mesh. Because all copies share it, renderers of different meshes that share a
// program and textures draw in one call: a software rasteriser pays some microseconds for
// each draw call on the drawing thread, and a forest has a hundred distinct meshes.
//
// Ranges are handed out and taken back on the CPU at any time; the GL buffer follows in
// Reserve, called once a frame before anything is written. When it has to grow, its old
// contents are lost and `generation` moves on, telling every owner to write its range again.
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace ho {

// One baked vertex, as the mesh program reads it.
struct BakedVertex {
    // Attribute locations in the mesh program.
    enum Attribute : GLuint { POSITION = 0, NORMAL = 1, UV = 2, COLOR = 3, DECAL_UV = 4, CUTOUT = 5 };

    Vector3 position;
    Vector3 normal;  // not normalised; unused by faceted meshes
    Vector2 uv;      // tiled and offset
    Vector2 decalUv;
    Color color;  // vertex colour times material colour
    float cutout;
};

class BakedVertexPool {
public:
    // `indexBuffer` becomes the element buffer of the pool's vertex array: the renderer
    // fills it each frame with the triangles to draw.
    explicit BakedVertexPool(GLuint indexBuffer);
    ~BakedVertexPool();
    BakedVertexPool(const BakedVertexPool&) = delete;
    BakedVertexPool& operator=(const BakedVertexPool&) = delete;

    // The first vertex of a free range of `count` vertices.
    size_t Allocate(size_t count);
    void Free(size_t first, size_t count);
    // Makes the GL buffer hold every range handed out.
    void Reserve();
    // Sends `count` vertices to the range starting at `first`.
    void Write(size_t first, size_t count, const BakedVertex* vertices);

    GLuint vertexArray() const { return vertexArray_; }
    uint64_t generation() const { return generation_; }
    size_t capacity() const { return capacity_; }

private:
    struct Range {
        size_t first, count;
    };
    GLuint vertexArray_ = 0, buffer_ = 0;
    std::vector<Range> free_;  // by first vertex, none touching another
    size_t end_ = 0;           // one past the last vertex ever handed out
    size_t capacity_ = 0;      // vertices the GL buffer has room for
    uint64_t generation_ = 1;
};

}  // namespace ho
