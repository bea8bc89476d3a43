#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "apps/hollowoak/Game.h"

namespace ho::test {
namespace {

namespace fs = std::filesystem;

// The headless game in the summer forest, with the scene's own items and hollows, driven
// by a console script: the script's status is the run's.
struct HollowScenarioTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("hollowoak-hollows-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    int Play(const std::string& script) {
        fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        Options o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.scene = "Main";
        o.script = file.string();
        o.seconds = 120.0;  // a safety net: the script ends the run long before
        return RunGame(o);
    }
};

TEST_F(HollowScenarioTest, AnAcornCarriedIntoAHollowFillsItsHeap) {
    EXPECT_EQ(Play("set Managers.playerManager.curExp 0\n"
                   "expect Houses/House_0/House.curFood == 0\n"
                   "expect Acorn/ItemScript.itemId == 2\n"
                   "call Acorn/ItemScript.Pick\n"
                   "call Houses/House_0/House.ItemDrop\n"
                   "expect Houses/House_0/House.curFood == 15\n"
                   "expect Houses/House_0/FoodHeap/Transform.localScale.x > 0.2\n"
                   "expect Managers.playerManager.curExp == 4\n"),
              0);
}

TEST_F(HollowScenarioTest, TwentyBranchesBuildAHollowsNest) {
    std::string script = "expect Houses/House_3/House.haveNest == false\n";
    for (int i = 1; i <= 20; ++i) {
        script += "call Branch/ItemScript.Pick\ncall Houses/House_3/House.ItemDrop\n";
        if (i == 19)
            script += "expect Houses/House_3/House.curNest == 19\n";
    }
    script +=
        "expect Houses/House_3/House.haveNest == true\n"
        "expect Houses/House_3/House.curNest == 0\n"
        "expect Houses/House_3/House.nestDurability == 100\n"
        "expect Houses/House_3/Nest/NestBuilt/MeshRenderer.enabled == true\n";
    EXPECT_EQ(Play(script), 0);
}

TEST_F(HollowScenarioTest, AToadstoolTakesNoStore) {
    EXPECT_EQ(Play("expect Managers.itemManager.dataLoadComplete == true\n"
                   "call Toadstool/ItemScript.Pick\n"
                   "call Houses/House_1/House.ItemDrop\n"
                   "expect Houses/House_1/House.curFood == 0\n"
                   "expect Toadstool/ItemScript.isExisted == true\n"),
              0);
}

}  // namespace
}  // namespace ho::test
