#pragma once
// The game booted with the HUD canvas, the quest catalogue and the spawner, into a play
// scene holding the squirrel (facing +z at the origin), the main camera behind it with the
// audio source every sound plays on, and two hollows: "House_0" ahead of the squirrel and
// "House_1" behind it. No quest kind is drawn unless a test gives it a chance. Frames run
// on the fixed clock of 0.02 s.
#include <gtest/gtest.h>

#include <vector>

#include "../GameWorld.h"
#include "QuestDraw.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SoundIndex.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestCatalogue.h"
#include "game/quests/QuestKind.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"

namespace ho::test {

struct QuestFixture : ::testing::Test {
    static constexpr int HOLLOWS = 2;
    GameWorld g;
    Handle<GameObject> squirrel;
    std::vector<Handle<House>> hollows;

    void SetUp() override {
        g.AddSilentAudio();
        g.world.RegisterSceneBuilder("Preload", [](Scene&) { BuildManagersWithQuests(HOLLOWS); });
        g.buildMain = [this] { Build(); };
        g.buildWinter = [this] { Build(); };
        g.Boot();
        for (int i = 0; i < SOUND_INDEX_COUNT; ++i)
            Managers::soundManager->clips.push_back(
                AudioClip::Create("sound", 1, 48000, std::vector<float>(4800, 0.1f)));
        g.Load("Main");
        player().hungryIncInterval = 1e6f;  // the vitals stay put
        player().sleepIncInterval = 1e6f;
        player().drinkWaterInterval = 1e6f;
        player().maxExp = 100000;  // rewards show in curExp, without level-ups
        Random::InitState(20240611);
    }

    void Build() {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().SetPosition({0.0f, 2.0f, -6.0f});
        camera->AddComponent<Camera>();
        camera->AddComponent<AudioSource>();

        squirrel = MakeSquirrel();

        GameObject* houses = GameObject::Create("Houses");
        hollows.clear();
        for (int i = 0; i < HOLLOWS; ++i) {
            GameObject* h = GameObject::Create("House_" + std::to_string(i), houses);
            h->transform().SetPosition({0.0f, 3.0f, i == 0 ? 20.0f : -20.0f});
            GameObject::Create("HouseEnter", h)->transform().SetPosition({100.0f + 10.0f * i, 0.0f, 0.0f});
            GameObject::Create("HouseExit", h)
                ->transform()
                .SetPosition({0.0f, 0.0f, i == 0 ? 18.0f : -18.0f});
            House* house = h->AddComponent<House>();
            house->houseId = i;
            hollows.push_back(house);
        }
    }

    PlayerManager& player() { return g.player(); }
    QuestManager& quests() { return *Managers::questManager; }
    QuestSpawner& spawner() { return *quests().questSpawner; }
    WindowManager& wm() { return *Managers::windowManager; }
    WindowGame& hud() { return *wm().windowGame; }
    PlayerScript& script() { return *squirrel->GetComponent<PlayerScript>(); }
    House& hollow(int i = 0) { return *hollows[i]; }
    IQuest* quest() { return spawner().curQuest.get(); }
    std::string& progressText() { return hud().questProgress->text; }
    std::string& nameText() { return hud().questName->text; }
    std::string& rewardText() { return hud().questReward->text; }
    int soundsPlayed() { return AudioSystem::Of(g.world).mixer().soundingVoices(); }

    // The player's current hollow is `i` (as after entering it once), standing outside.
    void Home(int i = 0) { player().house = hollows[i]; }
    // Only quest index `index` can be drawn, at once.
    void OnlyChance(int index) {
        spawner().questSpawnChances.assign(QuestCatalogue::KINDS, 0.0f);
        spawner().questSpawnChances[index] = 1.0f;
    }
    // Draws the quest at `index` (which must be offerable) without the usual pause.
    IQuest& Start(int index) {
        IQuest* started = DrawOnly(g.world, index);
        EXPECT_TRUE(started) << "quest " << index << " was not drawn";
        return *started;
    }
    // Starts the kind at `index` straight from its template, as the spawner would, whether
    // or not it may be offered now.
    IQuest& Run(int index) {
        IQuest* pattern = quests().Template(index);
        IQuest& started = pattern->CopyTo(*GameObject::Create(pattern->gameObject().name));
        spawner().curQuest = &started;
        spawner().curQuestIndex = index;
        started.Init();
        return started;
    }
    void Send(QuestEvent e, int value1 = 0, int value2 = 0) { spawner().SendQuestEvent(e, value1, value2); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            g.world.Frame(GameWorld::FRAME);
    }
};

}  // namespace ho::test
