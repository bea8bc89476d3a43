/*
 * Steps a world frame by frame and records when its routines wake, to pin down the timing of waits
 * and the ways a routine can end. A test starts routines on a host component, advances time with
 * Frames, then compares counters or log lines. Routines report through reference parameters, so
 * the variables behind them must outlive the frames being run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace ho::test {
namespace {

// Owns routines and does nothing itself; its type name is part of the log line the exception test
// expects.
class Host : public Component {
    HO_COMPONENT(Host)
};

// A world stepped at 10 frames per game second, so frame N ends at time N/10.
struct RoutineFixture : ::testing::Test {
    // Must stay above host: members are built in declaration order, and GameObject::Create is
    // given no world, so one has to exist by then.
    World world;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> log;

    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i)
            world.Frame(dt);
    }
};

TEST_F(RoutineFixture, WaitSecondsResumesInTheFirstFrameAtOrAfterItsDueTime) {
    struct Case {
        double wait;
        double frameTime;
        int resumeFrame;
    };
    // Waits count from time 0: 0.25 at 0.1 a frame ends in frame 3 (0.3), and 1.0 at 0.3 ends in
    // frame 4 (1.2). A zero or negative wait still takes one frame.
    for (Case c :
         {Case{0.0, 0.1, 1}, Case{0.1, 0.1, 1}, Case{0.25, 0.1, 3}, Case{1.0, 0.3, 4}, Case{0.05, 0.1, 1},
          Case{-1.0, 0.1, 1}, Case{2.5, 0.1, 25} /* a long sleeper */, Case{30.0, 1.0 / 3, 90},
          /* float frame times must not make these a frame late */ Case{0.1, 0.02, 5}, Case{0.1, 1.0 / 60, 6},
          Case{3.0, 0.02, 150}}) {
        World w;
        Host* h = GameObject::Create("h")->AddComponent<Host>();
        int resumedAt = -1;
        auto routine = [](double wait, int& at) -> Routine {
            co_await WaitSeconds(wait);
            at = static_cast<int>(World::Current().clock().frameCount);
        };
        h->StartRoutine(routine(c.wait, resumedAt));
        // The cap of 200 lies above the longest expected wait, 150 frames. A routine that has not
        // woken by then leaves -1 and fails the check.
        for (int i = 0; i < 200 && resumedAt < 0; ++i)
            w.Frame(c.frameTime);
        EXPECT_EQ(resumedAt, c.resumeFrame) << "wait " << c.wait << " at frame time " << c.frameTime;
    }
}

TEST_F(RoutineFixture, AtMostOneResumptionPerFrame) {
    int resumes = 0;
    auto zeroWaits = [](int& n) -> Routine {
        for (;;) {
            // The loop has no exit, so a zero wait that resumed at once would spin inside a single
            // frame.
            co_await WaitSeconds(0);
            ++n;
        }
    };
    host->StartRoutine(zeroWaits(resumes));
    Frames(5);
    EXPECT_EQ(resumes, 5);
}

TEST_F(RoutineFixture, AFloatCounterSteppingATenthTakes51StepsToReachFive) {
    int steps = 0;
    auto count = [](int& n) -> Routine {
        // 0.1f is rounded, and the float sum is still just below 5 after 50 additions, hence one
        // step more.
        float counter = 0.0f;
        while (counter < 5.0f) {
            co_await WaitSeconds(0.1);
            counter += 0.1f;
            ++n;
        }
    };
    RoutineHandle h = host->StartRoutine(count(steps));
    Frames(100);
    EXPECT_EQ(steps, 51);
    EXPECT_FALSE(world.scheduler().IsRunning(h));
}

TEST_F(RoutineFixture, NextFrameWaitUntilAndFixedStep) {
    bool flag = false;
    auto routine = [](std::vector<std::string>& out, bool& flag) -> Routine {
        co_await NextFrame();
        out.push_back("frame " + std::to_string(World::Current().clock().frameCount));
        co_await WaitUntil([&flag] { return flag; });
        out.push_back("until " + std::to_string(World::Current().clock().frameCount));
        co_await WaitFixedStep();
        out.push_back(World::Current().clock().inFixedStep ? "inside step" : "after step");
    };
    host->StartRoutine(routine(log, flag));
    Frames(3, 0.01);  // frames of 10 ms: a fixed step every second frame
    // Set between frames 3 and 4, so frame 4 is the first in which the condition holds.
    flag = true;
    Frames(3, 0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"frame 1", "until 4", "after step"}));
}

TEST_F(RoutineFixture, StoppingFromItselfFromAnotherAndByDestroyingTheOwner) {
    int a = 0, b = 0;
    RoutineHandle self;
    // The handle comes by reference because it is assigned only when StartRoutine returns; the
    // NextFrame before its use lets that happen first.
    auto stopsItself = [](int& n, RoutineHandle& me, Host* host) -> Routine {
        for (;;) {
            co_await NextFrame();
            if (++n == 2)
                host->StopRoutine(me);  // ends at its next wait
        }
    };
    self = host->StartRoutine(stopsItself(a, self, host));
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    };
    RoutineHandle other = host->StartRoutine(ticker(b));
    Frames(2);
    host->StopRoutine(other);
    Frames(3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(world.scheduler().IsRunning(self));

    int c = 0;
    Host* doomed = GameObject::Create("doomed")->AddComponent<Host>();
    doomed->StartRoutine(ticker(c));
    Frames(1);
    // c is 1 here. The next frame still runs the ticker and makes it 2; the two after that add
    // nothing.
    GameObject::Destroy(&doomed->gameObject());
    Frames(3);
    EXPECT_EQ(c, 2) << "the object lives until the end of the frame after Destroy, then its routines end";
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(RoutineFixture, ARoutineCanStartAnotherOrAwaitOne) {
    auto child = [](std::vector<std::string>& out, const char* name) -> Routine {
        out.push_back(std::string(name) + " begins");
        co_await WaitSeconds(0.2);
        out.push_back(std::string(name) + " ends");
    };
    // Captures live in the lambda object, not in the coroutine, so parent must stay alive until
    // its routine is done.
    auto parent = [&](std::vector<std::string>& out) -> Routine {
        host->StartRoutine(child(out, "started"));  // runs beside the parent
        co_await child(out, "awaited");             // runs to its end first
        out.push_back("parent resumes at " + std::to_string(World::Current().clock().frameCount));
    };
    host->StartRoutine(parent(log));
    Frames(4);
    // Both children begin at time 0 and are due at 0.2, so the last three entries all belong to
    // frame 2: the parent goes on in the frame its child ends.
    EXPECT_EQ(log, (std::vector<std::string>{"started begins", "awaited begins", "started ends",
                                             "awaited ends", "parent resumes at 2"}));
}

TEST_F(RoutineFixture, TimeScaleZeroFreezesGameTimeWaits) {
    int resumes = 0;
    auto waiter = [](int& n) -> Routine {
        for (;;) {
            co_await WaitSeconds(0.1);
            ++n;
        }
    };
    host->StartRoutine(waiter(resumes));
    Frames(2);
    EXPECT_EQ(resumes, 2);
    world.clock().timeScale = 0.0f;
    Frames(5);
    EXPECT_EQ(resumes, 2);
    // The pending wait was held, not lost, and nothing is caught up: two frames at normal scale
    // give two more wake-ups.
    world.clock().timeScale = 1.0f;
    Frames(2);
    EXPECT_EQ(resumes, 4);
}

TEST_F(RoutineFixture, AnExceptionEndsTheRoutineAndIsLoggedWithItsOwner) {
    auto thrower = []() -> Routine {
        // This wait moves the throw out of StartRoutine and into a frame, where the scheduler has
        // to deal with it.
        co_await NextFrame();
        throw std::runtime_error("broken acorn");
    };
    LogCapture capture;
    RoutineHandle h = host->StartRoutine(thrower());
    Frames(2);
    EXPECT_FALSE(world.scheduler().IsRunning(h));
    EXPECT_TRUE(capture.Contains("routine of Host on 'host': broken acorn"));
}

}  // namespace
}  // namespace ho::test
