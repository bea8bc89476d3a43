/*
 * Drives AudioMixer by hand: a test starts clips, pulls frames with Mix and compares samples, so a
 * voice moves on only as the test renders. Output is interleaved stereo, so out[2 * f] is the left
 * side of frame f and out[2 * f + 1] the right. At kRate a gain ramp takes five frames, which sets
 * how much must be mixed after a Stop before the pool is quiet. The ids from Start are checked
 * too: playing, ended, replaced or refused.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "engine/core/Log.h"

namespace ho::test {
namespace {

AudioMixerDef Def(int voices = 8) {
    AudioMixerDef def;
    def.sampleRate = kRate;
    def.maxVoices = voices;
    return def;
}

TEST(AudioMixer, MonoGoesToBothSidesAndStereoKeepsItsSides) {
    AudioMixer mixer(Def());
    mixer.Start(Constant(0.25f, 10), {});
    mixer.Start(AudioClip::Create("lr", 2, kRate, {0.5f, -0.5f, 0.5f, -0.5f}), {});
    std::vector<float> out = Mix(mixer, 2);
    // The mono clip adds 0.25 to both sides: 0.25 + 0.5 on the left, 0.25 - 0.5 on the right.
    EXPECT_EQ(out, (std::vector<float>{0.75f, -0.25f, 0.75f, -0.25f}));
}

TEST(AudioMixer, LoopWrapsWithoutAGapAndAShotEndsOnItsLastFrame) {
    AudioMixer mixer(Def());
    AudioClipRef ramp = AudioClip::Create("ramp", 1, kRate, {0.1f, 0.2f, 0.3f});
    VoiceId looped = mixer.Start(ramp, {.loop = true});
    std::vector<float> out = Mix(mixer, 7);
    for (int f = 0; f < 7; ++f)
        EXPECT_FLOAT_EQ(out[2 * f], 0.1f * static_cast<float>(f % 3 + 1)) << f;
    EXPECT_TRUE(mixer.IsPlaying(looped));

    mixer.Stop(looped);
    // Ten frames outlast the five-frame fade, so nothing of the loop is left in the one-shot's
    // samples.
    Mix(mixer, 10);
    VoiceId once = mixer.Start(ramp, {});
    out = Mix(mixer, 4);
    EXPECT_FLOAT_EQ(out[4], 0.3f);
    EXPECT_EQ(out[6], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_EQ(mixer.soundingVoices(), 0);
}

TEST(AudioMixer, ResamplesAClipMadeAtAnotherRate) {
    AudioMixer mixer(Def());
    // At half the mixer's rate every clip frame lasts two output frames, the odd ones halfway.
    VoiceId v = mixer.Start(AudioClip::Create("half", 1, kRate / 2, {0.0f, 0.4f, 0.8f}), {});
    std::vector<float> out = Mix(mixer, 6);
    std::vector<float> left;
    for (int f = 0; f < 6; ++f)
        left.push_back(out[2 * f]);
    // After the last clip frame the blend runs towards silence: frame 5 lies halfway between 0.8
    // and 0.
    std::vector<float> expected{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.4f};
    for (int f = 0; f < 6; ++f)
        EXPECT_NEAR(left[f], expected[f], 1e-6f) << f;
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST(AudioMixer, StopFadesOutWithinTheRampInsteadOfClicking) {
    AudioMixer mixer(Def());
    VoiceId v = mixer.Start(Constant(1.0f, 1000), {.loop = true});
    Mix(mixer, 3);
    mixer.Stop(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    std::vector<float> out = Mix(mixer, 8);
    EXPECT_GT(out[0], 0.5f);  // the fade starts from where the voice was
    for (int f = 1; f < 8; ++f)
        EXPECT_LT(out[2 * f], out[2 * f - 2] + 1e-6f) << f;
    EXPECT_EQ(out[2 * 5], 0.0f);  // 5 ms ramp at 1 kHz
    EXPECT_EQ(mixer.soundingVoices(), 0);
}

TEST(AudioMixer, ASumBeyondFullScaleIsClampedNotWrapped) {
    AudioMixer mixer(Def());
    for (int i = 0; i < 3; ++i)
        mixer.Start(Constant(0.6f, 4), {});
    mixer.Start(Constant(-1.0f, 4, 1), {});  // 0.8 left after the negative one
    std::vector<float> out = Mix(mixer, 1);
    // Clamping while summing would hold 1.8 at 1.0 and leave 0 here; 1.8 - 1.0 = 0.8 needs the
    // clamp on the final sum.
    EXPECT_FLOAT_EQ(out[0], 0.8f);
    mixer.Start(Constant(0.9f, 4), {});
    out = Mix(mixer, 1);
    EXPECT_EQ(out[0], 1.0f);
}

TEST(AudioMixer, AFullPoolGivesUpTheOldestShotButNeverALoop) {
    LogCapture log;
    AudioMixer mixer(Def(3));
    VoiceId music = mixer.Start(Constant(0.1f, 100), {.loop = true});
    VoiceId first = mixer.Start(Constant(0.1f, 100), {});
    VoiceId second = mixer.Start(Constant(0.1f, 100), {});
    // All three voices are taken. music is the oldest but loops, so first, the oldest one-shot,
    // gives up its slot.
    VoiceId third = mixer.Start(Constant(0.1f, 100), {});
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(third));

    // An old id names nothing once its slot was reused: stopping it leaves the new voice alone.
    mixer.Stop(first);
    EXPECT_TRUE(mixer.IsPlaying(third));

    AudioMixer loops(Def(1));
    loops.Start(Constant(0.1f, 100), {.loop = true});
    // The single voice is a loop, so there is nothing to give up and the new one-shot is refused.
    EXPECT_FALSE(loops.Start(Constant(0.1f, 100), {}));
    EXPECT_TRUE(log.Contains("not started"));
}

TEST(AudioMixer, RejectsNothingToPlayAndOddVolumes) {
    AudioMixer mixer(Def());
    EXPECT_FALSE(mixer.Start(nullptr, {}));
    EXPECT_FALSE(mixer.Start(AudioClip::Create("empty", 1, kRate, {}), {}));
    mixer.Start(Constant(1.0f, 10), {.volume = std::nanf("")});
    mixer.Start(Constant(0.5f, 10), {.volume = 7.0f});
    // Exactly 0.5 means the NaN volume added nothing and 7.0 was cut to 1.0.
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.5f);
}

TEST(AudioClip, RefusesMalformedSamplesWithAReason) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::Create("three", 3, kRate, {0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(AudioClip::Create("norate", 1, 0, {0.0f}));
    EXPECT_FALSE(AudioClip::Create("odd", 2, kRate, {0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(log.entries().size(), 3u);

    AudioClipRef nan = AudioClip::Create("nan", 2, 4, {std::nanf(""), 1.0f, 0.5f, INFINITY});
    ASSERT_TRUE(nan);
    // Bad samples become 0 and the clip is kept. Four samples in two channels are 2 frames, which
    // at rate 4 last 0.5 s.
    EXPECT_EQ(nan->samples(), (std::vector<float>{0.0f, 1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(nan->frames(), 2u);
    EXPECT_FLOAT_EQ(nan->length(), 0.5f);
    EXPECT_TRUE(log.Contains("non-finite"));
}

}  // namespace
}  // namespace ho::test
