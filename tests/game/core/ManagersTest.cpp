/*
 * Checks how the managers come to life with the "Preload" scene, fill the static registry and stay
 * alive through later loads. Tests that need another start scene register their own "Preload"
 * builder before loading it, usually around BuildManagersObject(). They then load scenes by name
 * and read the results through Managers, so what they observe depends on the order of waking,
 * starting and scene-loaded handlers.
 */
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/console/ConsolePath.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace ho::test {
namespace {

// Notes what the window manager has recorded when an object of the start scene wakes up.
struct LevelNameProbe final : Component {
    HO_COMPONENT(LevelNameProbe)
public:
    std::string seen = "(not awake)";
    void Awake() override {
        seen = Managers::windowManager ? Managers::windowManager->levelName : "(no registry)";
    }
};

TEST(ManagersTest, BootFillsTheRegistryAndKeepsTheManagersAcrossLoads) {
    // The registry is static and outlives a world, so values are left in it on purpose; booting
    // must reset them to zero.
    Managers::helpVector2 = Vector2(1.0f, 2.0f);
    Managers::helpVector3 = Vector3(3.0f);
    GameWorld g;
    g.Boot();
    EXPECT_EQ(Managers::gameObject->name, "Managers");
    EXPECT_EQ(Managers::helpVector2, Vector2(0.0f));
    EXPECT_EQ(Managers::helpVector3, Vector3(0.0f));
    EXPECT_EQ(Managers::windowManager->levelName, "Menu");

    // The plain pointer is kept to compare identity later: a manager recreated by a load would
    // have another address or lose the 42.
    PlayerManager* player = Managers::playerManager.get();
    player->curHealth = 42;
    g.Load("Main");
    g.Load("Winter");
    // The same manager, with what it held, after two loads.
    EXPECT_EQ(Managers::playerManager.get(), player);
    EXPECT_EQ(player->curHealth, 42);
    for (bool alive :
         {bool(Managers::windowManager), bool(Managers::questManager), bool(Managers::soundManager),
          bool(Managers::childManager), bool(Managers::seasonManager), bool(Managers::itemManager)})
        EXPECT_TRUE(alive);
    EXPECT_EQ(Managers::windowManager->levelName, "Winter");
}

TEST(ManagersTest, TheStartSceneIsHandledAtOnceWhenTheWindowManagerStarts) {
    GameWorld g;
    LevelNameProbe* probe = nullptr;
    g.world.RegisterSceneBuilder("Preload", [&](Scene&) {
        // Creation order matters here: the managers come first, so the probe wakes when they are
        // already awake.
        BuildManagersObject();
        probe = GameObject::Create("after")->AddComponent<LevelNameProbe>();
    });
    g.Load("Preload");
    // The probe wakes after the managers object and before the scene-loaded notification.
    EXPECT_EQ(probe->seen, "Preload");
    EXPECT_EQ(Managers::windowManager->levelName, "Preload");
}

TEST(ManagersTest, TheUiCanvasOutlivesSceneLoads) {
    GameWorld g;
    Handle<Canvas> canvas;
    g.world.RegisterSceneBuilder("Preload", [&](Scene&) {
        GameObject* managers = BuildManagersObject();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        // The canvas is an ordinary scene object until the window manager is given it, which has
        // to happen while the scene is being built, before the managers start.
        managers->FindChild("WindowManager")->GetComponent<WindowManager>()->canvas = canvas.get();
    });
    g.Boot();
    g.Load("Main");
    // Boot goes on to "Menu" and then "Main" is loaded; the handle would test false had either
    // load destroyed the canvas.
    EXPECT_TRUE(canvas);
}

TEST(ManagersTest, AMissingManagerLeavesItsEntryEmptyAndSaysSo) {
    GameWorld g;
    g.world.RegisterSceneBuilder("Preload", [](Scene&) {
        GameObject* managers = BuildManagersObject();
        // Switched off while the scene is built, so the object is already inactive when the
        // registry looks for it.
        managers->FindChild("SoundManager")->SetActive(false);  // only active objects are found
    });
    // Capturing starts before the boot because the message is written during it.
    LogCapture log;
    g.Boot();
    EXPECT_FALSE(Managers::soundManager);
    EXPECT_TRUE(Managers::childManager) << "the managers after it are still initialised";
    EXPECT_TRUE(log.Contains("no SoundManager on an active object named \"SoundManager\""));
}

TEST(ManagersTest, SceneLoadedHandlersRunInRegistryOrder) {
    GameWorld g;
    std::vector<std::string> beforeBoot;
    // Subscribed before "Preload" is loaded, and therefore ahead of the managers' own handlers.
    g.world.SubscribeSceneLoaded([&](Scene& s, LoadSceneMode) {
        if (Managers::windowManager)
            beforeBoot.push_back(s.name() + ":" + Managers::windowManager->levelName);
    });
    g.Load("Preload");

    // The player manager rebuilds the record in "Menu" after the window manager recorded
    // the name: only then does it count the record's hollows rather than the live ones.
    PlayerManager& p = g.player();
    p.haveData = true;
    p.loadedData.houses =
        std::vector<HouseData>{{.curFood = 5, .maxFood = 20}, {.curFood = 7, .maxFood = 20}};
    p.loadedData.level = 1;
    std::vector<std::string> afterBoot;
    g.world.SubscribeSceneLoaded([&](Scene& s, LoadSceneMode) {
        afterBoot.push_back(s.name() + ":" + Managers::windowManager->levelName + ":" +
                            std::to_string(Managers::playerManager->totalCornAmount));
    });
    g.Load("Menu");
    // The two hollows in the record hold 5 and 7, which makes 12.
    EXPECT_EQ(p.totalCornAmount, 12);
    // A handler subscribed before the managers sees the previous scene's name; one after
    // them sees everything the managers did.
    EXPECT_EQ(beforeBoot, (std::vector<std::string>{"Preload:Preload", "Menu:Preload"}));
    EXPECT_EQ(afterBoot, (std::vector<std::string>{"Menu:Menu:12"}));
}

TEST(ManagersTest, ConsolePathsReachTheManagersFields) {
    GameWorld g;
    g.Boot();
    ResolvedPath health = ConsolePath::Resolve(g.world, "Managers.playerManager.curHealth");
    // The field is used only once the path has resolved; otherwise the test stops and prints the
    // resolver's error.
    ASSERT_TRUE(health.ok()) << health.error;
    EXPECT_EQ(health.field->Get(), Json(50));
    // Set answers with an error text, so an empty one means success. The next line reads the
    // manager itself to show that the write reached the live object and not a copy.
    EXPECT_TRUE(health.field->Set(Json(7)).empty());
    EXPECT_EQ(g.player().curHealth, 7);

    ResolvedPath warmth = ConsolePath::Resolve(g.world, "Managers.playerManager.freezeStats.curFreeze");
    ASSERT_TRUE(warmth.ok()) << warmth.error;
    EXPECT_EQ(warmth.field->Get(), Json(1000));
    ResolvedPath level = ConsolePath::Resolve(g.world, "Managers.windowManager.levelName");
    ASSERT_TRUE(level.ok()) << level.error;
    EXPECT_EQ(level.field->Get(), Json("Menu"));
    EXPECT_FALSE(ConsolePath::Resolve(g.world, "Managers.nobody.curHealth").ok());
}

}  // namespace
}  // namespace ho::test
