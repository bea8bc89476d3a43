// The mixer's cost per block (what the device callback pays while holding the lock) and
// what the synthesiser costs at start-up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Music.h"
#include "engine/audio/Synth.h"

namespace ho {
namespace {

constexpr int kRate = 48000;

// Makes one second of a quiet sine, with the channels interleaved. The integer division i /
// channels gives the frame number, so in stereo samples 6 and 7 both belong to frame 3 and the two
// channels are equal.
AudioClipRef Tone(int channels, int clipRate, float hz) {
    std::vector<float> s(static_cast<size_t>(clipRate * channels));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.1f * std::sin(6.2831853f * hz * static_cast<float>(i / channels) / clipRate);
    return AudioClip::Create("tone", channels, clipRate, std::move(s));
}

// 32 looping voices, half mono and half stereo; arg 1 selects clips at another rate
// (resampled) instead of the mixer's own.
void BM_Mix32Voices10ms(benchmark::State& state) {
    int clipRate = state.range(0) ? 44100 : kRate;
    AudioMixer mixer({.sampleRate = kRate, .maxVoices = 64});
    // v % 2 + 1 alternates one and two channels, and the pitches run from 200 to 820 Hz. Looping
    // matters: a clip lasts one second, or 100 blocks, and without it the voices would run out
    // while the benchmark is still measuring.
    for (int v = 0; v < 32; ++v)
        mixer.Start(Tone(v % 2 + 1, clipRate, 200.0f + 20.0f * v), {.loop = true});
    // 48000 / 100 is 480 frames, or 10 ms; the stereo buffer needs 960 floats for them.
    const int frames = kRate / 100;
    std::vector<float> out(2 * frames);
    for (auto _ : state) {
        mixer.Render(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    // One item is one frame of one voice, so an iteration counts 480 * 32 = 15360.
    state.SetItemsProcessed(state.iterations() * frames * 32);
}
BENCHMARK(BM_Mix32Voices10ms)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Renders one short effect of two layers, filtered noise and a falling square wave. The definition
// is built outside the timed loop, so only the rendering is measured.
void BM_SynthEffect(benchmark::State& state) {
    SoundDef bite{
        .name = "bite",
        .layers = {{.wave = Waveform::NOISE,
                    .gate = 0.04f,
                    .filter = FilterMode::BAND_PASS,
                    .cutoffStartHz = 2500.0f,
                    .cutoffEndHz = 900.0f,
                    .resonance = 2.0f},
                   {.wave = Waveform::SQUARE,
                    .startHz = 320.0f,
                    .endHz = 120.0f,
                    .gate = 0.06f,
                    .envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.0f, .release = 0.03f},
                    .volume = 0.5f}}};
    for (auto _ : state)
        benchmark::DoNotOptimize(Synth::Render(bite));
}
BENCHMARK(BM_SynthEffect)->Unit(benchmark::kMicrosecond);

// A 16-beat loop with pads, an arpeggio, bass and drums: about what a season's music costs.
void BM_MusicLoop(benchmark::State& state) {
    // 16 beats at 96 beats per minute last 10 seconds. The lengths in each track's patterns add up
    // to the same 16.
    MusicDef def{.name = "loop", .bpm = 96.0f, .beats = 16.0f};
    float beat = 0.0f;
    Music::AddPattern(def.tracks.emplace_back(MusicTrack{.instrument = Instrument::PAD, .volume = 0.3f}),
                      beat, "C4+E4+G4:4 A3+C4+E4:4 F3+A3+C4:4 G3+B3+D4:4");
    // Set back to 0 before each new track, so that each starts at the beginning of the loop.
    beat = 0.0f;
    MusicTrack& arp = def.tracks.emplace_back(MusicTrack{.instrument = Instrument::PLUCK, .pan = 0.4f});
    // Eight notes of half a beat make 4 beats, so four rounds fill the 16.
    for (int bar = 0; bar < 4; ++bar)
        Music::AddPattern(arp, beat, "C5:0.5 E5:0.5 G5:0.5 E5:0.5 C5:0.5 G4:0.5 E4:0.5 G4:0.5");
    beat = 0.0f;
    Music::AddPattern(def.tracks.emplace_back(MusicTrack{.instrument = Instrument::BASS}), beat,
                      "C2:2 C2:2 A1:2 A1:2 F1:2 F1:2 G1:2 G1:2");
    for (Instrument drum : {Instrument::KICK, Instrument::HAT}) {
        beat = 0.0f;
        MusicTrack& t = def.tracks.emplace_back(MusicTrack{.instrument = drum, .volume = 0.3f});
        // Both drum patterns are one beat long, "C4:1" as well as "-:0.5 C4:0.5", hence 16 rounds.
        for (int i = 0; i < 16; ++i)
            Music::AddPattern(t, beat, drum == Instrument::KICK ? "C4:1" : "-:0.5 C4:0.5");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Music::Render(def));
}
BENCHMARK(BM_MusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ho
