/*
 * Checks scene loading from request to teardown. A named builder creates the scene's objects, the
 * load completes during a later World::Frame, and loaded handlers run between waking and Start.
 * The shared journal and handles then show which objects survive a scene change and which are told
 * of their destruction.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace ho::test {
namespace {

struct SceneFixture : ::testing::Test {
    Journal journal;  // outlives the World, whose end the recorders note
    World world;

    void SetUp() override {
        world.RegisterSceneBuilder("One", [this](Scene&) {
            GameObject* root = GameObject::Create("one");
            root->AddComponent<Recorder>(journal);
            GameObject::Create("child", root)->AddComponent<Recorder>(journal);
        });
        world.RegisterSceneBuilder(
            "Two", [this](Scene&) { GameObject::Create("two")->AddComponent<Recorder>(journal); });
    }
    // The load finishes in the frame that follows, so a single call leaves the scene active. That
    // frame also runs the new objects' hooks, which is why tests clear the journal before checking
    // a later load.
    void Load(const char* name) {
        world.LoadSceneAsync(name);
        world.Frame(0.02);
    }
};

// Handlers see objects that are awake and enabled but not yet started, so they can still prepare
// state that Start reads. The root wakes completely before its child does.
TEST_F(SceneFixture, LoadRunsAwakeThenHandlersInSubscriptionOrderThenStart) {
    world.SubscribeSceneLoaded(
        [&](Scene& s, LoadSceneMode) { journal.push_back("first(" + s.name() + ")"); });
    world.SubscribeSceneLoaded(
        [&](Scene& s, LoadSceneMode) { journal.push_back("second(" + s.name() + ")"); });
    auto op = world.LoadSceneAsync("One");
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(world.Find("one") == nullptr) << "a load completes on a later frame";
    world.Frame(0.02);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    Journal expected = {"one.Awake",   "one.OnEnable", "child.Awake", "child.OnEnable",  "first(One)",
                        "second(One)", "one.Start",    "child.Start", "one.FixedUpdate", "child.FixedUpdate"};
    ASSERT_GE(journal.size(), expected.size());
    // The comparison covers just the start of the journal, as Update and LateUpdate entries follow
    // in the same frame.
    EXPECT_EQ(Journal(journal.begin(), journal.begin() + expected.size()), expected);
    EXPECT_EQ(world.activeScene().name(), "One");
}

TEST_F(SceneFixture, SingleModeDestroysTheOldSceneButNotKeptAliveObjects) {
    Load("One");
    GameObject* one = world.Find("one");
    Handle<GameObject> child = world.Find("child");
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>(journal);
    // The keeper was created while "One" was active and would go with that scene; this call is
    // what lets it survive.
    GameObject::DontDestroyOnLoad(keeper);
    journal.clear();
    // Survival is tested through handles because the raw pointer must not be used once the scene
    // is gone.
    Handle<GameObject> oneHandle = one;

    Load("Two");
    EXPECT_FALSE(oneHandle);
    EXPECT_FALSE(child);
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_NE(world.Find("two"), nullptr);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "one.OnDestroy"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "keeper.OnDestroy"), journal.end());
}

// The inner block ends the World's life while the journal outside it remains readable. Scene
// objects are torn down before kept-alive ones, and OnDisable comes before OnDestroy for both.
TEST_F(SceneFixture, EndingTheWorldTellsSceneAndKeptAliveObjectsTheyAreDestroyed) {
    Journal ended;
    {
        World inner;
        GameObject::Create("scene")->AddComponent<Recorder>(ended);
        GameObject* keeper = GameObject::Create("keeper");
        keeper->AddComponent<Recorder>(ended);
        GameObject::DontDestroyOnLoad(keeper);
        inner.Frame(0.02);
        ended.clear();
    }
    EXPECT_EQ(ended, (Journal{"scene.OnDisable", "scene.OnDestroy", "keeper.OnDisable", "keeper.OnDestroy"}));
}

// Keeps its root alive from Awake, as the start scene's managers object does.
struct KeepRootAliveOnAwake final : Component {
    HO_COMPONENT(KeepRootAliveOnAwake)
public:
    void Awake() override { GameObject::DontDestroyOnLoad(&gameObject()); }
};

// The keeper leaves the scene during its own Awake, and the root after it must still be woken. The
// keeper writes nothing to the journal, so the first entry has to be "next.Awake".
TEST_F(SceneFixture, ARootKeptAliveFromAwakeDoesNotHideTheNextRoot) {
    world.RegisterSceneBuilder("Keep", [this](Scene&) {
        GameObject::Create("keeper")->AddComponent<KeepRootAliveOnAwake>();
        GameObject::Create("next")->AddComponent<Recorder>(journal);
    });
    Load("Keep");
    EXPECT_EQ(journal.front(), "next.Awake");
}

// The count stays at 1 because the handler is removed before the second load. An unknown name
// fails at once, without waiting for a frame, and leaves "Two" active.
TEST_F(SceneFixture, HandlersCanBeRemovedAndUnknownScenesFailClearly) {
    int calls = 0;
    int id = world.SubscribeSceneLoaded([&](Scene&, LoadSceneMode) { ++calls; });
    Load("One");
    world.UnsubscribeSceneLoaded(id);
    Load("Two");
    EXPECT_EQ(calls, 1);

    LogCapture log;
    auto op = world.LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(log.Contains("Nowhere"));
    world.Frame(0.02);
    EXPECT_EQ(world.activeScene().name(), "Two");
}

}  // namespace
}  // namespace ho::test
