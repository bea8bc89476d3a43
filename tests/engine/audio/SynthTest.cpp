/*
 * Renders short SoundDefs and measures the result: estimated pitch, brightness, energy, peak and
 * length. Envelope::Level is checked alone first, as a function of time and gate; the gate is how
 * long a note is held, and the release follows it. OneLayer wraps a single layer at 48 kHz for
 * most tests, while the growl builds its definition directly to mix two. Refused definitions must
 * give no clip and a log message naming the fault.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace ho::test {
namespace {

constexpr int kSynthRate = 48000;

// peak is 0 unless given, overriding SoundDef's own default, which the growl test relies on for
// its 0.9.
SoundDef OneLayer(SynthLayer layer, float peak = 0.0f) {
    return SoundDef{.name = "test", .layers = {layer}, .sampleRate = kSynthRate, .peak = peak};
}

TEST(Envelope, RisesHoldsAndReleasesWithoutJumps) {
    Envelope e{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};
    struct Case {
        float t, gate, level;
    };
    // The attack reaches 1 at 0.1 s, the decay reaches 0.5 at 0.1 + 0.2 = 0.3 s, and the release
    // runs from the gate at 1.0 s to 1.4 s.
    for (Case c :
         {Case{-0.1f, 1.0f, 0.0f}, Case{0.05f, 1.0f, 0.5f}, Case{0.1f, 1.0f, 1.0f}, Case{0.3f, 1.0f, 0.5f},
          Case{0.9f, 1.0f, 0.5f}, Case{1.4f, 1.0f, 0.0f}, Case{2.0f, 1.0f, 0.0f}})
        EXPECT_NEAR(e.Level(c.t, c.gate), c.level, 1e-5f) << "t " << c.t;

    // Let go during the attack: the release starts from the level reached, not from full.
    EXPECT_NEAR(e.Level(0.05f, 0.05f), 0.5f, 1e-5f);
    float previous = 1.0f;
    // A gate of 0.05 s plus a release of 0.4 s ends at 0.45 s, so 0.46 s below must give exactly
    // 0.
    for (float t = 0.05f; t <= 0.45f; t += 0.01f) {
        float level = e.Level(t, 0.05f);
        EXPECT_LE(level, previous + 1e-6f) << t;
        previous = level;
    }
    EXPECT_EQ(e.Level(0.46f, 0.05f), 0.0f);
}

TEST(Synth, OscillatorsSoundAtTheirPitch) {
    for (Waveform wave :
         {Waveform::SINE, Waveform::TRIANGLE, Waveform::SQUARE, Waveform::SAW, Waveform::PLUCK}) {
        AudioClipRef clip = Synth::Render(OneLayer({.wave = wave, .startHz = 220.0f, .gate = 0.5f}));
        ASSERT_TRUE(clip);
        // The estimate knows whole-sample lags only: 48000 / 220 = 218.2 becomes 218, or 220.2 Hz,
        // well inside the 2 % allowed.
        EXPECT_NEAR(EstimateHz(clip->samples(), kSynthRate, 2400), 220.0f, 220.0f * 0.02f)
            << static_cast<int>(wave);
    }
}

TEST(Synth, AGlideSweepsThePitchAndVibratoStaysAroundIt) {
    // Two octaves in one second put 400 Hz at the middle, where a sweep linear in Hz would be at
    // 500. With no release the clip ends with the gate, so the last window still lies in the
    // glide.
    AudioClipRef chirp = Synth::Render(
        OneLayer({.startHz = 200.0f, .endHz = 800.0f, .gate = 1.0f, .envelope = {.release = 0.0f}}));
    ASSERT_TRUE(chirp);
    EXPECT_NEAR(EstimateHz(chirp->samples(), kSynthRate, 0, 1200), 200.0f, 20.0f);
    EXPECT_NEAR(EstimateHz(chirp->samples(), kSynthRate, 24000 - 480, 960), 400.0f,
                30.0f);  // halfway, in octaves
    EXPECT_NEAR(EstimateHz(chirp->samples(), kSynthRate, 48000 - 1200, 1200), 800.0f, 60.0f);

    AudioClipRef wobble =
        Synth::Render(OneLayer({.startHz = 440.0f, .gate = 1.0f, .vibratoHz = 5.0f, .vibratoCents = 50.0f}));
    // 50 cents is a factor of 2^(50/1200), about 1.029, so the pitch stays within 3 %.
    EXPECT_NEAR(EstimateHz(wobble->samples(), kSynthRate, 0, 48000), 440.0f, 440.0f * 0.03f);
}

TEST(Synth, FiltersShapeNoiseAndStayStableUnderASweep) {
    auto noise = [](FilterMode mode, float cutoff) {
        return Synth::Render(
                   OneLayer({.wave = Waveform::NOISE, .gate = 0.5f, .filter = mode, .cutoffStartHz = cutoff}))
            ->samples();
    };
    // Share of the energy in the sample-to-sample change: high for bright sound, low for dull.
    auto brightness = [](const std::vector<float>& s) {
        // A ratio, so loudness cancels out: a slowly changing signal comes near 0, one that flips
        // sign at each sample near 4.
        double change = 0.0, total = 0.0;
        for (size_t i = 1; i < s.size(); ++i) {
            change += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
            total += double(s[i]) * s[i];
        }
        return change / total;
    };
    double plain = brightness(noise(FilterMode::NONE, 0.0f));
    EXPECT_LT(brightness(noise(FilterMode::LOW_PASS, 500.0f)), plain * 0.05);
    EXPECT_GT(brightness(noise(FilterMode::HIGH_PASS, 12000.0f)), plain * 1.3);

    // The cutoff climbs close to the 24000 Hz limit at high resonance, where an unstable filter
    // would grow without end.
    AudioClipRef sweep = Synth::Render(OneLayer({.wave = Waveform::SAW,
                                                 .startHz = 110.0f,
                                                 .gate = 1.0f,
                                                 .filter = FilterMode::LOW_PASS,
                                                 .cutoffStartHz = 20.0f,
                                                 .cutoffEndHz = 20000.0f,
                                                 .resonance = 20.0f}));
    ASSERT_TRUE(sweep);
    EXPECT_LT(Peak(sweep->samples()), 50.0f);  // resonant, but it never runs away
}

TEST(Synth, APluckDiesAwayAndEverySoundEndsInSilence) {
    AudioClipRef pluck = Synth::Render(
        OneLayer({.wave = Waveform::PLUCK, .startHz = 330.0f, .gate = 1.0f, .pluckSustain = 0.5f}, 0.9f));
    ASSERT_TRUE(pluck);
    // Compares the first 0.05 s with the last 0.05 s before the gate closes; 100 times the energy
    // is 10 times the amplitude.
    EXPECT_GT(Energy(pluck->samples(), 0, 2400), 100.0 * Energy(pluck->samples(), 45600, 2400));

    SoundDef growl{.name = "growl",
                   .layers = {{.wave = Waveform::SAW,
                               .startHz = 90.0f,
                               .gate = 0.6f,
                               .tremoloHz = 25.0f,
                               .tremoloDepth = 0.6f,
                               .drive = 4.0f,
                               .filter = FilterMode::LOW_PASS,
                               .cutoffStartHz = 900.0f},
                              {.wave = Waveform::NOISE, .delay = 0.3f, .gate = 0.2f, .volume = 0.3f}},
                   .sampleRate = kSynthRate};
    AudioClipRef clip = Synth::Render(growl);
    ASSERT_TRUE(clip);
    // The noise layer ends at 0.3 + 0.2 + 0.1 = 0.6 s, so the saw sets the length: 33600 frames.
    EXPECT_NEAR(double(clip->frames()), 0.7 * kSynthRate,
                1.0);  // the longer layer: 0.6 s gate, 0.1 s release
    EXPECT_NEAR(Peak(clip->samples()), 0.9f, 1e-5f);
    EXPECT_LT(std::abs(clip->samples().back()), 1e-3f);
}

TEST(Synth, TheSameDefinitionGivesTheSameSoundAndTheSeedVariesIt) {
    SoundDef hiss{.name = "hiss",
                  .layers = {{.wave = Waveform::NOISE, .gate = 0.2f, .filter = FilterMode::HIGH_PASS}},
                  .sampleRate = kSynthRate};
    std::vector<float> first = Synth::Render(hiss)->samples();
    EXPECT_EQ(Synth::Render(hiss)->samples(), first);
    hiss.seed = 2;
    EXPECT_NE(Synth::Render(hiss)->samples(), first);
}

TEST(Synth, RefusesUnusableDefinitionsAndSaysWhy) {
    struct Case {
        const char* what;
        SoundDef def;
        const char* message;
    };
    float nan = std::nanf("");
    std::vector<Case> cases = {
        {"no layers", SoundDef{.name = "s"}, "no layers"},
        {"rate", OneLayer({}), "sample rate"},
        {"negative gate", OneLayer({.gate = -1.0f}), "gate is -1"},
        {"nan pitch", OneLayer({.startHz = nan}), "startHz is not a number"},
        {"above nyquist", OneLayer({.startHz = 30000.0f}), "below 24000"},
        {"too long", OneLayer({.delay = 20.0f, .gate = 20.0f}), "at most 30"},
        {"sustain", OneLayer({.envelope = {.sustain = 2.0f}}), "within 0..1"},
    };
    // OneLayer always fills in a rate, so the second case gets its bad one here; the index must
    // follow that case if the list changes.
    cases[1].def.sampleRate = 0;
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Synth::Render(c.def)) << c.what;
        EXPECT_TRUE(log.Contains(c.message))
            << c.what << ": " << (log.entries().empty() ? "" : log.entries()[0].message);
    }
}

}  // namespace
}  // namespace ho::test
