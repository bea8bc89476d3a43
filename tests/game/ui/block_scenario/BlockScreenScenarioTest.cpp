#include <gtest/gtest.h>

#include "tests/game/ScenarioRun.h"

namespace ho::test {
namespace {

// The headless game (60 frames per second of game time) in the summer forest: sleeping
// outside fades to black at 0.01 alpha per frame (100 frames, about 1.7 s), holds 3 s,
// fades back as long, and only then is the squirrel awake again.
TEST(BlockScreenScenario, SleepingOutsideFadesOutHoldsAndFadesBack) {
    ScenarioRun run("block");
    EXPECT_EQ(run.Play("call Squirrel/PlayerScript.SleepButton\n"
                       "expect Managers.playerManager.sleeping == true\n"
                       "expect Canvas/WindowGame/WindowGame.blockScreenOn == true\n"
                       "expect Canvas/WindowGame/BlockCaption/Text/Text.text == \"Sleeping\"\n"
                       "wait 1.0\n"
                       "expect Canvas/WindowGame/BlockScreen/Image.color.w > 0.5\n"
                       "expect Canvas/WindowGame/BlockScreen/Image.color.w < 1\n"
                       "wait 1.0\n"
                       "expect Canvas/WindowGame/BlockScreen/Image.color.w >= 1\n"
                       "wait 2.5\n"
                       "expect Canvas/WindowGame/BlockScreen/Image.color.w >= 1\n"
                       "wait 0.6\n"
                       "expect Canvas/WindowGame/BlockScreen/Image.color.w < 1\n"
                       "expect Managers.playerManager.sleeping == true\n"
                       "expect Canvas/WindowGame/WindowGame.blockScreenOn == true\n"
                       "wait 2.0\n"
                       "expect Managers.playerManager.sleeping == false\n"
                       "expect Canvas/WindowGame/WindowGame.blockScreenOn == false\n"),
              0);
}

}  // namespace
}  // namespace ho::test
