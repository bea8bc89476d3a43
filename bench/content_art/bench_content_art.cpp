// What making the game's textures, effects and music costs at start-up. The makers spread
// their work over threads, so wall-clock time is what counts (UseRealTime); the
// one-thread variants show the whole amount of work, which a machine with fewer cores
// pays more of.
#include <benchmark/benchmark.h>

#include <future>

#include "content/art/ArtTextures.h"
#include "content/sounds/EffectSounds.h"
#include "content/sounds/SeasonMusic.h"
#include "engine/audio/Synth.h"

namespace ho {
namespace {

void BM_MakeArtTextures(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ArtTextures::Make());
}
BENCHMARK(BM_MakeArtTextures)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MakeEffectClips(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeEffectClips());
}
BENCHMARK(BM_MakeEffectClips)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MakeSeasonMusic(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeSeasonMusic());
}
BENCHMARK(BM_MakeSeasonMusic)->Unit(benchmark::kMillisecond)->UseRealTime();

// Everything the game makes at start-up, the three makers side by side.
void BM_MakeAllContent(benchmark::State& state) {
    for (auto _ : state) {
        auto textures = std::async(std::launch::async, [] { return ArtTextures::Make(); });
        auto music = std::async(std::launch::async, [] { return MakeSeasonMusic(); });
        benchmark::DoNotOptimize(MakeEffectClips());
        benchmark::DoNotOptimize(textures.get());
        benchmark::DoNotOptimize(music.get());
    }
}
BENCHMARK(BM_MakeAllContent)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EffectsOneThread(benchmark::State& state) {
    std::vector<SoundDef> defs = EffectSoundDefs();
    for (auto _ : state)
        for (const SoundDef& def : defs)
            benchmark::DoNotOptimize(Synth::Render(def));
}
BENCHMARK(BM_EffectsOneThread)->Unit(benchmark::kMillisecond);

void BM_MusicOneThread(benchmark::State& state) {
    MusicDef summer = SummerMusicDef(), winter = WinterMusicDef();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Music::Render(summer));
        benchmark::DoNotOptimize(Music::Render(winter));
    }
}
BENCHMARK(BM_MusicOneThread)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ho
