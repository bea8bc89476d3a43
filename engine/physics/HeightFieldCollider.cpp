/*
 * Checks and stores a row-major grid of heights and answers height lookups by interpolating inside
 * one triangle of a cell. A grid is accepted whole or refused whole, so whenever heights are
 * present a lookup can rely on at least one full cell and a positive cell size.
 */
#include "engine/physics/HeightFieldCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace ho {

bool HeightFieldCollider::SetHeights(int columns, int rows, float cellSize, std::vector<float> heights) {
    const char* problem = nullptr;
    // The 2 x 2 test comes first so that the size_t casts below do not see a negative count.
    if (columns < 2 || rows < 2)
        problem = "needs at least 2 x 2 samples";
    else if (heights.size() != size_t(columns) * size_t(rows))
        problem = "the number of heights is not columns x rows";
    else if (!(cellSize > 0.0f) || !std::isfinite(cellSize))
        problem = "the cell size must be a positive number";
    else if (!std::all_of(heights.begin(), heights.end(), [](float h) { return std::isfinite(h); }))
        problem = "a height is not a finite number";
    if (problem) {
        Log::Error("Height field of '{}' not changed: {}", name(), problem);
        return false;
    }
    columns_ = columns;
    rows_ = rows;
    cellSize_ = cellSize;
    heights_ = std::move(heights);
    ShapeChanged();
    return true;
}

bool HeightFieldCollider::SampleLocalHeight(float x, float z, float& height) const {
    if (heights_.empty()) return false;
    float gx = (x - center().x) / cellSize_;
    float gz = (z - center().z) / cellSize_;
    // Written as a negated conjunction so that NaN coordinates return false too.
    if (!(gx >= 0.0f && gz >= 0.0f && gx <= float(columns_ - 1) && gz <= float(rows_ - 1))) return false;
    // A point on the far edge belongs to the last cell: with 5 columns, gx = 4 gives ix = 3 and fx
    // = 1, which keeps ix + 1 in range.
    int ix = std::min(int(gx), columns_ - 2);
    int iz = std::min(int(gz), rows_ - 2);
    float fx = gx - float(ix);
    float fz = gz - float(iz);
    auto at = [&](int cx, int cz) { return heights_[size_t(cz) * size_t(columns_) + size_t(cx)]; };
    float h00 = at(ix, iz), h10 = at(ix + 1, iz), h01 = at(ix, iz + 1), h11 = at(ix + 1, iz + 1);
    // The diagonal (0,0)-(1,1) splits the cell; fx >= fz is the triangle holding (1,0).
    height = fx >= fz ? h00 + fx * (h10 - h00) + fz * (h11 - h10) : h00 + fz * (h01 - h00) + fx * (h11 - h01);
    height += center().y;
    return true;
}

void HeightFieldCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Property<int>("columns", [this] { return columns_; });
    r.Property<int>("rows", [this] { return rows_; });
    r.Property<float>("cellSize", [this] { return cellSize_; });
}

}  // namespace ho
