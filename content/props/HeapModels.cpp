#include "content/props/HeapModels.h"

#include <cmath>

#include "content/art/ArtTextures.h"
#include "content/figures/FigureKit.h"
#include "content/figures/ShapeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"

namespace ho {
namespace {

const Color TWIG{0.5f, 0.37f, 0.22f, 1.0f};

float Scatter(uint32_t seed, uint32_t i) {
    return FigureKit::Scatter(seed, i);
}

// A dome of `radius` and `height` whose surface is pushed in and out by `lumps`, made of
// `segments` x `rings` facets of a sphere.
Mesh Mound(float radius, float height, float lumps, uint32_t seed, int segments = 14, int rings = 8) {
    Mesh m = MeshGenerator::Sphere(1.0f, segments, rings);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        Vector3& v = m.vertices[i];
        // Everything from the position alone: the sphere repeats its seam and pole vertices,
        // and copies pushed apart would open holes in the surface.
        glm::ivec3 q = glm::round(v * 1000.0f);
        glm::uvec3 u(q);  // unsigned, so the mixing below wraps instead of overflowing
        uint32_t key = u.x * 73856093u ^ u.y * 19349663u ^ u.z * 83492791u;
        bool pole = std::abs(v.y) > 0.999f;
        float a = pole ? 0.0f : std::atan2(v.z, v.x);
        float bump =
            1.0f + lumps * (pole ? 0.0f
                                 : std::sin(3.0f * a + 1.7f) * 0.5f +
                                       std::sin(5.0f * a + v.y * 4.0f) * 0.35f + (Scatter(seed, key) - 0.5f));
        if (v.y < 0.0f)
            v.y *= 0.05f;  // a flat base
        v = {v.x * radius * bump, v.y * height * (v.y > 0.0f ? bump : 1.0f), v.z * radius * bump};
        m.uv[i] = Vector2(v.x, v.z) / (2.0f * radius) + 0.5f;
    }
    return m;
}

Mesh NestBowl() {
    ShapeBuilder b;
    b.Add(FigureKit::Ellipsoid({0.34f, 0.1f, 0.34f}, 12, 6), {0.0f, 0.1f, 0.0f}, Vec3::zero, Vec3::one,
          {0.95f, 0.85f, 0.6f, 1.0f});  // the straw lining
    // Three courses of twigs laid round the rim, each leaning and turned a little.
    for (uint32_t i = 0; i < 42; ++i) {
        float course = static_cast<float>(i % 3);
        float a = TAU * (i + 0.5f * course) / 14.0f;
        float r = 0.38f - 0.03f * course;
        Vector3 at{r * std::cos(a), 0.07f + 0.07f * course, r * std::sin(a)};
        float yaw = -glm::degrees(a) + 20.0f * (Scatter(41, i) - 0.5f);
        float shade = 0.8f + 0.35f * Scatter(42, i);
        b.Add(MeshGenerator::Cylinder(0.02f, 0.3f, 5), at, {90.0f, yaw, 12.0f * (Scatter(43, i) - 0.5f)},
              Vec3::one, {TWIG.r * shade, TWIG.g * shade, TWIG.b * shade, 1.0f});
    }
    return b.Build("NestBuilt");
}

Mesh NestBase() {
    ShapeBuilder b;
    b.Add(FigureKit::Ellipsoid({0.2f, 0.03f, 0.16f}, 8, 3), {0.05f, 0.01f, -0.03f}, Vec3::zero, Vec3::one,
          {0.9f, 0.8f, 0.55f, 1.0f});
    for (uint32_t i = 0; i < 5; ++i) {
        float a = TAU * Scatter(51, i), r = 0.12f + 0.15f * Scatter(52, i);
        b.Add(MeshGenerator::Cylinder(0.015f, 0.25f, 5), {r * std::cos(a), 0.016f, r * std::sin(a)},
              {90.0f, 360.0f * Scatter(53, i), 0.0f}, Vec3::one, TWIG);
    }
    return b.Build("NestBase");
}

// One of the foods on the heap, small: 0 acorn, 1 berry, 2 mushroom.
void AddFood(ShapeBuilder& b, uint32_t kind, Vector3 at, float yaw) {
    switch (kind) {
        case 0:
            b.Add(FigureKit::Ellipsoid({0.035f, 0.045f, 0.035f}, 6, 4), at + Vector3(0, 0.03f, 0),
                  {70.0f, yaw, 0.0f}, Vec3::one, {0.75f, 0.55f, 0.25f, 1.0f});
            b.Add(FigureKit::Ellipsoid({0.037f, 0.02f, 0.037f}, 6, 3),
                  at + Quat::Euler(70.0f, yaw, 0.0f) * Vector3(0, 0.035f, 0) + Vector3(0, 0.03f, 0),
                  {70.0f, yaw, 0.0f}, Vec3::one, {0.45f, 0.3f, 0.15f, 1.0f});
            break;
        case 1:
            b.Add(FigureKit::Ellipsoid(Vector3(0.028f), 6, 4), at + Vector3(0, 0.025f, 0), Vec3::zero,
                  Vec3::one, {0.8f, 0.1f, 0.15f, 1.0f});
            break;
        default:
            b.Add(MeshGenerator::Cylinder(0.015f, 0.05f, 5), at + Vector3(0, 0.025f, 0), Vec3::zero,
                  Vec3::one, {0.92f, 0.86f, 0.72f, 1.0f});
            b.Add(FigureKit::Ellipsoid({0.045f, 0.025f, 0.045f}, 7, 3), at + Vector3(0, 0.055f, 0),
                  Vec3::zero, Vec3::one, {0.55f, 0.33f, 0.16f, 1.0f});
            break;
    }
}

Mesh FoodHeap() {
    const float radius = 0.5f, height = 0.28f;
    ShapeBuilder b;
    b.Add(Mound(radius, height, 0.12f, 61), Vec3::zero, Vec3::zero, Vec3::one, {0.75f, 0.6f, 0.4f, 1.0f});
    // Food over the mound's surface, more on top than at the edge.
    for (uint32_t i = 0; i < 34; ++i) {
        float a = TAU * Scatter(62, i), r = std::sqrt(Scatter(63, i)) * 0.85f;
        float y = height * std::sqrt(std::max(0.0f, 1.0f - r * r)) - 0.02f;
        AddFood(b, i % 3, {r * radius * std::cos(a), y, r * radius * std::sin(a)}, 360.0f * Scatter(64, i));
    }
    Mesh m = b.Build("FoodHeap");
    // Planar texture coordinates across the whole heap, the food included, so the tiling
    // the hollow sets covers it evenly.
    for (size_t i = 0; i < m.vertices.size(); ++i)
        m.uv[i] = Vector2(m.vertices[i].x, m.vertices[i].z) / (2.0f * radius) + 0.5f;
    return m;
}

// `detail` 1 is the heap seen close by; 2 has half the facets each way, for far away.
Mesh SnowHeap(int detail) {
    ShapeBuilder b;
    int segments = 14 / detail, rings = 8 / detail;
    b.Add(Mound(0.65f, 0.42f, 0.1f, 71, segments, rings));
    b.Add(Mound(0.32f, 0.3f, 0.15f, 72, segments, rings), {0.25f, 0.0f, -0.2f});
    b.Add(Mound(0.28f, 0.24f, 0.15f, 73, segments, rings), {-0.3f, 0.0f, 0.22f});
    Mesh m = b.Build("SnowHeap");
    for (size_t i = 0; i < m.vertices.size(); ++i)
        m.uv[i] = Vector2(m.vertices[i].x, m.vertices[i].z) * 0.8f;
    return m;
}

GameObject* Place(const HeapDefinition& d, const char* kind) {
    GameObject* o =
        FigureKit::AddJoint(d.parent, d.name.empty() ? kind : d.name, d.position, {0.0f, d.yaw, 0.0f});
    o->transform().SetLocalScale(Vector3(d.scale));
    return o;
}

}  // namespace

GameObject* BuildNest(const HeapDefinition& d) {
    const ArtTextures& art = ArtTextures::Shared();
    GameObject* nest = Place(d, "Nest");
    MaterialRef straw = FigureKit::NewMaterial(nest->name + " straw", Color(1.0f), art.straw);
    FigureKit::AddPart(nest, "NestBuilt", FigureKit::Shared("NestBuilt", NestBowl), straw, Vec3::zero);
    FigureKit::AddPart(nest, "NestBase", FigureKit::Shared("NestBase", NestBase), straw, Vec3::zero);
    return nest;
}

GameObject* BuildFoodHeap(const HeapDefinition& d) {
    GameObject* heap = Place(d, "FoodHeap");
    auto* renderer = heap->AddComponent<MeshRenderer>();
    renderer->mesh = FigureKit::Shared("FoodHeap", FoodHeap);
    // Its own material: each hollow tiles its heap's texture by its own fill.
    renderer->SetSharedMaterial(FigureKit::NewMaterial(heap->name, Color(1.0f), ArtTextures::Shared().straw));
    return heap;
}

GameObject* BuildSnowHeap(const HeapDefinition& d) {
    static const MaterialRef snow =
        FigureKit::NewMaterial("Snow heap", Color(1.0f), ArtTextures::Shared().snow);
    GameObject* heap = Place(d, "SnowHeap");
    auto* renderer = heap->AddComponent<MeshRenderer>();
    renderer->mesh = FigureKit::Shared("SnowHeap", [] { return SnowHeap(1); });
    renderer->SetSharedMaterial(snow);
    // White on white snow: past a short way the coarse heap looks the same, and well
    // inside the winter fog it is not seen at all.
    renderer->lowDetail = {{FigureKit::Shared("Far SnowHeap", [] { return SnowHeap(2); }), 25.0f}};
    renderer->maxDrawDistance = 100.0f;
    return heap;
}

}  // namespace ho
