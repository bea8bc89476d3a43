#pragma once
// Scene-wide look and quality: fog, ambient light, texture detail and level of detail.
// Plain data, changeable at any time; the renderer reads it every frame.
#include "engine/core/Math.h"

namespace ho {

class Reflector;

struct RenderSettings {
    bool fog = true;
    Color fogColor{0.62f, 0.74f, 0.82f, 1.0f};
    float fogStartDistance = 40.0f;   // metres from the camera where fog begins
    float fogEndDistance = 230.0f;    // metres where it is complete
    Color ambientLight{0.42f, 0.45f, 0.5f, 1.0f};  // added to the sun on every surface
    // Highest mip levels skipped for scene textures: 0 is full resolution, each step
    // halves it (never below a texture's smallest level). The overlay is not affected.
    int masterTextureLimit = 0;
    // Multiplies every renderer's maxDrawDistance and detail distances (those that follow
    // it: MeshRenderer::drawDistanceFollowsBias, detailFollowsBias): below 1 things drop
    // out and simplify sooner. Taken as at least LEAST_LOD_BIAS: at 0 every renderer with a
    // draw distance, the player's own figure among them, would vanish however near it stood.
    float lodBias = 1.0f;
    static constexpr float LEAST_LOD_BIAS = 0.1f;

    void Reflect(Reflector& r);
};

}  // namespace ho
