#pragma once
// A terrain surface from a grid of heights. Sample (x, z) stands at local point
// (x * cellSize, heights[z * columns + x], z * cellSize) + center: the grid starts at the
// object's origin and extends along +X and +Z. Each cell is split into two triangles along
// the diagonal from sample (x, z) to sample (x + 1, z + 1). Only the surface collides:
// anything entirely below it is not touching it, and rays hit it from either side.
#include <vector>

#include "engine/physics/Collider.h"

namespace ho {

class HeightFieldCollider final : public Collider {
    HO_COMPONENT(HeightFieldCollider)
public:
    ColliderShape shapeType() const override { return ColliderShape::HEIGHT_FIELD; }

    // Replaces the grid. Needs at least 2 x 2 samples, `heights.size() == columns * rows`,
    // finite heights and cellSize > 0 (units); otherwise logs why, keeps the old grid and
    // returns false.
    bool SetHeights(int columns, int rows, float cellSize, std::vector<float> heights);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float cellSize() const { return cellSize_; }
    const std::vector<float>& heights() const { return heights_; }
    // Local height of the surface above local point (x, z) on the grid's triangles; false
    // outside the grid or when it is empty.
    bool SampleLocalHeight(float x, float z, float& height) const;

    void Reflect(Reflector& r) override;

private:
    int columns_ = 0;
    int rows_ = 0;
    float cellSize_ = 1.0f;
    std::vector<float> heights_;
};

}  // namespace ho
