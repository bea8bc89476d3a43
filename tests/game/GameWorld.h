#pragma once
// A test world with the managers object of the start scene and small play scenes that
// hold only what a rule touches. Scenes are built by functions the test sets; frames run
// on a fixed clock of 0.02 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/CharacterController.h"
#include "game/core/Managers.h"
#include "game/core/ManagersObject.h"
// The managers and services on that object, which the tests reach through the registry.
#include "game/core/SoundManager.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestCatalogue.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/Achievements.h"
#include "game/services/AdScript.h"
#include "game/services/AnalyticsScript.h"
#include "game/services/FPSMeter.h"
#include "game/services/GPScript.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/WindowManager.h"
#include "game/world/ItemManager.h"

namespace ho::test {

// The managers object with the HUD canvas the start scene builds on it, with markers for
// `homeMarkers` hollows.
inline GameObject* BuildManagersWithHud(int homeMarkers = 0) {
    GameObject* managers = BuildManagersObject();
    BuildGameCanvas(*managers->GetComponentInChildren<WindowManager>(), homeMarkers);
    return managers;
}

// The same, with the quest kinds on the quest manager and its spawner, as the start scene adds them.
inline GameObject* BuildManagersWithQuests(int homeMarkers = 0) {
    GameObject* managers = BuildManagersWithHud(homeMarkers);
    GameObject* quests = managers->FindChild("QuestManager");
    QuestCatalogue::Build(*quests->GetComponent<QuestManager>());
    quests->AddComponent<QuestSpawner>();
    return managers;
}

// The squirrel as the play scenes name and tag it, with its movement and its actions.
inline GameObject* MakeSquirrel() {
    GameObject* s = GameObject::Create("Squirrel");
    s->tag = "Player";
    s->AddComponent<PlayerMove>();
    s->AddComponent<PlayerScript>();
    return s;
}

// The squirrel as the play scenes name and tag it, on its upright body: a capsule 0.5 high
// standing on the object's position, and the "center" that cameras and animals aim at.
inline GameObject* MakeSquirrelWithBody() {
    GameObject* s = GameObject::Create("Squirrel");
    s->tag = "Player";
    auto* body = s->AddComponent<CharacterController>();
    body->radius = 0.2f;
    body->height = 0.5f;
    body->SetCenter({0.0f, 0.25f, 0.0f});
    GameObject::Create("center", s)->transform().SetLocalPosition({0.0f, 0.25f, 0.0f});
    return s;
}

struct GameWorld {
    static constexpr double FRAME = 0.02;
    World world;
    std::function<void()> buildMain = [] {};
    std::function<void()> buildWinter = [] {};

    GameWorld() {
        world.RegisterSceneBuilder("Preload", [](Scene&) { BuildManagersObject(); });
        world.RegisterSceneBuilder("Menu", [](Scene&) {});
        world.RegisterSceneBuilder("Main", [this](Scene&) { buildMain(); });
        world.RegisterSceneBuilder("Winter", [this](Scene&) { buildWinter(); });
    }
    // Boots into "Preload" and then "Menu", as the game does.
    void Boot() {
        Load("Preload");
        Load("Menu");
    }
    void Load(const std::string& name) {
        world.LoadSceneAsync(name);
        world.Frame(FRAME);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += FRAME)
            world.Frame(FRAME);
    }
    // Frames of 0.1 s: one step of every routine that waits 0.1 s, such as the vitals.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(0.1);
    }
    PlayerManager& player() { return *Managers::playerManager; }

    // Sound mixed without a device and on the world's own clock, so tests can count voices.
    void AddSilentAudio() {
        AudioSystemDef silent;
        silent.openDevice = false;
        silent.followFrameClock = false;
        world.AddSystem<AudioSystem>(world, silent);
    }
    // A navigation mesh for squirrel-sized agents, built each time `scene` loads.
    void BuildNavMeshOn(std::string scene) {
        world.SubscribeSceneLoaded([scene = std::move(scene)](Scene& loaded, LoadSceneMode) {
            if (loaded.name() != scene)
                return;
            NavMeshBuildSettings settings;
            settings.agentRadius = 0.4f;
            settings.agentHeight = 1.0f;
            ASSERT_TRUE(NavMesh::Build(loaded, settings).success);
        });
    }
};

}  // namespace ho::test
