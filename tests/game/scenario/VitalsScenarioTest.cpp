#include <gtest/gtest.h>

#include "tests/game/ScenarioRun.h"

namespace ho::test {
namespace {

// The game as a player starts it, headless, in the summer forest, driven by a console
// script: the script's status is the run's.
struct ScenarioFixture : ::testing::Test {
    ScenarioRun run{"scenario"};
    int Play(const std::string& scene, const std::string& script) {
        run.scene = scene;
        return run.Play(script);
    }
};

TEST_F(ScenarioFixture, AHungrySquirrelLosesHealthEveryFewSeconds) {
    // Health drops once per satiety interval (about 3.2 s in 0.1 s steps) while satiety is 0.
    EXPECT_EQ(Play("Main",
                   "set Managers.playerManager.curHungry 0\n"
                   "set Managers.playerManager.curHealth 50\n"
                   "wait 2.5\n"
                   "expect Managers.playerManager.curHealth == 50\n"
                   "wait 1.5\n"
                   "expect Managers.playerManager.curHealth == 49\n"
                   "wait 3.2\n"
                   "expect Managers.playerManager.curHealth == 48\n"
                   "expect Managers.playerManager.curHungry == 0\n"
                   "expect Managers.windowManager.levelName == \"Main\"\n"),
              0);
}

TEST_F(ScenarioFixture, AFedSquirrelKeepsItsHealth) {
    // The same wait with satiety left alone: the failing expectation ends the run with 1.
    EXPECT_EQ(Play("Main",
                   "wait 4\n"
                   "expect Managers.playerManager.curHealth == 49\n"),
              1);
}

}  // namespace
}  // namespace ho::test
