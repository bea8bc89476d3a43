#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "apps/hollowoak/Game.h"

namespace ho::test {
namespace {

namespace fs = std::filesystem;

struct RunFixture : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("hollowoak-run-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    Options Headless() {
        Options o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        return o;
    }
};

TEST_F(RunFixture, AHeadlessRunReachesTheMenuLeavesALogAndDumpsState) {
    Options o = Headless();
    o.seconds = 2.0;
    o.dumpState = (dir / "state.json").string();
    EXPECT_EQ(RunGame(o), 0);
    std::ifstream log(dir / "data" / "player.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("Reached the main menu"), std::string::npos);
    std::ifstream state(dir / "state.json");
    auto dump = nlohmann::json::parse(state);
    EXPECT_EQ(dump["scene"], "Menu");
    EXPECT_NEAR(dump["time"].get<double>(), 2.0, 1e-6);
    EXPECT_EQ(dump["objects"][0]["name"], "Main Camera");
}

TEST_F(RunFixture, ScriptsDecideTheExitStatus) {
    struct Case {
        const char* script;
        int status;
    };
    for (Case c : {Case{"expect \"Main Camera/Transform.position.y\" == 0\n", 0},
                   Case{"wait 1\nexpect \"Main Camera/Transform.position.y\" == 7\n", 1}}) {
        fs::path file = dir / "script.txt";
        std::ofstream(file) << c.script;
        Options o = Headless();
        o.script = file.string();
        o.seconds = 30.0;  // a safety net: the script ends the run long before
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(o), c.status) << c.script;
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(RunFixture, SetupErrorsExitWithTwo) {
    Options missingScript = Headless();
    missingScript.script = (dir / "none.txt").string();
    Options unknownScene = Headless();
    unknownScene.scene = "Atlantis";
    Options windowed = Headless();
    windowed.headless = false;
    for (const Options& o : {missingScript, unknownScene, windowed}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(o), 2);
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    }
}

}  // namespace
}  // namespace ho::test
