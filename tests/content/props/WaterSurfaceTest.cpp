/*
 * Checks the water in two ways: by calling Shape with a time in seconds and reading the mesh back,
 * and by stepping a World through an offscreen window driver to see which waters reshape
 * themselves. The mesh's version number is the evidence of change: it must rise when a surface is
 * shaped and stay put for water that is far off, behind the camera or inactive. Heights are held
 * against a bound and against the swells' formula, written out again here.
 */
#include "content/props/WaterSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WindowDriver.h"

namespace ho {
namespace {

TEST(WaterSurfaceTest, SwellsStayWithinTheirHeightAndMoveOverTime) {
    World world;
    GameObject* water = BuildWater({.size = {10.0f, 6.0f}, .cells = 12});
    auto* surface = water->GetComponent<WaterSurface>();
    auto* renderer = water->GetComponent<MeshRenderer>();
    Bounds flat = renderer->mesh->CalculateBounds();
    EXPECT_NEAR(flat.max.x - flat.min.x, 10.0f, 1e-3f);
    EXPECT_NEAR(flat.max.z - flat.min.z, 6.0f, 1e-3f);

    surface->Shape(1.0);
    // A copy, because the next Shape call changes the mesh and the two moments are compared corner
    // by corner.
    std::vector<Vector3> first = renderer->mesh->vertices;
    uint64_t version = renderer->mesh->version;
    surface->Shape(1.5);
    EXPECT_GT(renderer->mesh->version, version) << "the renderer must upload the new surface";
    float moved = 0.0f;
    for (size_t i = 0; i < first.size(); ++i) {
        Vector3 v = renderer->mesh->vertices[i];
        EXPECT_LE(std::abs(v.y), surface->waveHeight * 1.001f);
        EXPECT_NEAR(glm::length(renderer->mesh->normals[i]), 1.0f, 1e-4f);
        moved = std::max(moved, std::abs(v.y - first[i].y));
        EXPECT_EQ(Vector2(v.x, v.z), Vector2(first[i].x, first[i].z)) << "waves lift, they do not slide";
    }
    EXPECT_GT(moved, surface->waveHeight * 0.2f);
    EXPECT_NE(renderer->material().mainTextureOffset, Vector2(0.0f)) << "the texture drifts";
}

// The water's look: two swells crossing at an angle, the second shorter and slower.
// However the heights are found, every corner must lie on them.
TEST(WaterSurfaceTest, EveryCornerLiesOnTheTwoSwells) {
    World world;
    GameObject* water = BuildWater({.position = {40.0f, 2.0f, -7.0f}, .size = {10.0f, 6.0f}, .cells = 12});
    auto* surface = water->GetComponent<WaterSurface>();
    surface->waveLength = 2.5f;
    const Mesh& mesh = *water->GetComponent<MeshRenderer>()->mesh;
    const double k = TAU / surface->waveLength;
    // The late time would show an error that grows with the phase, which a check near zero would
    // miss.
    for (double seconds : {0.0, 1.3, 250.0}) {
        surface->Shape(seconds);
        const double phase = seconds * surface->waveSpeed * k;
        double worst = 0.0;
        for (const Vector3& v : mesh.vertices) {
            // The weights 0.6 and 0.4 add up to 1, so the sum never exceeds waveHeight. The second
            // swell has 1.7 times the wave number: at a waveLength of 2.5 it is about 1.47 long.
            // Coordinates are the mesh's own, so the water's position does not enter.
            double swells = 0.6 * std::sin(k * (0.8 * v.x + 0.6 * v.z) - phase) +
                            0.4 * std::sin(k * 1.7 * (0.9 * v.z - 0.44 * v.x) - 0.8 * phase + 1.3);
            worst = std::max(worst, std::abs(v.y - surface->waveHeight * swells));
        }
        EXPECT_LT(worst, 1e-3 * surface->waveHeight) << "at " << seconds << " s";
    }
}

// Water is reshaped only where its swells can be seen: drawn near, in view and active.
TEST(WaterSurfaceTest, UpdatesAtItsOwnRateOnlyWhereItIsSeenAndNeverTouchesOtherWater) {
    World world;
    WindowDriver driver(WindowDefinition::Offscreen({160, 90}));
    ASSERT_EQ(driver.Open(), "");
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();  // at the origin, looking along +Z
    struct Water {
        const char* name;
        Vector3 at;
        bool moves;
        bool active = true;
        Mesh* mesh = nullptr;
        uint64_t version = 0;
    };
    std::vector<Water> waters{{"Near", {0.0f, -2.0f, 12.0f}, true},
                              {"Far, drawn flat", {0.0f, -2.0f, 90.0f}, false},
                              {"Behind", {0.0f, -2.0f, -40.0f}, false},
                              {"Inactive", {25.0f, -2.0f, 12.0f}, false, false}};
    for (Water& w : waters) {
        GameObject* water = BuildWater({.name = w.name, .position = w.at});
        w.mesh = water->GetComponent<MeshRenderer>()->mesh.get();
        // Noted after building and before the first step, so only changes made while stepping are
        // counted.
        w.version = w.mesh->version;
        water->SetActive(w.active);
    }
    EXPECT_NE(waters[0].mesh, waters[1].mesh) << "each water reshapes a mesh of its own";
    for (int i = 0; i < 60; ++i)
        driver.Step(world, 1.0 / 60.0);
    for (const Water& w : waters) {
        // Sixty steps of 1/60 s make one second; the margin of 3 allows for where the updates fall
        // among the frames.
        if (w.moves)
            EXPECT_NEAR(static_cast<double>(w.mesh->version - w.version), 30.0, 3.0)
                << w.name << ": 30 surface updates a second";
        else
            EXPECT_EQ(w.mesh->version, w.version) << w.name << ": unseen water costs nothing";
    }
}

}  // namespace
}  // namespace ho
