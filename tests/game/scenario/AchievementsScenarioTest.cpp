#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/ScenarioRun.h"

namespace ho::test {
namespace {

// The achievements a player earns in the forest, headless, under console scripts: the
// events come from the game's own code paths, and what the service keeps comes back with
// the next run from the service's file alone.
constexpr const char* TABLE = "Managers/GamesServices/Achievements.achieves.";

std::string Expect(const char* id, const char* member, const char* value) {
    return std::string("expect ") + TABLE + id + "." + member + " == " + value + "\n";
}

TEST(AchievementsScenario, ALevelAHollowAndAMealStayWithTheServiceNotWithTheSave) {
    ScenarioRun run("achievements");
    // The first hollow of the list, entered, is the first home; eating from its heap is a
    // step of each eating achievement; 490 experience from level 1 is level 5.
    EXPECT_EQ(run.Play("wait 0.5\n"
                       "call Managers.playerManager.ExpGain 490\n"
                       "expect Managers.playerManager.level == 5\n"
                       "call Squirrel/PlayerScript.EnterHouseById 0\n"
                       "expect Managers.playerManager.insideHouse == true\n"
                       "set Houses/House_0/House.curFood 20\n"
                       "set Managers.playerManager.curHungry 40\n"
                       "call Squirrel/PlayerScript.EatButton\n"
                       "expect Houses/House_0/House.curFood < 20\n"
                       "frames 3\n" +
                       Expect("achievement_newbie", "completed", "true") +
                       Expect("achievement_home_sweet_home", "completed", "true")),
              0);
    for (const char* save : {"data.dat", "check.dat", "ManagersData.dat"})
        std::filesystem::remove(run.dataDir() / save);
    EXPECT_EQ(run.Play("frames 3\n"
                       "expect Managers.playerManager.level == 1\n" +
                       Expect("achievement_newbie", "completed", "true") +
                       Expect("achievement_home_sweet_home", "completed", "true") +
                       Expect("achievement_gatherer", "percentCompleted", "10") +
                       Expect("achievement_experienced", "completed", "false")),
              0);
}

TEST(AchievementsScenario, AWinterSleptOutIntoSummerIsTheSiberianSquirrel) {
    ScenarioRun run("winter-passed");
    run.scene = "Winter";
    EXPECT_EQ(run.Play("wait 0.5\n"
                       "set Managers.seasonManager.curSeason_Cooldown_Mins 20\n"
                       "call Squirrel/PlayerScript.EnterHouseById 0\n"
                       "frames 2\n"
                       "call Squirrel/PlayerScript.SleepButton\n" +
                       Expect("achievement_siberian_squirrel", "completed", "false") +
                       "wait 4.5\n"
                       "frames 30\n"
                       "expect Managers.windowManager.levelName == \"Main\"\n" +
                       Expect("achievement_siberian_squirrel", "completed", "true")),
              0);
}

}  // namespace
}  // namespace ho::test
