/*
 * Checks which clip reaches the main camera's audio source and how loud, and which sound number
 * belongs to which animal. Clips hold one constant level, so a mixed sample is that level times
 * the volumes applied to it. Tests that listen for sound boot the world, fill the clip tables,
 * load "Main", which builds the camera, and then play.
 */
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "game/core/SoundIndex.h"

namespace ho::test {
namespace {

// A clip whose every sample is `level`, so the mix tells which clip played and how loud.
AudioClipRef Level(float level) {
    return AudioClip::Create("level" + std::to_string(level), 1, 48000, std::vector<float>(48000, level));
}

struct SoundFixture : ::testing::Test {
    GameWorld g;
    AudioSource* cameraSource = nullptr;

    void SetUp() override {
        g.AddSilentAudio();
        g.buildMain = [this] {
            GameObject* camera = GameObject::Create("Main Camera");
            camera->tag = "MainCamera";
            camera->AddComponent<Camera>();
            cameraSource = camera->AddComponent<AudioSource>();
        };
    }
    SoundManager& sound() { return *Managers::soundManager; }
    void FillClips() {
        // Index i gets level 0.01 * (i + 1) and volume 0.5, so no two effects sound alike: the
        // 0.03 expected for QUEST_COMPLETE is the clip at index 2.
        for (int i = 0; i < SOUND_INDEX_COUNT; ++i) {
            sound().clips.push_back(Level(0.01f * static_cast<float>(i + 1)));
            sound().volumes.push_back(0.5f);
        }
        sound().seasonClips = {Level(0.3f), Level(0.6f)};
        sound().seasonVolumes = {1.0f, 0.25f};
    }
    // The mixed level a little after the start (past the gain ramp).
    float MixedLevel() {
        std::vector<float> out(2 * 960);
        // Rendering moves the sounds on by 960 frames, so repeated calls use up the clips, which
        // are 48000 samples long.
        AudioSystem::Of(g.world).mixer().Render(out.data(), 960);
        return out.back();
    }
};

TEST_F(SoundFixture, EffectsPlayOnTheMainCamerasSourceOnceASceneHasLoaded) {
    g.Boot();  // neither scene has a main camera
    FillClips();
    AudioListener::SetVolume(0.2f);
    EXPECT_FALSE(sound().audioSource);
    sound().PlayAudioClip(static_cast<int>(SoundIndex::QUEST_COMPLETE));  // silently skipped
    EXPECT_EQ(AudioSystem::Of(g.world).mixer().soundingVoices(), 0);

    g.Load("Main");
    EXPECT_EQ(sound().audioSource.get(), cameraSource);
    sound().PlayAudioClip(static_cast<int>(SoundIndex::QUEST_COMPLETE));
    EXPECT_NEAR(MixedLevel(), 0.03f * 0.5f * AudioListener::volume(), 1e-4);

    // Each load binds the new scene's camera.
    Handle<AudioSource> first = cameraSource;
    g.Load("Main");
    // The old source went with its scene, so its handle is empty; a manager that kept the first
    // binding would have nothing to play on.
    EXPECT_FALSE(first);
    EXPECT_EQ(sound().audioSource.id(), Handle<AudioSource>(cameraSource).id());
}

TEST_F(SoundFixture, InitSetsTheListenerToFullVolume) {
    // Set to something other than 1 first, so that the full volume seen afterwards must come from
    // the load.
    AudioListener::SetVolume(0.3f);
    g.Load("Preload");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(SoundFixture, MusicFollowsTheCurrentSeason) {
    g.Boot();
    FillClips();
    g.Load("Main");
    sound().MainSound(true);
    EXPECT_TRUE(cameraSource->isPlaying());
    EXPECT_NEAR(MixedLevel(), 0.3f, 1e-4);
    sound().MainSound(false);
    EXPECT_FALSE(cameraSource->isPlaying());

    // The music is stopped while the season changes, so the next MainSound(true) has to choose the
    // clip: index 1, at its own volume of 0.25.
    Managers::seasonManager->curSeason = Season::WINTER;
    sound().MainSound(true);
    EXPECT_EQ(cameraSource->clip, sound().seasonClips[1]);
    EXPECT_FLOAT_EQ(cameraSource->volume, 0.25f);
}

TEST_F(SoundFixture, ThePlayersMusicAndEffectsVolumesScaleTheirSoundsAndMusicPlayingFollows) {
    g.Boot();
    FillClips();
    g.Load("Main");
    // Music comes first, then effects: 2.0 is cut to 1.0, and the music mixes at 0.3 * 1.0 * 0.5 =
    // 0.15.
    sound().SetChannelVolumes(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(sound().effectsVolume, 1.0f) << "kept within 0..1";
    sound().MainSound(true);
    EXPECT_NEAR(MixedLevel(), 0.3f * 0.5f, 1e-4);
    sound().SetChannelVolumes(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(cameraSource->volume, 0.0f) << "the music playing is silenced at once";
    sound().MainSound(false);
    sound().PlayAudioClip(static_cast<int>(SoundIndex::QUEST_COMPLETE));
    std::vector<float> ramp(2 * 4800);
    AudioSystem::Of(g.world).mixer().Render(ramp.data(), 4800);  // the music's fade and the ramp
    EXPECT_NEAR(MixedLevel(), 0.03f * 0.5f * 0.5f, 1e-4) << "effect volume times the player's";
}

TEST(SoundIndexTest, AnimalSoundsFollowTheAnimalIds) {
    struct Case {
        int aiId;
        SoundIndex bite1, bite2, die;
    };
    for (Case c :
         {Case{0, SoundIndex::MOUSE_ATTACK1, SoundIndex::MOUSE_ATTACK2, SoundIndex::MOUSE_DIE},
          Case{1, SoundIndex::SNAKE_ATTACK1, SoundIndex::SNAKE_ATTACK2, SoundIndex::SNAKE_DIE},
          Case{2, SoundIndex::SQUIRREL_ATTACK1, SoundIndex::SQUIRREL_ATTACK2, SoundIndex::SQUIRREL_DIE},
          Case{3, SoundIndex::WOLF_ATTACK1, SoundIndex::WOLF_ATTACK2, SoundIndex::WOLF_DIE},
          Case{4, SoundIndex::BADGER_ATTACK1, SoundIndex::BADGER_ATTACK2, SoundIndex::BADGER_DIE}}) {
        // These compare with the enumerators by name and could still hold if the whole enum were
        // shifted; the literal numbers below catch such a shift.
        EXPECT_EQ(AnimalAttackSound(c.aiId, 0), static_cast<int>(c.bite1)) << c.aiId;
        EXPECT_EQ(AnimalAttackSound(c.aiId, 1), static_cast<int>(c.bite2)) << c.aiId;
        EXPECT_EQ(AnimalDieSound(c.aiId), static_cast<int>(c.die)) << c.aiId;
    }
    // The numbers other code and the content rely on.
    EXPECT_EQ(AnimalAttackSound(3, 0), 16);
    EXPECT_EQ(AnimalAttackSound(3, 1), 17);
    EXPECT_EQ(AnimalDieSound(4), 21);
    // DIGGING has to stay last: a sound added after it breaks this check until the expectation is
    // moved to the new last one.
    EXPECT_EQ(static_cast<int>(SoundIndex::DIGGING), SOUND_INDEX_COUNT - 1);
}

}  // namespace
}  // namespace ho::test
