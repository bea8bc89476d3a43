// Whole-frame costs of the runtime.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "apps/hollowoak/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace ho {
namespace {

class Idle : public Component {
    HO_COMPONENT(Idle)
public:
    void Update() override {}
};

// A frame of 10,000 components whose Update does nothing (1,000 objects of 10).
void BM_FrameOf10kIdleComponents(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = GameObject::Create("o");
        for (int k = 0; k < 10; ++k) o->AddComponent<Idle>();
    }
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
}
BENCHMARK(BM_FrameOf10kIdleComponents)->Unit(benchmark::kMicrosecond);

// From nothing to the main menu: data folder, log, World, the start scene and the menu.
void BM_HeadlessBootToMenu(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "hollowoak-bench-boot").string();
    Log::SetLevel(LogLevel::WARN);
    Options options;
    options.headless = true;
    options.dataDir = dir;
    options.frames = 3;  // Preload, then the frame that loads Menu
    for (auto _ : state) benchmark::DoNotOptimize(RunGame(options));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessBootToMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ho
