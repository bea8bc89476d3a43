// The 25 effects: in sound-number order, audible, under full scale, free of clicks at
// their ends, different from each other, and the same on every start.
#include <gtest/gtest.h>

#include <cmath>

#include "SoundMeasures.h"
#include "content/sounds/EffectSounds.h"

namespace ho {
namespace {

using test::Channel;

// Checks the generated effect clips by measurement instead of by ear: order and names, loudness,
// clean ends, mutual difference, pitch by animal size and repeatability. The clips are made once,
// on the first call, and shared by the tests through a static that they only read. Clips and
// volumes are both indexed by sound number, so position i in one belongs to position i in the
// other. The last test makes a second set and compares it with the shared one.
const std::vector<AudioClipRef>& Clips() {
    static const std::vector<AudioClipRef> clips = MakeEffectClips();
    return clips;
}

TEST(EffectSoundsTest, OneClipAndVolumePerSoundNumberInOrder) {
    // The array is sized by EFFECT_COUNT, so one name too many does not compile. The position of a
    // name is its sound number: "mouse attack 1" is 7.
    const char* names[EFFECT_COUNT] = {
        "menu click",      "quest new",       "quest complete", "collect single",    "golden acorn",
        "player attack 1", "player attack 2", "mouse attack 1", "mouse attack 2",    "mouse die",
        "snake attack 1",  "snake attack 2",  "snake die",      "squirrel attack 1", "squirrel attack 2",
        "squirrel die",    "wolf attack 1",   "wolf attack 2",  "wolf die",          "badger attack 1",
        "badger attack 2", "badger die",      "child need",     "child call",        "digging"};
    ASSERT_EQ(Clips().size(), static_cast<size_t>(EFFECT_COUNT));
    for (int i = 0; i < EFFECT_COUNT; ++i) {
        // A null clip ends the test here, before the lines below dereference it.
        ASSERT_TRUE(Clips()[i]) << i;
        EXPECT_EQ(Clips()[i]->name(), names[i]) << i;
        EXPECT_EQ(Clips()[i]->channels(), 1);
    }
    std::vector<float> volumes = EffectVolumes();
    ASSERT_EQ(volumes.size(), static_cast<size_t>(EFFECT_COUNT));
    for (float v : volumes) {
        EXPECT_GT(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST(EffectSoundsTest, EffectsPlayAtAboutOneLevel) {
    // Loudness as played: the clip's RMS times its volume. Within 8 dB of each other, so
    // no effect drowns the others or goes unheard.
    std::vector<float> volumes = EffectVolumes();
    // Both start at the far end of the possible range, so the first clip normally replaces both:
    // played loudness stays below 1 for samples under full scale and a volume of at most 1.
    float quietest = 1.0f, loudest = 0.0f;
    int quietestAt = 0, loudestAt = 0;
    for (int i = 0; i < EFFECT_COUNT; ++i) {
        float played = test::Rms(Channel(*Clips()[i])) * volumes[i];
        if (played < quietest)
            quietest = played, quietestAt = i;
        if (played > loudest)
            loudest = played, loudestAt = i;
    }
    // A ratio of 2.5 is 20 * log10(2.5), about 7.96 dB. A silent clip makes the ratio infinite and
    // fails as well.
    EXPECT_LT(loudest / quietest, 2.5f) << Clips()[loudestAt]->name() << " plays at " << loudest << ", "
                                        << Clips()[quietestAt]->name() << " at " << quietest;
}

TEST(EffectSoundsTest, EveryEffectIsAudibleUnderFullScaleAndStartsAndEndsInSilence) {
    for (const AudioClipRef& clip : Clips()) {
        SCOPED_TRACE(clip->name());
        std::vector<float> s = Channel(*clip);
        // Samples per millisecond, rounded down: a rate of 44100 gives 44, so the tail window
        // below is 88 samples.
        size_t ms = static_cast<size_t>(clip->sampleRate() / 1000);
        EXPECT_GE(clip->length(), 0.02f);
        EXPECT_LE(clip->length(), 2.0f) << "effects are short";
        EXPECT_GT(test::Rms(s), 0.08f) << "too quiet to hear over the music";
        EXPECT_LT(test::Peak(s), 1.0f) << "clips at full scale";
        EXPECT_GT(test::Peak(s), 0.5f);
        EXPECT_LT(std::abs(s.front()), 0.01f) << "a jump at the start clicks";
        // Looks at the peak of the last two milliseconds, not just the last sample, which could be
        // near zero by chance in the middle of a wave.
        EXPECT_LT(test::Peak(s, s.size() - 2 * ms, 2 * ms), 0.02f) << "a cut-off tail clicks";
    }
}

TEST(EffectSoundsTest, NoTwoEffectsSoundAlike) {
    // Alike means: about as long, about as loud and with about the same spectrum.
    struct Measure {
        float seconds, rms;
        test::Spectrum spectrum;
    };
    std::vector<Measure> m;
    for (const AudioClipRef& clip : Clips()) {
        std::vector<float> s = Channel(*clip);
        // The spectrum covers only the first half second, so a difference later in a clip shows up
        // only in its length or RMS.
        m.push_back({clip->length(), test::Rms(s), test::MeasureSpectrum(s, clip->sampleRate())});
    }
    // The difference is taken relative to the larger value: 1.0 s and 0.85 s differ by 0.15, more
    // than 0.1 * 1.0, so they are apart; RMS 0.20 and 0.18 differ by 0.02, less than 0.15 * 0.20,
    // so they are not.
    auto apart = [](float a, float b, float relative) { return std::abs(a - b) > relative * std::max(a, b); };
    for (int i = 0; i < EFFECT_COUNT; ++i)
        for (int j = i + 1; j < EFFECT_COUNT; ++j) {
            double similarity = m[i].spectrum.Similarity(m[j].spectrum);
            // One clear difference is enough for a pair to pass. Similarity compares the shape of
            // the spectra and ignores overall level, which is why RMS is tested separately.
            EXPECT_TRUE(apart(m[i].seconds, m[j].seconds, 0.1f) || apart(m[i].rms, m[j].rms, 0.15f) ||
                        similarity < 0.9)
                << Clips()[i]->name() << " and " << Clips()[j]->name() << " measure alike: " << m[i].seconds
                << " s and " << m[j].seconds << " s, rms " << m[i].rms << " and " << m[j].rms
                << ", spectral similarity " << similarity;
        }
}

TEST(EffectSoundsTest, SmallAnimalsSoundHigherThanBigOnes) {
    // Bites of kind k are 7 + 3k and 8 + 3k: mouse 0, squirrel 2, wolf 3, badger 4.
    auto centroid = [](int kind) {
        float sum = 0.0f;
        for (int r = 0; r < 2; ++r) {
            // Kind 2 gives clips 13 and 14, the squirrel's attacks, and kind 4 gives 19 and 20,
            // the badger's. Inserting an effect earlier in the list shifts these indices.
            const AudioClip& clip = *Clips()[7 + 3 * kind + r];
            sum += test::SpectralCentroid(Channel(clip), clip.sampleRate());
        }
        return sum / 2.0f;
    };
    float mouse = centroid(0), squirrel = centroid(2), wolf = centroid(3), badger = centroid(4);
    EXPECT_GT(mouse, squirrel);
    EXPECT_GT(squirrel, wolf);
    // Wolf and badger are each compared with the squirrel but not with each other, so their order
    // is free.
    EXPECT_GT(squirrel, badger);
}

TEST(EffectSoundsTest, MakingTheEffectsAgainGivesTheSameSamples) {
    // Calls the generator directly, since Clips() would return the cached set. The samples are
    // then compared without tolerance, so noise seeded differently on each run would fail.
    std::vector<AudioClipRef> again = MakeEffectClips();
    ASSERT_EQ(again.size(), Clips().size());
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i]->samples(), Clips()[i]->samples()) << i;
}

}  // namespace
}  // namespace ho
