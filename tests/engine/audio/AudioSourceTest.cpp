/*
 * Checks what an AudioSource makes audible, from the samples its AudioSystem mixes. Tests set
 * public fields on the source, call Play, PlayOneShot or Stop, and then render frames to hear the
 * result. Two clocks are kept apart: Mix moves the audio, while world.Frame(0.0) runs the update
 * that carries field changes to a playing voice and completes destruction. Several tests mix ten
 * frames after a change, so that the five-frame gain ramp is over before they compare levels.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AudioTestKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace ho::test {
namespace {

// A camera with a source, mixed by hand: nothing advances unless the test renders.
class AudioSourceTest : public ::testing::Test {
public:
    World world;
    // Added before any source exists, because a source in a world without an AudioSystem brings in
    // a default one. World is declared first, so it is built before these members and destroyed
    // after them.
    AudioSystem& audio = world.AddSystem<AudioSystem>(world, SilentManualDef());
    GameObject* camera = GameObject::Create("Main Camera");
    AudioSource* source = camera->AddComponent<AudioSource>();

    // Qualified with test:: because this member hides the free Mix.
    std::vector<float> Mix(int frames) { return test::Mix(audio.mixer(), frames); }
    // Renders a frame to read it, so a call also moves playback on by one.
    float Level() { return Mix(1)[0]; }
};

TEST_F(AudioSourceTest, AOneShotOverLoopingMusicSumsBoth) {
    source->clip = Constant(0.5f, 50);
    source->volume = 0.5f;  // the music's level; the shot keeps its own
    source->loop = true;
    source->Play();
    source->PlayOneShot(Constant(0.5f, 20), 0.8f);

    std::vector<float> out = Mix(100);
    // Music gives 0.5 * 0.5 = 0.25 and the shot 0.5 * 0.8 = 0.4. The shot's 20 frames are 0 to 19.
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.4f);
    EXPECT_FLOAT_EQ(out[2 * 19 + 1], 0.25f + 0.4f);
    EXPECT_FLOAT_EQ(out[2 * 20], 0.25f);  // the shot ended, the music goes on
    EXPECT_FLOAT_EQ(out[2 * 99], 0.25f);  // past the loop point
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, AClipPeaksAtItsVolume) {
    for (float volume : {0.5f, 0.25f, 1.0f, 3.0f, -1.0f}) {
        // At 50 Hz and 1000 frames a second a period is 20 frames, so frame 5 falls on the crest
        // and the clip itself peaks at 1.
        source->clip = Sine(50.0f, 200);
        source->volume = volume;
        source->Play();
        EXPECT_NEAR(Peak(Mix(200)), std::clamp(volume, 0.0f, 1.0f), 1e-3f) << volume;
    }
}

TEST_F(AudioSourceTest, ListenerVolumeScalesEverythingAndZeroSilences) {
    source->clip = Sine(50.0f, 1000);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Constant(0.5f, 1000));

    AudioListener::SetVolume(0.0f);
    Mix(10);  // the fade to silence
    EXPECT_EQ(Peak(Mix(100)), 0.0f);
    EXPECT_TRUE(source->isPlaying());

    AudioListener::SetVolume(0.5f);
    Mix(10);
    // (1.0 + 0.5) * 0.5 = 0.75. A sum clamped before the listener's volume would give 0.5 instead.
    EXPECT_NEAR(Peak(Mix(100)), 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAndStopsPlaying) {
    source->clip = Constant(0.5f, 30);
    source->Play();
    Mix(29);
    EXPECT_TRUE(source->isPlaying());
    Mix(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Level(), 0.0f);

    source->Play();  // plays again from the start
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(Level(), 0.5f);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipInsteadOfLayeringIt) {
    source->clip = AudioClip::Create("ramp", 1, kRate, {0.1f, 0.2f, 0.3f, 0.4f});
    source->Play();
    Mix(2);
    source->Play();
    // The old voice is at its third frame, 0.3, and the first of five fade steps leaves it a gain
    // of 0.8.
    std::vector<float> out = Mix(10);
    // The old playback fades out beside the new one; once it has, only the new one is left.
    EXPECT_NEAR(out[0], 0.1f + 0.3f * 0.8f, 1e-6f);
    EXPECT_EQ(audio.mixer().soundingVoices(), 0);
}

TEST_F(AudioSourceTest, StopEndsTheClipButLetsOneShotsFinish) {
    source->clip = Constant(0.25f, 1000);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Constant(0.5f, 40));
    Mix(5);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Mix(10);
    EXPECT_FLOAT_EQ(Level(), 0.5f);
    // Brings the total to 5 + 10 + 1 + 30 = 46 frames, past the shot's 40.
    Mix(30);
    EXPECT_EQ(Level(), 0.0f);
}

TEST_F(AudioSourceTest, SilencedWithEverythingItPlaysWhenItsObjectGoesAway) {
    struct Case {
        const char* how;
        std::function<void(AudioSourceTest&)> act;
    };
    std::vector<Case> cases = {
        {"deactivate its object", [](AudioSourceTest& t) { t.camera->SetActive(false); }},
        {"deactivate a parent",
         [](AudioSourceTest& t) {
             GameObject* rig = GameObject::Create("Rig");
             t.camera->SetParent(rig);
             rig->SetActive(false);
         }},
        {"disable the source", [](AudioSourceTest& t) { t.source->SetEnabled(false); }},
        {"destroy its object", [](AudioSourceTest& t) { GameObject::Destroy(t.camera); }},
        {"destroy the source", [](AudioSourceTest& t) { GameObject::Destroy(t.source); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Two of the cases destroy these objects, so each round builds its own pair; the actions
        // reach it through the fixture's fields.
        camera = GameObject::Create("Main Camera");
        source = camera->AddComponent<AudioSource>();
        source->clip = Constant(0.25f, 1000);
        source->loop = true;
        source->Play();
        source->PlayOneShot(Constant(0.5f, 1000));
        ASSERT_FLOAT_EQ(Level(), 0.75f);
        // Tests as false once the source is destroyed; the raw pointer must not be used after
        // that.
        Handle<AudioSource> alive = source;

        c.act(*this);
        world.Frame(0.0);  // destruction happens at the end of a frame
        if (alive) {
            EXPECT_FALSE(source->isPlaying());
        }
        Mix(10);
        EXPECT_EQ(audio.mixer().soundingVoices(), 0);
        EXPECT_EQ(Level(), 0.0f);
    }
}

TEST_F(AudioSourceTest, AnInactiveSourceIgnoresPlayAndMissingClipsAreReported) {
    LogCapture log;
    camera->SetActive(false);
    source->clip = Constant(0.5f, 100);
    source->Play();
    source->PlayOneShot(Constant(0.5f, 100));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Level(), 0.0f);

    camera->SetActive(true);
    source->PlayOneShot(nullptr);
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("without a clip"));
    // One entry for each missing clip, so the calls ignored while inactive logged nothing.
    EXPECT_EQ(log.entries().size(), 2u);
}

TEST_F(AudioSourceTest, VolumeAndLoopChangesReachAPlayingClipWithinAFrame) {
    source->clip = Constant(1.0f, 40);
    source->volume = 1.0f;
    source->Play();
    world.Frame(0.0);  // Start; then the changes below are picked up by the next frame
    source->volume = 0.2f;
    source->loop = true;
    world.Frame(0.0);
    Mix(10);  // the ramp down
    EXPECT_FLOAT_EQ(Level(), 0.2f);
    // 11 of the clip's 40 frames are already played, so without the loop it would end during these
    // 100.
    Mix(100);  // past the clip's end: it now loops
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(Level(), 0.2f);
}

TEST_F(AudioSourceTest, TheConsoleSeesItsStateAndCanDriveIt) {
    source->clip = Constant(0.5f, 100);
    auto reflect = [&](Reflector& r) { source->Reflect(r); };
    ASSERT_TRUE(FindMethod(reflect, "Play"));
    Json result;
    EXPECT_EQ(FindMethod(reflect, "Play")->invoke({}, result), "");
    EXPECT_EQ(FindField(reflect, "isPlaying")->Get(), Json(true));
    EXPECT_EQ(FindField(reflect, "clip")->Get(), Json("constant"));
    EXPECT_NE(FindField(reflect, "isPlaying")->Set(false), "");  // read-only
}

}  // namespace
}  // namespace ho::test
