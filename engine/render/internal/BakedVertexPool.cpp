/*
 * Shares one GL vertex buffer among meshes as ranges counted in vertices, using a free list sorted
 * by position and an end mark. Allocate and Free change only this bookkeeping, so Reserve must
 * follow the last Allocate and come before Write. When Reserve grows the buffer its contents are
 * lost and the generation rises, which tells BakedMesh::Upload to write its whole range again.
 */
#include "engine/render/internal/BakedVertexPool.h"

#include <algorithm>

namespace ho {

BakedVertexPool::BakedVertexPool(GLuint indexBuffer) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The vertex array records this binding, so it must be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    auto attribute = [](GLuint location, GLint count, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, sizeof(BakedVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(BakedVertex::POSITION, 3, offsetof(BakedVertex, position));
    attribute(BakedVertex::NORMAL, 3, offsetof(BakedVertex, normal));
    attribute(BakedVertex::UV, 2, offsetof(BakedVertex, uv));
    attribute(BakedVertex::COLOR, 4, offsetof(BakedVertex, color));
    attribute(BakedVertex::DECAL_UV, 2, offsetof(BakedVertex, decalUv));
    attribute(BakedVertex::CUTOUT, 1, offsetof(BakedVertex, cutout));
    glBindVertexArray(0);
}

BakedVertexPool::~BakedVertexPool() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &buffer_);
}

size_t BakedVertexPool::Allocate(size_t count) {
    // The first free range that fits; else the end.
    for (auto it = free_.begin(); it != free_.end(); ++it)
        if (it->count >= count) {
            size_t first = it->first;
            // Cutting from the front keeps the list sorted: 20 taken from {100, 50} returns 100
            // and leaves {120, 30}.
            it->first += count;
            it->count -= count;
            if (it->count == 0)
                free_.erase(it);
            return first;
        }
    size_t first = end_;
    end_ += count;
    return first;
}

void BakedVertexPool::Free(size_t first, size_t count) {
    // A BakedMesh that never placed a slot gives back an empty range.
    if (count == 0)
        return;
    auto next = std::lower_bound(free_.begin(), free_.end(), first,
                                 [](const Range& r, size_t at) { return r.first < at; });
    // Merged with the free ranges it touches, so freed space can be handed out whole again.
    if (next != free_.end() && next->first == first + count) {
        next->first = first;
        next->count += count;
    } else {
        next = free_.insert(next, {first, count});
    }
    // With {0, 10} and {30, 10} free, freeing 10 to 29 first makes {10, 30}, then {0, 40} here.
    if (next != free_.begin()) {
        auto before = std::prev(next);
        if (before->first + before->count == next->first) {
            before->count += next->count;
            next = free_.erase(next);
            next = std::prev(next);
        }
    }
    // Space at the end goes back to the end.
    if (next->first + next->count == end_) {
        // One step is enough, since neighbouring free ranges are already merged. The capacity
        // stays, so the buffer never shrinks.
        end_ = next->first;
        free_.erase(next);
    }
}

void BakedVertexPool::Reserve() {
    if (end_ <= capacity_)
        return;
    // Room for twice as much, so a growing scene reallocates now and then, not every frame.
    capacity_ = std::max(end_, capacity_ * 2);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The buffer keeps its name, so the vertex array's attribute pointers stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(BakedVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    ++generation_;
}

void BakedVertexPool::Write(size_t first, size_t count, const BakedVertex* vertices) {
    // A range reaching past the capacity is skipped whole, not cut short.
    if (count == 0 || first + count > capacity_)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(BakedVertex)),
                    static_cast<GLsizeiptr>(count * sizeof(BakedVertex)), vertices);
}

}  // namespace ho
