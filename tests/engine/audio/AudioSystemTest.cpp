/*
 * Exercises AudioSystem inside a World: without a device, with SDL's dummy driver, and with a
 * driver name that cannot open. Playback state is checked rather than samples, since the system
 * advances the audio here, not the test. A test that uses AudioDriver creates it before adding the
 * system, which tries its device at that point; declared ahead of the World, it also puts the
 * variable back only after the World is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "AudioTestKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ho::test {
namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            previous_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (previous_)
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty when the variable was not set, which the destructor restores by unsetting it.
    std::optional<std::string> previous_;
};

TEST(AudioSystem, AWorldWithoutOneGetsASilentOneThatStillEndsClipsOnTime) {
    World world;
    AudioSource* source = GameObject::Create("Main Camera")->AddComponent<AudioSource>();
    AudioSystem* audio = world.GetSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->hasDevice());

    // 24000 samples at 48000 a second last 0.5 s, or 30 frames of 1/60 s. After 29 it must still
    // play; going on to 31 leaves one frame of slack for rounding.
    source->clip = AudioClip::Create("half a second", 1, 48000, std::vector<float>(24000, 0.5f));
    source->Play();
    for (int i = 0; i < 29; ++i)
        world.Frame(1.0 / 60);
    EXPECT_TRUE(source->isPlaying());
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSystem, ListenerVolumeDefaultsToFullAndKeepsToItsRange) {
    World world;
    LogCapture log;
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(world.GetSystem<AudioSystem>(), nullptr);  // reading it adds nothing
    AudioListener::SetVolume(1.5f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(-0.5f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    AudioListener::SetVolume(0.3f);
    // NaN cannot be clamped into the range, so the last good value, 0.3, stays.
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    EXPECT_TRUE(log.Contains("NaN"));
}

TEST(AudioSystem, PlaysThroughSdlsDummyDevice) {
    AudioDriver driver("dummy");
    World world;
    AudioSystem& audio = world.AddSystem<AudioSystem>(world);
    ASSERT_TRUE(audio.hasDevice());
    AudioSource* source = GameObject::Create("Main Camera")->AddComponent<AudioSource>();
    source->clip = Sine(440.0f, 48000, 48000);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Sine(880.0f, 4800, 48000));
    for (int i = 0; i < 10; ++i)
        world.Frame(1.0 / 60);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Tearing the World down closes the device while its callback may be running.
}

TEST(AudioSystem, ADeviceThatCannotOpenIsReportedOnceAndTheGameGoesOnSilently) {
    AudioDriver driver("no-such-driver");
    LogCapture log;
    World world;
    AudioSystem& audio = world.AddSystem<AudioSystem>(world);
    EXPECT_FALSE(audio.hasDevice());

    AudioSource* source = GameObject::Create("Main Camera")->AddComponent<AudioSource>();
    // 480 samples are 10 ms, less than one frame of 1/60 s, so a tick is over by the next round.
    source->clip = AudioClip::Create("tick", 1, 48000, std::vector<float>(480, 0.5f));
    source->Play();
    for (int i = 0; i < 5; ++i) {
        source->PlayOneShot(source->clip);
        world.Frame(1.0 / 60);
    }
    EXPECT_FALSE(source->isPlaying());
    // Five frames of playing add no further warning. ASSERT, because the next line reads
    // entries()[0].
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::WARN);
    EXPECT_TRUE(log.Contains("silently"));
}

}  // namespace
}  // namespace ho::test
