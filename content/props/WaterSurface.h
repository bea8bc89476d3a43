#pragma once
// A stretch of water whose surface moves: two crossing swells lift and lower the
// vertices of its grid (flat-shaded, so the facets glint as they turn), and the texture
// drifts slowly. The mesh is the renderer's own, rebuilt at most `updatesPerSecond` times
// a second and only while the renderer draws it (not its flat square for far away), so
// water out of sight costs nothing.
//
// BuildWater makes the object: a square grid `size` metres wide centred on the position,
// at the water level, with the water texture, and one flat square for far away.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace ho {

class MeshRenderer;

class WaterSurface final : public Component {
    HO_COMPONENT(WaterSurface)
public:
    float waveHeight = 0.05f;     // metres, crest above the level
    float waveLength = 3.0f;      // metres between crests
    float waveSpeed = 0.5f;       // metres per second
    Vector2 drift{0.02f, 0.01f};  // texture offset per second
    float updatesPerSecond = 30.0f;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;

    // Sets the surface for `seconds` of game time (Update calls it; tests call it directly).
    void Shape(double seconds);

private:
    MeshRenderer* renderer_ = nullptr;
    std::vector<Vector3> rest_;  // the flat grid, per flat-shaded corner
    // The grid's distinct x and z, and its distinct points as (x, z) numbers into them:
    // each wave height is computed once per point, each swell's sine once per line.
    std::vector<float> columns_, rows_;
    std::vector<glm::u32vec2> points_;
    std::vector<uint32_t> pointOf_;  // per corner, its point
    // Scratch per update: sine and cosine of each swell's part along x per column, and of
    // its part along z (with the phase) per row.
    std::vector<Vector4> columnWaves_, rowWaves_;
    std::vector<float> heights_;
    double sinceUpdate_ = 1e9;
};

struct WaterDefinition {
    std::string name = "Water";
    GameObject* parent = nullptr;
    Vector3 position{0.0f};  // centre, at the water level
    Vector2 size{20.0f};     // metres along X and Z
    int cells = 24;          // grid cells along the longer side
};

GameObject* BuildWater(const WaterDefinition& definition);

}  // namespace ho
