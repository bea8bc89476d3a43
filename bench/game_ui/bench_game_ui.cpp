// What drawing the main menu's, the store's and the loading window's pictures costs at
// start-up, and the quest help's on first showing. They paint on worker threads, so
// wall-clock time is what counts (UseRealTime); the HUD's icons, which some of them reuse,
// and the furs the store's portraits wear are made once before the measurement.
#include <benchmark/benchmark.h>

#include "content/art/ArtTextures.h"
#include "game/ui/HudIcons.h"
#include "game/ui/QuestHelpPictures.h"
#include "game/ui/SkinPortraits.h"
#include "game/ui/WindowPictures.h"

namespace ho {
namespace {

void BM_MakeWindowPictures(benchmark::State& state) {
    HudIcons::Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(WindowPictures::Make());
}
BENCHMARK(BM_MakeWindowPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the first showing of one quest's help pictures costs: one pair, on two threads.
void BM_PaintQuestHelpPair(benchmark::State& state) {
    HudIcons::Shared();
    for (auto _ : state) {
        QuestHelpPictures pictures;
        pictures.Paint(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(pictures.first);
    }
}
BENCHMARK(BM_PaintQuestHelpPair)->Arg(0)->Arg(13)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MakeSkinPortraits(benchmark::State& state) {
    const auto& furs = ArtTextures::Shared().skinBody;
    for (auto _ : state)
        benchmark::DoNotOptimize(SkinPortraits::Make(furs));
}
BENCHMARK(BM_MakeSkinPortraits)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ho
