// Routine scheduling costs: many sleepers must cost nothing per frame; resuming,
// starting and stopping must stay cheap enough for thousands of game objects.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace ho {
namespace {

class Host : public Component {
    HO_COMPONENT(Host)
};

Routine SleepLong() {
    co_await WaitSeconds(1e9);
}

Routine TickEveryFrame() {
    for (;;)
        co_await WaitSeconds(0);
}

// 100,000 routines asleep, none due: what one frame of the scheduler costs.
void BM_FrameWith100kSleepingRoutines(benchmark::State& state) {
    World world;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    for (int i = 0; i < 100000; ++i)
        host->StartRoutine(SleepLong());
    uint64_t frame = 1;
    for (auto _ : state) {
        world.scheduler().BeginFrame(static_cast<double>(frame), frame, false);
        world.scheduler().ResumeDue();
        ++frame;
    }
}
BENCHMARK(BM_FrameWith100kSleepingRoutines);

// One routine due each frame, among 100,000 sleepers.
void BM_ResumeOneDueRoutine(benchmark::State& state) {
    World world;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    for (int i = 0; i < 100000; ++i)
        host->StartRoutine(SleepLong());
    host->StartRoutine(TickEveryFrame());
    uint64_t frame = 1;
    for (auto _ : state) {
        world.scheduler().BeginFrame(static_cast<double>(frame), frame, false);
        world.scheduler().ResumeDue();
        ++frame;
    }
}
BENCHMARK(BM_ResumeOneDueRoutine);

// Through the component, as game code does it, with 10,000 other routines on the same
// component: starting must not cost more when a component already runs many.
void BM_StartAndStopRoutine(benchmark::State& state) {
    World world;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    for (int i = 0; i < 10000; ++i)
        host->StartRoutine(SleepLong());
    for (auto _ : state) {
        RoutineHandle h = host->StartRoutine(SleepLong());
        host->StopRoutine(h);
    }
}
BENCHMARK(BM_StartAndStopRoutine);

}  // namespace
}  // namespace ho
