// The child out with the squirrel in the summer scene: the headless frame as the game
// plays it (compare BM_UpdateMainPlayed) with the squirrel running a circle in the start
// clearing, without (/0) and with (/1) a child of stage 2 following it. A following child
// looks for the spot beside the squirrel and a path there every other frame. The squirrel's
// vitals stand still, or it would starve within minutes of running and the child would go
// home; the counter "following" is the share of timed frames the child spent following.
#include <benchmark/benchmark.h>

#include "bench/content/PlayedScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/core/Managers.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerManager.h"

namespace ho {
namespace {

constexpr double FRAME = 1.0 / 120.0;

void BM_UpdateMainPlayedRunning(benchmark::State& state) {
    Log::SetLevel(LogLevel::WARN);
    World world;
    InputSystem& input = world.GetOrAddSystem<InputSystem>();
    if (!bench::BootIntoPlay(world, "Main", FRAME)) {
        state.SkipWithError("\"Main\" never loaded");
        return;
    }
    PlayerManager& player = *Managers::playerManager;
    player.hungryIncInterval = player.sleepIncInterval = player.drinkWaterInterval = 1e6f;
    const bool withChild = state.range(0) != 0;
    ChildManager& child = *Managers::childManager;
    if (withChild) {
        child.AddStageProgress(1.0f, false);  // created, and grown to stage 2
        child.AddStageProgress(99.0f, false);
        child.ChildCallButton();
    }
    // Full speed, turning at half the rate: a circle about ten units across.
    input.SetInjectedAxis("Vertical", 1.0f);
    input.SetInjectedAxis("Horizontal", 0.5f);
    for (int i = 0; i < 300; ++i)
        world.Frame(FRAME);
    if (withChild && child.state != ChildState::FOLLOWING) {
        state.SkipWithError("the child does not follow");
        return;
    }
    int following = 0;
    for (auto _ : state) {
        world.Frame(FRAME);
        following += child.state == ChildState::FOLLOWING;
    }
    state.counters["following"] = static_cast<double>(following) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UpdateMainPlayedRunning)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ho
