// Frame time of a full forest at 1280 x 720: 500 trees, 300 items, 40 walking figures,
// 200 snow particles and a HUD. Run it under a display for the real-window figure
// (`xvfb-run -a bench_render`); without one it uses SDL's offscreen driver.
// Reports the median and 95th percentile frame time and the draw calls of one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlaySource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowDriver.h"

namespace ho {
namespace {

MaterialRef MakeMaterial(Color c, TextureRef texture = nullptr) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->mainTexture = texture;
    return m;
}

TextureRef Noise(int size, uint32_t seed) {
    auto t = std::make_shared<Texture2D>(size, size, "noise");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            seed = seed * 1664525u + 1013904223u;
            float v = 0.8f + 0.2f * static_cast<float>(seed >> 24) / 255.0f;
            t->SetPixel(x, y, {v, v, v, 1.0f});
        }
    return t;
}

GameObject* Place(const char* name, const MeshRef& mesh, const MaterialRef& material, Vector3 at,
                  GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(material);
    return o;
}

// Swings a figure's limbs and walks it in a circle, so its transforms change every frame.
class Walker final : public Component {
    HO_COMPONENT(Walker)
public:
    std::vector<Transform*> limbs;
    Vector3 centre{0.0f};
    float phase = 0.0f;
    void Update() override {
        phase += Time::deltaTime();
        transform().SetPosition(centre + Vector3(std::cos(phase * 0.3f), 0.0f, std::sin(phase * 0.3f)) * 3.0f);
        transform().SetEulerAngles({0.0f, -phase * 17.0f, 0.0f});
        for (size_t i = 0; i < limbs.size(); ++i)
            limbs[i]->SetLocalEulerAngles({std::sin(phase * 6.0f + i * 3.14159f) * 30.0f, 0.0f, 0.0f});
    }
};

class Hud final : public WorldSystem, public OverlaySource {
public:
    DrawList2D list;
    TextureRef glyphs = Noise(256, 7);
    const DrawList2D* BuildOverlay(glm::ivec2 size, float) override {
        list.Clear();
        // Bars, buttons with icons, a joystick and a few lines of text, as the game's HUD has.
        for (int i = 0; i < 4; ++i) {
            Vector2 at{20.0f, 20.0f + i * 30.0f};
            list.AddQuad(at, at + Vector2(220, 22), {0, 0}, {1, 1}, {0.1f, 0.1f, 0.1f, 0.7f}, nullptr);
            list.AddQuad(at, at + Vector2(220 * (0.3f + 0.15f * i), 22), {0, 0}, {1, 1}, {0.2f, 0.8f, 0.3f, 1}, nullptr);
        }
        for (int i = 0; i < 8; ++i) {
            Vector2 at{size.x - 90.0f - (i % 4) * 90.0f, size.y - 90.0f - (i / 4) * 90.0f};
            list.AddQuad(at, at + Vector2(80, 80), {0, 0}, {1, 1}, {0.3f, 0.4f, 0.7f, 0.9f}, nullptr);
            list.AddQuad(at + Vector2(16), at + Vector2(64), {0, 0}, {0.25f, 0.25f}, Color(1.0f), glyphs);
        }
        list.AddQuad({40, size.y - 200.0f}, {200, size.y - 40.0f}, {0, 0}, {1, 1}, {1, 1, 1, 0.3f}, nullptr);
        for (int line = 0; line < 6; ++line)
            for (int c = 0; c < 30; ++c) {
                Vector2 at{300.0f + c * 14.0f, 20.0f + line * 24.0f};
                Vector2 uv{(c % 16) / 16.0f, (line % 16) / 16.0f};
                list.AddQuad(at, at + Vector2(12, 20), uv, uv + Vector2(1.0f / 16), Color(1.0f), glyphs);
            }
        return &list;
    }
};

void BuildForest(World& world) {
    RenderSettings& settings = RenderSystem::Of(world).settings;
    settings.fogStartDistance = 40.0f;
    settings.fogEndDistance = 160.0f;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPositionAndRotation({0.0f, 12.0f, -70.0f}, Quat::Euler(12.0f, 0.0f, 0.0f));
    cam->AddComponent<Camera>()->farClipPlane = 400.0f;
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});

    const int N = 96;
    std::vector<float> heights(N * N);
    for (int z = 0; z < N; ++z)
        for (int x = 0; x < N; ++x) heights[z * N + x] = 1.5f * std::sin(x * 0.2f) * std::cos(z * 0.17f);
    Place("Ground", std::make_shared<Mesh>(MeshGenerator::HeightField(heights, N, N, {2.0f, 2.0f}, {.flat = true})),
          MakeMaterial({0.35f, 0.55f, 0.25f, 1}, Noise(128, 1)), {-96.0f, 0.0f, -96.0f});

    auto trunk = std::make_shared<Mesh>(MeshGenerator::Cylinder(0.3f, 4.0f, 8, {.flat = true}));
    auto crown = std::make_shared<Mesh>(MeshGenerator::Sphere(2.0f, 10, 6, {.flat = true}));
    auto bark = MakeMaterial({0.45f, 0.3f, 0.2f, 1}, Noise(64, 2));
    auto leaves = MakeMaterial({0.2f, 0.5f, 0.2f, 1}, Noise(64, 3));
    for (int i = 0; i < 500; ++i) {
        Vector3 at{(i % 25) * 7.0f - 84.0f + (i * 37 % 5), 0.0f, (i / 25) * 7.0f - 60.0f + (i * 53 % 4)};
        GameObject* tree = Place("Tree", trunk, bark, at + Vector3(0, 2, 0));
        GameObject* c = Place("Crown", crown, leaves, {0.0f, 3.5f, 0.0f}, tree);
        if (i % 7 == 0) c->GetComponent<MeshRenderer>()->material().cutout = 0.4f;
    }
    MeshRef items[] = {std::make_shared<Mesh>(MeshGenerator::Sphere(0.2f, 8, 6)),
                       std::make_shared<Mesh>(MeshGenerator::Box({0.6f, 0.1f, 0.1f})),
                       std::make_shared<Mesh>(MeshGenerator::Cone(0.2f, 0.3f, 8))};
    auto itemMaterial = MakeMaterial({0.8f, 0.2f, 0.3f, 1});
    for (int i = 0; i < 300; ++i)
        Place("Item", items[i % 3], itemMaterial, {(i % 20) * 8.0f - 80.0f, 0.3f, (i / 20) * 9.0f - 55.0f});

    auto body = std::make_shared<Mesh>(MeshGenerator::Capsule(0.3f, 1.0f, 10));
    auto limb = std::make_shared<Mesh>(MeshGenerator::Box({0.12f, 0.5f, 0.12f}));
    auto fur = MakeMaterial({0.7f, 0.4f, 0.2f, 1});
    for (int i = 0; i < 40; ++i) {
        GameObject* figure = Place("Figure", body, fur, {});
        auto* walker = figure->AddComponent<Walker>();
        walker->centre = {(i % 8) * 10.0f - 40.0f, 0.8f, (i / 8) * 10.0f - 40.0f};
        walker->phase = static_cast<float>(i);
        Place("Head", crown, fur, {0.0f, 0.7f, 0.1f}, figure)->transform().SetLocalScale(Vector3(0.12f));
        for (int l = 0; l < 4; ++l)
            walker->limbs.push_back(
                &Place("Limb", limb, fur, {(l % 2 ? 0.2f : -0.2f), -0.5f, (l < 2 ? 0.15f : -0.15f)}, figure)
                     ->transform());
    }
    auto* snow = GameObject::Create("Snow")->AddComponent<ParticleSystem>();
    snow->definition = ParticleSystemDefinition::Snowfall({40.0f, 1.0f, 30.0f});
    snow->definition.maxParticles = 200;
    snow->definition.emissionRate = 200.0f / 6.0f;
    snow->transform().SetPosition({0.0f, 14.0f, -45.0f});
    for (int i = 0; i < 3; ++i) {
        auto* sign = GameObject::Create("Billboard")->AddComponent<SpriteRenderer>();
        sign->transform().SetPosition({i * 6.0f - 6.0f, 3.0f, -50.0f});
        sign->sprite = Noise(32, 9);
    }
    world.AddSystem<Hud>();
}

void BM_ForestFrame(benchmark::State& state) {
    World world;
    WindowDefinition d;
    d.size = {1280, 720};
    d.offscreen = std::getenv("DISPLAY") == nullptr;
    d.vsync = false;
    d.maxFramesPerSecond = 0.0;
    WindowDriver driver(d);
    if (std::string error = driver.Open(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    BuildForest(world);
    // The snow fills up and every texture and mesh is uploaded before timing starts.
    for (int i = 0; i < 400; ++i) driver.Step(world);
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        driver.Step(world);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["draw_calls"] = driver.stats().drawCalls;
    state.counters["instances"] = driver.stats().meshInstances;
    state.counters["particles"] = driver.stats().particles;
    state.counters["triangles"] = driver.stats().triangles;
}
BENCHMARK(BM_ForestFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ho
