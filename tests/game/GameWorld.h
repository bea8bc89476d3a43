#pragma once
// A test world with the managers object of the start scene and small play scenes that
// hold only what a rule touches. Scenes are built by functions the test sets; frames run
// on a fixed clock of 0.02 s.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/core/ManagersInitializer.h"
#include "game/core/SoundManager.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestManager.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/Achievements.h"
#include "game/services/AdScript.h"
#include "game/services/AnalyticsScript.h"
#include "game/services/FPSMeter.h"
#include "game/services/GPScript.h"
#include "game/ui/WindowManager.h"
#include "game/world/ItemManager.h"

namespace ho::test {

// Creates the managers object with its seven named children, the games service's sign-in
// and achievement table, the rewarded video and the play statistics, as the start scene does. Without a games
// service installed (GamesService::Install) the sign-in fails.
inline GameObject* BuildManagersObject() {
    GameObject* managers = GameObject::Create("Managers");
    GameObject::Create("WindowManager", managers)->AddComponent<WindowManager>();
    auto* player = GameObject::Create("PlayerManager", managers)->AddComponent<PlayerManager>();
    GameObject* services = GameObject::Create("GamesServices", managers);
    player->gpScript = services->AddComponent<GPScript>();
    player->achieveScript = services->AddComponent<Achievements>();
    player->adScript = GameObject::Create("Advertising", managers)->AddComponent<AdScript>();
    GameObject* analytics = GameObject::Create("Analytics", managers);
    player->analyticsScript = analytics->AddComponent<AnalyticsScript>();
    player->analyticsScript->fpsScript = analytics->AddComponent<FPSMeter>();
    GameObject::Create("QuestManager", managers)->AddComponent<QuestManager>();
    GameObject::Create("SoundManager", managers)->AddComponent<SoundManager>();
    GameObject::Create("ChildManager", managers)->AddComponent<ChildManager>();
    GameObject::Create("SeasonManager", managers)->AddComponent<SeasonManager>();
    GameObject::Create("ItemManager", managers)->AddComponent<ItemManager>();
    managers->AddComponent<ManagersInitializer>();
    return managers;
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
};

}  // namespace ho::test
