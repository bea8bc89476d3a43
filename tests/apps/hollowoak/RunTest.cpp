#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stb_image.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>
#include <string>

#include "apps/hollowoak/Game.h"

namespace ho::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope (SDL reads its driver choices from there).
struct ScopedEnv {
    std::string name;
    std::optional<std::string> old;
    ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str()))
            old = v;
        ::setenv(name.c_str(), value, 1);
    }
    ~ScopedEnv() {
        if (old)
            ::setenv(name.c_str(), old->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};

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
    bool hasCamera = false;
    for (const auto& object : dump["objects"])
        hasCamera = hasCamera || object["name"] == "Main Camera";
    EXPECT_TRUE(hasCamera);
}

TEST_F(RunFixture, ScriptsDecideTheExitStatus) {
    struct Case {
        const char* script;
        int status;
    };
    // The camera's scale: a value no backdrop animates.
    for (Case c : {Case{"expect \"Main Camera/Transform.localScale.x\" == 1\n", 0},
                   Case{"wait 1\nexpect \"Main Camera/Transform.localScale.x\" == 7\n", 1},
                   // The first line already sees what the scene-loaded handlers did.
                   Case{"expect Managers.windowManager.levelName == \"Menu\"\n", 0},
                   // Cut short by the run's limit: nothing it meant to check was checked.
                   Case{"wait 60\nexpect \"Main Camera/Transform.localScale.x\" == 1\n", 1}}) {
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

TEST_F(RunFixture, TheLocalPlayerIsSignedInToTheGamesServiceUnlessOffline) {
    for (bool offline : {false, true}) {
        fs::remove_all(dir / "data");
        fs::path file = dir / "script.txt";
        std::ofstream(file) << fmt::format(
            "wait 0.2\nexpect GamesServices/GPScript.authenticated == {}\n"
            "expect GamesServices/Achievements.achievesLoaded == {}\n",
            !offline, !offline);
        Options o = Headless();
        o.offline = offline;
        o.script = file.string();
        o.seconds = 30.0;
        EXPECT_EQ(RunGame(o), 0) << "offline " << offline;
        EXPECT_EQ(fs::exists(dir / "data" / "games-service.json"), !offline);
    }
}

TEST_F(RunFixture, SetupErrorsExitWithTwo) {
    Options missingScript = Headless();
    missingScript.script = (dir / "none.txt").string();
    Options unknownScene = Headless();
    unknownScene.scene = "Atlantis";
    for (const Options& o : {missingScript, unknownScene}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(o), 2);
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    }
}

TEST_F(RunFixture, AWindowThatCannotOpenIsASetupError) {
    // SDL's dummy video driver has no OpenGL, so the window cannot be made.
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    Options o = Headless();
    o.headless = false;
    o.frames = 5;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(o), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open the game window"), std::string::npos);
}

TEST_F(RunFixture, AWindowedRunReachesTheMenuAndSavesItsLastFrameAtTheWindowSize) {
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    Options o = Headless();
    o.headless = false;
    o.frames = 10;
    o.size = std::pair{400, 300};
    o.screenshot = (dir / "shot.png").string();
    o.dumpState = (dir / "state.json").string();
    EXPECT_EQ(RunGame(o), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(o.screenshot->c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr) << "no screenshot";
    stbi_image_free(png);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
    std::ifstream state(dir / "state.json");
    auto dump = nlohmann::json::parse(state);
    EXPECT_EQ(dump["scene"], "Menu");
    EXPECT_EQ(dump["frame"], 10) << "the same World, driven by the window";

    o.screenshot = (dir / "no-such-folder" / "shot.png").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(o), 1) << "a screenshot that could not be written is not a success";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no-such-folder"), std::string::npos);
}

TEST_F(RunFixture, TheInGameConsoleComesWithTheWindowOnly) {
    fs::path file = dir / "console.txt";
    std::ofstream(file) << "expect Console/ConsoleOverlay.isOpen == false\n";
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    for (bool headless : {false, true}) {
        Options o = Headless();
        o.headless = headless;
        o.size = std::pair{320, 240};
        o.script = file.string();
        o.seconds = 30.0;  // a safety net: the script ends the run long before
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(o), headless ? 1 : 0) << (headless ? "headless" : "windowed");
        testing::internal::GetCapturedStderr();
    }
}

}  // namespace
}  // namespace ho::test
