// The two season loops: summer first, long enough not to tire, loud enough, under full
// scale, seamless where they wrap, and the same on every start even though they are
// rendered in pieces on several threads.
#include <gtest/gtest.h>

#include <cmath>

#include "SoundMeasures.h"
#include "content/sounds/SeasonMusic.h"

namespace ho {
namespace {

using test::Channel;

const std::vector<AudioClipRef>& Loops() {
    static const std::vector<AudioClipRef> loops = MakeSeasonMusic();
    return loops;
}

TEST(SeasonMusicTest, SummerThenWinterWithTheirVolumes) {
    ASSERT_EQ(Loops().size(), static_cast<size_t>(SEASON_COUNT));
    ASSERT_TRUE(Loops()[0] && Loops()[1]);
    EXPECT_EQ(Loops()[0]->name(), "summer");
    EXPECT_EQ(Loops()[1]->name(), "winter");
    std::vector<float> volumes = SeasonMusicVolumes();
    ASSERT_EQ(volumes.size(), static_cast<size_t>(SEASON_COUNT));
    for (float v : volumes) {
        EXPECT_GT(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST(SeasonMusicTest, LoopsAreLongStereoAudibleAndUnderFullScale) {
    for (const AudioClipRef& loop : Loops()) {
        SCOPED_TRACE(loop->name());
        EXPECT_EQ(loop->channels(), 2);
        EXPECT_GE(loop->length(), 15.0f);
        EXPECT_LE(loop->length(), 60.0f);
        for (int c = 0; c < 2; ++c) {
            std::vector<float> s = Channel(*loop, c);
            EXPECT_GT(test::Rms(s), 0.05f);
            EXPECT_LT(test::Peak(s), 1.0f);
            // Never silent for long: every second of the loop has music in it.
            for (size_t at = 0; at + loop->sampleRate() <= s.size(); at += loop->sampleRate())
                EXPECT_GT(test::Rms(s, at, loop->sampleRate()), 0.02f)
                    << "second " << at / loop->sampleRate();
        }
    }
}

TEST(SeasonMusicTest, LoopsWrapWithoutAJumpOrAGap) {
    for (const AudioClipRef& loop : Loops()) {
        SCOPED_TRACE(loop->name());
        size_t window = static_cast<size_t>(loop->sampleRate() / 20);
        for (int c = 0; c < 2; ++c) {
            std::vector<float> s = Channel(*loop, c);
            float largestStep = 0.0f;
            for (size_t i = 1; i < s.size(); ++i)
                largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep)
                << "the wrap jumps more than any step inside";
            // Notes ringing past the end go on at the start: the first and last 50 ms are
            // about as loud as each other.
            float head = test::Rms(s, 0, window), tail = test::Rms(s, s.size() - window, window);
            EXPECT_LT(std::abs(head - tail), 0.6f * std::max(head, tail));
        }
    }
}

TEST(SeasonMusicTest, RenderingInPiecesKeepsTheWholeLoop) {
    // One render on one thread is the reference: the pieces summed must be as loud (the
    // drums' and strings' noise differs, so the samples do not match exactly).
    for (auto [def, loop] :
         {std::pair{SummerMusicDef(), Loops()[0]}, std::pair{WinterMusicDef(), Loops()[1]}}) {
        AudioClipRef whole = Music::Render(def);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->frames(), loop->frames());
        float a = test::Rms(Channel(*whole)), b = test::Rms(Channel(*loop));
        EXPECT_NEAR(a, b, 0.05f * a) << def.name;
    }
}

TEST(SeasonMusicTest, MakingTheMusicAgainGivesTheSameSamples) {
    std::vector<AudioClipRef> again = MakeSeasonMusic();
    for (int season = 0; season < SEASON_COUNT; ++season)
        EXPECT_EQ(again[season]->samples(), Loops()[season]->samples()) << season;
}

}  // namespace
}  // namespace ho
