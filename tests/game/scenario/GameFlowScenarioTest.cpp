#include <gtest/gtest.h>

#include "tests/game/ScenarioRun.h"

namespace ho::test {
namespace {

// The game as a player starts it, headless (60 frames a second), driven by console
// scripts. The loading window holds the game paused, and game time with it, so these
// runs are cut short by a frame count rather than by game time.
struct GameFlowScenario : ::testing::Test {
    ScenarioRun run{"flow"};
    GameFlowScenario() { run.frames = 3000; }
};

TEST_F(GameFlowScenario, WithNoOptionsTheTitleScreensPlayButtonLeadsIntoTheSummer) {
    run.scene = "";
    EXPECT_EQ(run.Play("expect Managers.windowManager.levelName == \"Menu\"\n"
                       "expect Canvas/WindowMenu/WindowMenu.isOpen == true\n"
                       "expect Canvas/WindowGame/WindowGame.isOpen == false\n"
                       "key enter\n"
                       "frames 3\n"
                       "expect Managers.windowManager.levelName == \"Main\"\n"
                       "expect Canvas/WindowMenu/WindowMenu.isOpen == false\n"
                       "expect Canvas/WindowGame/WindowGame.isOpen == true\n"
                       "expect Canvas/WindowLoading/WindowLoading.isOpen == true\n"
                       "expect Canvas/WindowLoading/WindowLoading.curAdvice == 1\n"
                       // Paused behind the resume button: a hungry squirrel loses nothing.
                       "set Managers.playerManager.curHungry 0\n"
                       "frames 300\n"
                       "expect Managers.playerManager.curHealth == 50\n"
                       "key enter\n"
                       "frames 300\n"
                       "expect Canvas/WindowLoading/WindowLoading.isOpen == false\n"
                       "expect Managers.playerManager.curHealth < 50\n"
                       // Esc pauses and resumes.
                       "key escape\n"
                       "frames 1\n"
                       "expect Canvas/WindowMenu/WindowMenu.isOpen == true\n"
                       "expect Canvas/WindowGame/WindowGame.isOpen == false\n"
                       "key escape\n"
                       "frames 1\n"
                       "expect Canvas/WindowMenu/WindowMenu.isOpen == false\n"
                       "expect Canvas/WindowGame/WindowGame.isOpen == true\n"),
              0);
}

// At the end of the summer the squirrel sleeps in its hollow: the block holds at black
// (about 1.7 s to fade in, 3 s held), the winter loads behind the loading window, which
// opens the winter with advice 2 of its rotation, the squirrel wakes in the hollow it slept
// in (the save before the switch holds it), and once out the cold sets in.
TEST_F(GameFlowScenario, ASleepInAHollowAtTheEndOfTheSummerTurnsItIntoWinter) {
    EXPECT_EQ(
        run.Play(
            "set Managers.seasonManager.curSeason_Cooldown_Mins 30\n"
            "call Squirrel/PlayerScript.EnterHouseById 0\n"
            "frames 2\n"
            "expect Managers.playerManager.insideHouse == true\n"
            "call Squirrel/PlayerScript.SleepButton\n"
            "wait 4.5\n"
            "expect Managers.windowManager.levelName == \"Main\"\n"
            "frames 30\n"
            "expect Managers.windowManager.levelName == \"Winter\"\n"
            "expect Managers.seasonManager.curSeason == 1\n"
            "expect Managers.seasonManager.curSeason_Cooldown_Mins == 0\n"
            "expect Canvas/WindowLoading/WindowLoading.isOpen == true\n"
            "expect Canvas/WindowLoading/WindowLoading.curAdvice == 3\n"
            "expect Canvas/WindowLoading/LoadingScreen/Advice/AdviceText/Text.text == \"In winter, under "
            "a pile of snow, you can find a lot of value. This can be food or ice collectible acorns.\"\n"
            "key enter\n"
            "frames 2\n"
            "expect Canvas/WindowLoading/WindowLoading.isOpen == false\n"
            "expect Managers.playerManager.insideHouse == true\n"
            "expect Managers.playerManager.sleeping == false\n"
            "call Squirrel/PlayerScript.ExitHouseButton\n"
            "expect Managers.playerManager.insideHouse == false\n"
            "frames 200\n"
            "expect Managers.playerManager.freezeStats.curFreeze < 1000\n"
            "expect Canvas/WindowGame/Vitals/Cold/Bar/Fill/Image.fillAmount < 1\n"),
        0);
}

// --scene Winter, for testing, plays the winter scene in winter.
TEST_F(GameFlowScenario, TheWinterSceneEnteredDirectlyIsPlayedInWinter) {
    run.scene = "Winter";
    EXPECT_EQ(run.Play("expect Managers.seasonManager.curSeason == 1\n"
                       "expect Canvas/WindowLoading/WindowLoading.isOpen == false\n"
                       "wait 3\n"
                       "expect Managers.playerManager.freezeStats.curFreeze < 1000\n"),
              0);
}

}  // namespace
}  // namespace ho::test
