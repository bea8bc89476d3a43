#pragma once
// Whole frames of a window driver timed one by one: a frame budget is about the median
// and the slow tail, which Google Benchmark's own mean hides. Shared by the frame
// benchmarks of the renderer and of the play scenes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/WindowDriver.h"

namespace ho::bench {

// 1280 x 720 under Xvfb when DISPLAY is set, else SDL's offscreen driver; no vsync and no
// frame cap, so a frame takes what drawing it takes.
inline WindowDefinition FrameBenchWindow() {
    WindowDefinition d;
    d.size = {1280, 720};
    d.offscreen = std::getenv("DISPLAY") == nullptr;
    d.vsync = false;
    d.maxFramesPerSecond = 0.0;
    return d;
}

// Steps `warmUp` frames untimed (uploads, particles filling up), then one frame per
// benchmark iteration, and reports the median, the 95th percentile and what was drawn.
inline void TimeFrames(benchmark::State& state, WindowDriver& driver, World& world, int warmUp) {
    for (int i = 0; i < warmUp; ++i)
        driver.Step(world);
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        driver.Step(world);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["draw_calls"] = driver.stats().drawCalls;
    state.counters["instances"] = driver.stats().meshInstances;
    state.counters["particles"] = driver.stats().particles;
    state.counters["triangles"] = driver.stats().triangles;
}

}  // namespace ho::bench
