// A whole frame of each play scene drawn at 1280 x 720 (under Xvfb when DISPLAY is set,
// else SDL's offscreen driver), seen from behind the squirrel at its start (the view a
// newcomer first plays in) and from the top of the tallest tree across the lake (the
// widest view, where most of the forest is in sight and far away), and the start again at
// shorter view distance settings. Reports the median
// and 95th percentile frame times; and the same scenes' frames without drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/content/PlayedScene.h"
#include "bench/render/FrameTiming.h"
#include "content/scenes/ContentScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowDriver.h"
#include "game/cameras/OrbitCamera.h"

namespace ho {
namespace {

enum class View { START, TREE_TOP };

// Puts the main camera on the tallest tree's top, looking at the lake. False when the
// scene lacks what it needs.
bool ClimbTallestTree(World& world) {
    Scene& scene = world.activeScene();
    GameObject* trees = scene.FindRoot("Trees");
    GameObject* water = scene.FindRoot("Water Areas");
    GameObject* lake = water ? water->FindChild("Lake") : nullptr;
    Camera* camera = Camera::main(world);
    if (!trees || !lake || !camera)
        return false;
    GameObject* tallest = nullptr;
    float height = 0.0f;
    // A tree the squirrel can climb: the thicket beyond the play area's barrier has no colliders.
    for (size_t i = 0; i < trees->childCount(); ++i)
        if (GameObject* trunk = trees->child(i)->FindChild("Trunk");
            trunk && trunk->GetComponent<Collider>() && trunk->transform().localScale().y > height) {
            height = trunk->transform().localScale().y;
            tallest = trees->child(i);
        }
    if (!tallest)
        return false;
    // The orbit camera would ease back toward the squirrel.
    if (auto* orbit = camera->GetComponent<OrbitCamera>())
        orbit->SetEnabled(false);
    camera->transform().SetPosition(tallest->transform().position() + Vector3{0.0f, height + 2.0f, 0.0f});
    camera->transform().LookAt(lake->transform().position());
    return true;
}

// `lodBias` as the view distance setting gives it (the player's default is 0.5).
void DrawScene(benchmark::State& state, const char* scene, View view, float lodBias = 1.0f) {
    Log::SetLevel(LogLevel::WARN);
    WindowDriver driver(bench::FrameBenchWindow());
    if (std::string error = driver.Open(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    World world;
    RegisterContentScenes(world);
    world.LoadSceneAsync(scene);
    RenderSystem::Of(world).settings.lodBias = lodBias;
    if (view == View::TREE_TOP) {
        for (int i = 0; i < 3; ++i)
            driver.Step(world);
        if (!ClimbTallestTree(world)) {
            state.SkipWithError("no trees, lake or camera to climb with");
            return;
        }
    }
    // Everything uploaded and the snow fallen before timing starts.
    bench::TimeFrames(state, driver, world, 300);
}

void BM_DrawMain(benchmark::State& state) {
    DrawScene(state, "Main", View::START);
}
// The start at a view distance setting in hundredths: shorter views draw coarser
// stand-ins sooner.
void BM_DrawMainAtViewDistance(benchmark::State& state) {
    DrawScene(state, "Main", View::START, static_cast<float>(state.range(0)) / 100.0f);
}
void BM_DrawWinter(benchmark::State& state) {
    DrawScene(state, "Winter", View::START);
}
void BM_DrawMainFromTreeTop(benchmark::State& state) {
    DrawScene(state, "Main", View::TREE_TOP);
}
void BM_DrawWinterFromTreeTop(benchmark::State& state) {
    DrawScene(state, "Winter", View::TREE_TOP);
}

// The game's own share of a frame: every hook and fixed step of the scene, no drawing.
// Free of the rasteriser's noise, it shows what the frame loop and the game cost.
void UpdateScene(benchmark::State& state, const char* scene) {
    Log::SetLevel(LogLevel::WARN);
    World world;
    RegisterContentScenes(world);
    world.LoadSceneAsync(scene);
    for (int i = 0; i < 300; ++i)
        world.Frame(1.0 / 120.0);
    for (auto _ : state)
        world.Frame(1.0 / 120.0);
}
void BM_UpdateMain(benchmark::State& state) {
    UpdateScene(state, "Main");
}
// The same with the managers bound, as the game plays it: the squirrel's vitals, the HUD
// and whatever lives near the squirrel at its start.
void BM_UpdateMainPlayed(benchmark::State& state) {
    Log::SetLevel(LogLevel::WARN);
    World world;
    if (!bench::BootIntoPlay(world, "Main", 1.0 / 120.0)) {
        state.SkipWithError("\"Main\" never loaded");
        return;
    }
    for (int i = 0; i < 300; ++i)
        world.Frame(1.0 / 120.0);
    for (auto _ : state)
        world.Frame(1.0 / 120.0);
}
void BM_UpdateWinter(benchmark::State& state) {
    UpdateScene(state, "Winter");
}

BENCHMARK(BM_DrawMain)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMainAtViewDistance)->Arg(10)->Arg(50)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWinter)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMainFromTreeTop)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWinterFromTreeTop)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateMain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateMainPlayed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateWinter)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ho
