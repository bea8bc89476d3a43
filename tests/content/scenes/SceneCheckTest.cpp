// A scene that lacks something the game looks up is reported by name, with the scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/scenes/ContentScenes.h"
#include "content/scenes/SceneCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"

namespace ho::test {
namespace {

// Builds small worlds from registered scene builders, loads one scene by name and compares what
// the scene check reports with exact texts. Two tests call SceneCheck::Check on the active scene
// themselves; the one for Winter reads the log instead, so there the report has to come from
// loading. Has matches whole lines, so a reworded message fails the positive expectations but lets
// the negative ones pass unnoticed. Each test registers its builders before LoadSceneAsync and
// runs at least one frame before it reads the active scene.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A summer scene with a few of its objects, some of them not as the game wants them.
void BuildIncompleteMain(Scene&) {
    GameObject::Create("Squirrel");  // without the "Player" tag
    GameObject* hollow = GameObject::Create("House_0", GameObject::Create("Houses"));
    for (const char* part : {"HouseExit", "HouseEnter", "FoodHeap", "Nest"})
        GameObject::Create(part, hollow);
    GameObject::Create("Wife", hollow)->SetActive(false);  // a hollow's parts may wait switched off
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    GameObject::Create("SlotToPick", camera)->SetActive(false);  // inactive objects are not found
    GameObject* ground = GameObject::Create("Ground");
    ground->layer = Layers::GROUND;
    ground->AddComponent<BoxCollider>();
    GameObject::Create("Trunk")->layer = Layers::TRUNKS;  // on the layer, but no collider
}

TEST(SceneCheckTest, NamesTheSceneAndEachMissingObjectTagAndLayer) {
    World world;
    world.RegisterSceneBuilder("Main", BuildIncompleteMain);
    world.LoadSceneAsync("Main");
    world.Frame(1.0 / 60.0);
    std::vector<std::string> missing = SceneCheck::Check(world.activeScene());

    EXPECT_TRUE(Has(missing, "Scene \"Main\": the object \"Squirrel\" lacks the tag \"Player\""));
    EXPECT_TRUE(Has(missing, "Scene \"Main\" lacks the object \"SlotToPick\""));
    EXPECT_TRUE(Has(missing, "Scene \"Main\" lacks the object \"House_7\""));
    EXPECT_TRUE(Has(missing, "Scene \"Main\" lacks the object \"wifes\""));
    EXPECT_TRUE(Has(missing, "Scene \"Main\" has no collider on layer 14"));
    EXPECT_TRUE(Has(missing, "Scene \"Main\" has no collider on layer 13"));
    EXPECT_TRUE(Has(missing, "Scene \"Main\": the hollow \"House_0\" lacks its \"Kid\""));
    EXPECT_FALSE(Has(missing, "Scene \"Main\": the hollow \"House_0\" lacks its \"Wife\""));
    for (const char* present : {"Houses", "Main Camera"})
        EXPECT_FALSE(Has(missing, std::string("Scene \"Main\" lacks the object \"") + present + "\""));
    EXPECT_FALSE(Has(missing, "Scene \"Main\" has no collider on layer 8"));
}

TEST(SceneCheckTest, LoadingAnIncompletePlaySceneLogsWhatIsMissing) {
    // Constructed before the load so that it is already capturing when the messages are written.
    LogCapture log;
    World world;
    RegisterContentScenes(world);
    // Registered after the content scenes so that this nearly empty builder is the one "Winter"
    // loads.
    world.RegisterSceneBuilder("Winter", [](Scene&) { GameObject::Create("Squirrel")->tag = "Player"; });
    world.LoadSceneAsync("Winter");
    world.Frame(1.0 / 60.0);
    world.Frame(1.0 / 60.0);

    EXPECT_TRUE(log.Contains("Scene \"Winter\" lacks the object \"IceCorns\""));
    EXPECT_TRUE(log.Contains("Scene \"Winter\" lacks the object \"House_0\""));
    // The quoted name alone is searched for, so neither a missing-object nor a missing-tag message
    // may mention the squirrel.
    EXPECT_FALSE(log.Contains("\"Squirrel\""));
    auto error = std::find_if(log.entries().begin(), log.entries().end(), [](const LogCapture::Entry& e) {
        return e.message.find("IceCorns") != std::string::npos;
    });
    // Stops the test here if nothing was found, because the next line dereferences the iterator.
    ASSERT_NE(error, log.entries().end());
    EXPECT_EQ(error->level, LogLevel::ERROR);
    EXPECT_EQ(world.activeScene().name(), "Winter") << "the scene still loads";
}

TEST(SceneCheckTest, TheStartSceneHoldsTheManagersEvenOnceTheyAreKeptAlive) {
    World world;
    RegisterContentScenes(world);
    world.LoadSceneAsync("Preload");
    world.Frame(1.0 / 60.0);
    ASSERT_EQ(world.activeScene().name(), "Preload");
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // lines that were reported.
    EXPECT_EQ(SceneCheck::Check(world.activeScene()), std::vector<std::string>{});

    World bare;
    bare.RegisterSceneBuilder("Preload", [](Scene&) { GameObject::Create("WindowManager"); });
    bare.LoadSceneAsync("Preload");
    bare.Frame(1.0 / 60.0);
    std::vector<std::string> missing = SceneCheck::Check(bare.activeScene());
    // The count is exact: a change to what Preload must hold, beyond the one manager built here,
    // has to be matched in this number.
    EXPECT_EQ(missing.size(), 6u);
    EXPECT_TRUE(Has(missing, "Scene \"Preload\" lacks the object \"ItemManager\""));
}

// The menu is the first scene seen through a camera. Drawing says nothing of a world that
// has had no camera yet, so it is the check that tells of a menu without one.
TEST(SceneCheckTest, TheMenuIsSeenThroughItsMainCamera) {
    World world;
    RegisterContentScenes(world);
    world.LoadSceneAsync("Menu");
    world.Frame(1.0 / 60.0);
    ASSERT_EQ(world.activeScene().name(), "Menu");
    EXPECT_EQ(SceneCheck::Check(world.activeScene()), std::vector<std::string>{});

    World bare;
    bare.RegisterSceneBuilder("Menu", [](Scene&) { GameObject::Create("Main Camera"); });
    bare.LoadSceneAsync("Menu");
    bare.Frame(1.0 / 60.0);
    EXPECT_EQ(
        SceneCheck::Check(bare.activeScene()),
        std::vector<std::string>{"Scene \"Menu\": the object \"Main Camera\" lacks the tag \"MainCamera\""});
}

}  // namespace
}  // namespace ho::test
