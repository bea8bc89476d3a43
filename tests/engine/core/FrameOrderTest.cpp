#include <gtest/gtest.h>

#include <cmath>
#include <csignal>

#include "Recorder.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace ho::test {
namespace {

// Its entries mark the engine's own phases between the component hooks, which shows for example
// that physics steps after FixedUpdate and that input comes before Update. The journal is held by
// reference and must outlive the World.
class JournalSystem : public WorldSystem {
public:
    explicit JournalSystem(Journal& j) : journal(j) {}
    void FixedStep(float) override { journal.push_back("physics"); }
    void Input() override { journal.push_back("input"); }
    void Render() override { journal.push_back("render"); }
    Journal& journal;
};

// The wait comes before the first entry, so starting the routine writes nothing; the first
// "routine" appears when it is resumed in a later frame.
Routine EveryFrame(Journal& journal) {
    for (;;) {
        co_await NextFrame();
        journal.push_back("routine");
    }
}

class RoutineOwner : public Component {
    HO_COMPONENT(RoutineOwner)
public:
    explicit RoutineOwner(Journal& j) : journal(j) {}
    void Start() override { StartRoutine(EveryFrame(journal)); }
    Journal& journal;
};

// The first frame has Start but no "routine", because the routine begins inside Start and only
// reaches its first wait. In the second frame Start is gone and the routine resumes between Update
// and LateUpdate.
TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    Journal journal;  // outlives the World, whose end the recorders note
    World world;
    world.AddSystem<JournalSystem>(journal);
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>(journal);
    a->AddComponent<RoutineOwner>(journal);
    journal.clear();  // Awake and OnEnable ran at AddComponent

    world.Frame(0.02);  // exactly one fixed step
    Journal first = {"a.Start", "a.FixedUpdate", "physics", "input", "a.Update", "a.LateUpdate", "render"};
    EXPECT_EQ(journal, first);

    journal.clear();
    world.Frame(0.02);
    Journal second = {"a.FixedUpdate", "physics", "input", "a.Update", "routine", "a.LateUpdate", "render"};
    EXPECT_EQ(journal, second);
}

// A base without a type of its own that updates, and a component that adds a late update.
class UpdatingBase : public Component {
public:
    explicit UpdatingBase(Journal& j) : journal(j) {}
    void Update() override { journal.push_back(name() + ".Update"); }
    Journal& journal;
};
class LateToo final : public UpdatingBase {
    HO_COMPONENT(LateToo)
public:
    using UpdatingBase::UpdatingBase;
    void LateUpdate() override { journal.push_back(name() + ".LateUpdate"); }
};
class Still final : public Component {
    HO_COMPONENT(Still)
};

// The hook mask must combine an override inherited from a base that has no HO_COMPONENT with one
// from the class itself. A component without overrides has a mask of 0, and adding a hook to
// Component's flags should keep both results exact.
TEST(FrameOrder, EachComponentGetsTheHooksItsClassOrABaseOverrides) {
    Journal journal;
    World world;
    GameObject* b = GameObject::Create("b");
    const auto* late = b->AddComponent<LateToo>(journal);
    const auto* still = b->AddComponent<Still>();
    EXPECT_EQ(late->frameHooks(), Component::UPDATE | Component::LATE_UPDATE);
    EXPECT_EQ(still->frameHooks(), 0);
    world.Frame(0.02);
    EXPECT_EQ(journal, (Journal{"b.Update", "b.LateUpdate"}));
}

TEST(FrameOrder, FixedStepsFollowScaledTime) {
    struct Case {
        double frame;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    for (Case c : {Case{0.02, 1.0f, 10, 10}, Case{1.0 / 60, 1.0f, 60, 50}, Case{0.02, 0.5f, 10, 5},
                   Case{0.02, 0.0f, 10, 0}, Case{1.0, 1.0f, 1, 16} /* one frame is capped at 1/3 s */,
                   // A frame owed 1e28 steps runs its cap of them and drops the rest.
                   Case{0.02, 1e30f, 2, 500}}) {
        Journal journal;  // outlives the World, whose end the recorders note
        World world;
        world.AddSystem<JournalSystem>(journal);
        world.clock().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i)
            world.Frame(c.frame);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "physics"), c.expectedSteps)
            << "frame " << c.frame << " scale " << c.timeScale;
    }
}

TEST(FrameOrder, TheTimeScaleIsZeroOrWithinItsRange) {
    struct Case {
        float asked, kept;
    };
    for (Case c : {Case{1.0f, 1.0f}, Case{0.0f, 0.0f}, Case{-3.0f, 0.0f}, Case{NAN, 0.0f}, Case{1e-9f, 0.01f},
                   Case{1e30f, 100.0f}, Case{INFINITY, 100.0f}, Case{100.0f, 100.0f}})
        EXPECT_EQ(Time::ClampTimeScale(c.asked), c.kept) << c.asked;
}

// Whatever the time scale, a run limit in seconds ends the run: while the game is paused
// the limit counts real time, and a frame of enormous game time counts as what it is.
TEST(FrameOrder, ARunLimitInSecondsEndsTheRunAtAnyTimeScale) {
    struct Case {
        float timeScale;
        double seconds;
        uint64_t frames;
    };
    for (Case c : {Case{1.0f, 1.0, 60}, Case{0.5f, 1.0, 120}, Case{0.0f, 1.0, 60}, Case{1e30f, 30.0, 1}}) {
        World world;
        world.clock().timeScale = c.timeScale;
        EXPECT_EQ(HeadlessDriver().Run(world, RunLimits{.frames = {}, .seconds = c.seconds}), 0);
        EXPECT_EQ(world.clock().frameCount, c.frames) << "time scale " << c.timeScale;
    }
}

// A signal ends the run before the next frame whatever the World is doing, and the driver
// reports no status of its own for it: the caller decides what an interrupted run means.
TEST(FrameOrder, AStopSignalEndsTheRunBeforeTheNextFrame) {
    World world;
    FrameDriver::RequestStopFromSignal(SIGTERM);
    EXPECT_EQ(HeadlessDriver().Run(world, RunLimits{}), 0);
    EXPECT_EQ(world.clock().frameCount, 0u);
    EXPECT_FALSE(world.quitRequested());
    EXPECT_EQ(FrameDriver::stopSignal(), SIGTERM);
    FrameDriver::ClearStopSignal();
}

// A time scale of 0 stops fixed steps and scaled time but not Update, so code that must run during
// a freeze can use unscaledTime, here 0.1 + 0.1.
TEST(FrameOrder, UpdateRunsWhileTimeIsFrozen) {
    Journal journal;  // outlives the World, whose end the recorders note
    World world;
    GameObject::Create("a")->AddComponent<Recorder>(journal);
    world.clock().timeScale = 0.0f;
    world.Frame(0.1);
    world.Frame(0.1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.FixedUpdate"), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(world.clock().time), 0.0f);
    EXPECT_NEAR(world.clock().unscaledTime, 0.2, 1e-6);
}

class Thrower : public Component {
    HO_COMPONENT(Thrower)
public:
    void Update() override { throw std::runtime_error("boom"); }
};

// The throwing object is created before the recorder, so an exception that escaped the update pass
// would cost "good" its entries. Two frames show that the world also keeps running afterwards. The
// log text names the hook, the component type and the object along with the exception's message.
TEST(FrameOrder, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    Journal journal;  // outlives the World, whose end the recorders note
    World world;
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>(journal);
    // The capture is set up before the frames so that it is listening when the exception is
    // logged.
    LogCapture log;
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.Update"), 2);
    EXPECT_TRUE(log.Contains("Exception in Update of Thrower on 'bad': boom"));
}

// An event reaches both objects before the next event is sent, so entries group by event and not
// by object.
TEST(FrameOrder, ApplicationPauseAndQuitReachEveryComponent) {
    Journal journal;  // outlives the World, whose end the recorders note
    World world;
    GameObject::Create("a")->AddComponent<Recorder>(journal);
    GameObject* inactive = GameObject::Create("b");
    inactive->AddComponent<Recorder>(journal);
    inactive->SetActive(false);  // it woke while active, so it still hears the lifecycle
    journal.clear();
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.SendApplicationQuit();
    EXPECT_EQ(journal, (Journal{"a.Pause", "b.Pause", "a.Resume", "b.Resume", "a.Quit", "b.Quit"}));
}

}  // namespace
}  // namespace ho::test
