#include "content/art/TileNoise.h"

#include <algorithm>
#include <cmath>

namespace ho {
namespace {

int Wrap(int i, int n) {
    // Most lattice points already lie inside the tile: skip the division for them.
    if (static_cast<unsigned>(i) < static_cast<unsigned>(n))
        return i;
    int r = i % n;
    return r < 0 ? r + n : r;
}

// Quintic fade: continuous slope and curvature across cell borders, so no grid shows.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Sixteen evenly spread unit directions (every 22.5 degrees), picked by a hash's top bits.
// A literal table, so it is ready before any static initialiser could ask for noise.
constexpr float kGradients[16][2] = {
    {1.0000000f, 0.0000000f},   {0.9238795f, 0.3826834f},   {0.7071068f, 0.7071068f},
    {0.3826834f, 0.9238795f},   {0.0000000f, 1.0000000f},   {-0.3826834f, 0.9238795f},
    {-0.7071068f, 0.7071068f},  {-0.9238795f, 0.3826834f},  {-1.0000000f, 0.0000000f},
    {-0.9238795f, -0.3826834f}, {-0.7071068f, -0.7071068f}, {-0.3826834f, -0.9238795f},
    {-0.0000000f, -1.0000000f}, {0.3826834f, -0.9238795f},  {0.7071068f, -0.7071068f},
    {0.9238795f, -0.3826834f}};

// The lattice hash in three stages (seed and salt, column, row), so that loops over
// lattice points share the stages their points have in common.
uint32_t HashBase(uint32_t seed, uint32_t salt) {
    return seed * 0x9E3779B9u ^ salt * 0x85EBCA6Bu;
}
uint32_t HashColumn(uint32_t base, int x) {
    uint32_t h = base ^ static_cast<uint32_t>(x) * 0x27D4EB2Du;
    return (h ^ (h >> 15)) * 0x2C1B3C6Du;
}
uint32_t HashRow(uint32_t column, int y) {
    uint32_t h = column ^ static_cast<uint32_t>(y) * 0x165667B1u;
    h = (h ^ (h >> 12)) * 0x297A2D39u;
    return h ^ (h >> 15);
}

}  // namespace

uint32_t TileNoise::Hash(int x, int y, uint32_t salt) const {
    return HashRow(HashColumn(HashBase(seed_, salt), x), y);
}

float TileNoise::Gradient(Vector2 uv, glm::ivec2 cells) const {
    cells = glm::max(cells, glm::ivec2(1));
    float x = uv.x * static_cast<float>(cells.x), y = uv.y * static_cast<float>(cells.y);
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    int x0 = Wrap(ix, cells.x), x1 = x0 + 1 == cells.x ? 0 : x0 + 1;
    int y0 = Wrap(iy, cells.y), y1 = y0 + 1 == cells.y ? 0 : y0 + 1;
    const uint32_t base = HashBase(seed_, static_cast<uint32_t>(cells.x * 977 + cells.y));
    const uint32_t column0 = HashColumn(base, x0), column1 = HashColumn(base, x1);
    auto corner = [&](uint32_t column, int cy, float dx, float dy) {
        const float* g = kGradients[HashRow(column, cy) >> 28];
        return g[0] * dx + g[1] * dy;
    };
    float a = corner(column0, y0, tx, ty), b = corner(column1, y0, tx - 1.0f, ty);
    float c = corner(column0, y1, tx, ty - 1.0f), d = corner(column1, y1, tx - 1.0f, ty - 1.0f);
    float sx = Fade(tx), sy = Fade(ty);
    float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    // The raw range of 2D gradient noise is about ±0.7; stretch it to about ±1.
    return (top + (bottom - top) * sy) * 1.4f;
}

float TileNoise::Fbm(Vector2 uv, glm::ivec2 cells, int octaves, float gain) const {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * Gradient(uv, cells);
        total += amplitude;
        amplitude *= gain;
        cells *= 2;
    }
    return total > 0.0f ? std::clamp(0.5f + 0.5f * sum / total, 0.0f, 1.0f) : 0.5f;
}

CellSample TileNoise::Cells(Vector2 uv, glm::ivec2 cells, float jitter) const {
    cells = glm::max(cells, glm::ivec2(1));
    float x = uv.x * static_cast<float>(cells.x), y = uv.y * static_cast<float>(cells.y);
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    // Squared distances while searching; one square root each at the end.
    float best = 1e9f, second = 1e9f;
    uint32_t bestHash = 0;
    Vector2 bestOffset{0.0f};
    const uint32_t base = HashBase(seed_, 0xCE11u);
    uint32_t columns[3];
    for (int dx = -1, wx = Wrap(ix - 1, cells.x); dx <= 1; ++dx, wx = wx + 1 == cells.x ? 0 : wx + 1)
        columns[dx + 1] = HashColumn(base, wx);
    for (int dy = -1, wy = Wrap(iy - 1, cells.y); dy <= 1; ++dy, wy = wy + 1 == cells.y ? 0 : wy + 1)
        for (int dx = -1; dx <= 1; ++dx) {
            uint32_t h = HashRow(columns[dx + 1], wy);
            float px = static_cast<float>(ix + dx) + 0.5f +
                       jitter * (static_cast<float>(h & 0xFFFF) / 65535.0f - 0.5f);
            float py =
                static_cast<float>(iy + dy) + 0.5f + jitter * (static_cast<float>(h >> 16) / 65535.0f - 0.5f);
            Vector2 offset{px - x, py - y};
            float d = glm::dot(offset, offset);
            if (d < best) {
                second = best;
                best = d;
                bestHash = h;
                bestOffset = offset;
            } else if (d < second) {
                second = d;
            }
        }
    // The identity is a fresh mix of the point's hash, so it does not follow its position.
    uint32_t id = bestHash * 0x9E3779B1u;
    id ^= id >> 16;
    return {std::sqrt(best), std::sqrt(second), id * 0x85EBCA6Bu ^ (id >> 13), bestOffset};
}

}  // namespace ho
