/*
 * Runs the whole game in process through RunGame, with a temporary data folder, and judges it by
 * exit status, error text and the files left behind. To look inside a running game, a test writes
 * a small text script into that folder, whose expect lines compare component fields with values.
 * Status 0 is a good run, 1 a run that failed its script or its screenshot, 2 one that could not
 * be set up. Windowed cases first choose an SDL video driver through the environment.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stb_image.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>
#include <string>

#include "apps/hollowoak/Game.h"
#include "tests/engine/serial/OddFiles.h"

namespace ho::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope (SDL reads its driver choices from there).
struct ScopedEnv {
    std::string name;
    // Empty when the variable was not set at all, which is not the same as set to an empty string.
    std::optional<std::string> old;
    ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* v = std::getenv(name.c_str()))
            old = v;
        ::setenv(name.c_str(), value, 1);
    }
    // A variable that was not set is removed again rather than left empty, so later tests in the
    // process find the environment as it was.
    ~ScopedEnv() {
        if (old)
            ::setenv(name.c_str(), old->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};

struct RunFixture : ::testing::Test {
    // One folder per process is enough: the tests of a process follow one another and each removes
    // the folder at its end, while processes running in parallel have different ids.
    fs::path dir = fs::temp_directory_path() / ("hollowoak-run-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // Sets no limit on the length of the run. A test whose run is meant to start adds one through
    // `frames` or `seconds`.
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
    // The empty braces stand for the end-of-stream iterator, so this reads the whole log.
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("Reached the main menu"), std::string::npos);
    std::ifstream state(dir / "state.json");
    auto dump = nlohmann::json::parse(state);
    EXPECT_EQ(dump["scene"], "Menu");
    // The limit counts game time, so the clock in the dump stands at 2.0 however long the run
    // really took.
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
        // Keeps the messages of the expected failures out of the test's own output.
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(o), c.status) << c.script;
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(RunFixture, TheLocalPlayerIsSignedInToTheGamesServiceUnlessOffline) {
    for (bool offline : {false, true}) {
        // The online pass comes first and writes games-service.json. Without this removal the
        // offline pass would find that file and fail.
        fs::remove_all(dir / "data");
        fs::path file = dir / "script.txt";
        // fmt prints a bool as true or false, which are the words the script compares with.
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

// The rewarded video's stand-in does as --ads says: a video watched to the end pays and
// counts as a view, one that fails or is not there pays nothing. The statistics stay in the
// data folder: the period runs on, so nothing is written to analytics.jsonl.
TEST_F(RunFixture, TheRewardedVideoStandInPlaysAsToldAndTheStatisticsStayInTheDataFolder) {
    for (const char* ads : {"ready", "none", "fail", "unsupported"}) {
        // Only "ready" pays. The script then expects rewardedEnable false, totalCornForGame 100
        // and adViews 1; for the other three settings it expects true, 0 and 0.
        const bool paid = std::string(ads) == "ready";
        fs::remove_all(dir / "data");
        fs::path file = dir / "script.txt";
        std::ofstream(file) << fmt::format(
            "call Squirrel/PlayerScript.EnterHouseById 0\n"
            "frames 2\n"
            // The interval began long ago.
            "set Managers/Advertising/AdScript.rewardedStartTimer 1\n"
            "key escape\n"
            "frames 2\n"
            "key v\n"
            "frames 1300\n"  // 21.7 s of frames: past the video's 20
            "expect Managers/Advertising/AdScript.isRewardedAd == false\n"
            "expect Managers/Advertising/AdScript.rewardedEnable == {}\n"
            "expect Managers.playerManager.totalCornForGame == {}\n"
            "expect Managers/Analytics/AnalyticsScript.adViews == {}\n",
            !paid, paid ? 100 : 0, paid ? 1 : 0);
        Options o = Headless();
        o.scene = "Main";
        o.ads = ads;
        o.script = file.string();
        // Well above what the script needs: its 2 + 2 + 1300 frames, at 60 a second, are about
        // 21.7 s. A lower limit could cut it off before its expect lines.
        o.seconds = 60.0;
        EXPECT_EQ(RunGame(o), 0) << ads;
        EXPECT_TRUE(fs::exists(dir / "data" / "analyticsData.dat")) << ads;
        EXPECT_FALSE(fs::exists(dir / "data" / "analytics.jsonl")) << ads;
    }
}

TEST_F(RunFixture, AskedForTheMenuTheRunStaysInIt) {
    fs::path file = dir / "script.txt";
    std::ofstream(file) << "wait 2\nexpect Managers.windowManager.levelName == \"Menu\"\n";
    Options o = Headless();
    o.scene = "Menu";
    o.script = file.string();
    o.seconds = 10.0;
    EXPECT_EQ(RunGame(o), 0) << "the script never started";
    std::ifstream log(dir / "data" / "player.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    size_t loads = 0;
    // Each search starts one character past the last hit, so every occurrence in the log is
    // counted once.
    for (size_t at = text.find("Reached the main menu"); at != std::string::npos;
         at = text.find("Reached the main menu", at + 1))
        ++loads;
    EXPECT_EQ(loads, 1u) << "the menu was loaded again and again";
}

TEST_F(RunFixture, SetupErrorsExitWithTwo) {
    // No limit is added to either set of options, because neither run is meant to start.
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

// Each ends within its limit, and none passes: the script never reached its end.
TEST_F(RunFixture, ExtremeTimeScalesAndCountsEndWithinTheRunLimit) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (Case c :
         {Case{"timescale 0\nwait 1\n", "the run ended at its limit before the script finished"},
          Case{"timescale 100\nwait 100000\n", "the run ended at its limit before the script finished"},
          Case{"timescale 1e30\nwait 1\n", "script.txt:1: usage: timescale"},
          Case{"frames 1e19\n", "script.txt:1: usage: frames N"}}) {
        fs::path file = dir / "script.txt";
        std::ofstream(file) << c.script;
        Options o = Headless();
        o.script = file.string();
        o.seconds = 2.0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(o), 1) << c.script;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << c.script << " gave: " << err;
    }
}

// Nothing that is not a regular file is read as a script or replaced by a dump or a picture
// of the run: the run does not start, and what stands at the path stays what it was.
TEST_F(RunFixture, FilesThatAreNotRegularFilesAreRefusedBeforeTheRun) {
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    struct Use {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*set)(Options&, const std::string&);
    };
    const Use uses[] = {
        {"script", [](Options& o, const std::string& p) { o.script = p; }},
        {"dump", [](Options& o, const std::string& p) { o.dumpState = p; }},
        {"screenshot",
         [](Options& o, const std::string& p) {
             // A picture needs a window, so this use alone turns headless off and depends on the
             // offscreen driver chosen above.
             o.headless = false;
             o.screenshot = p;
         }},
    };
    for (const OddFile& odd : MakeOddFiles(dir)) {
        // Noted before the first use, so the type after each run is compared with what stood there
        // at the start.
        const mode_t type = FileTypeAt(odd.path);
        for (const Use& use : uses) {
            Options o = Headless();
            // Should a run start after all, it ends after one frame and the status check reports
            // it.
            o.frames = 1;
            use.set(o, odd.path.string());
            testing::internal::CaptureStderr();
            EXPECT_EQ(RunGame(o), 2) << use.what << " " << odd.path;
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find(odd.path.string() + ": " + odd.kind + ", not a regular file"),
                      std::string::npos)
                << use.what << " gave: " << err;
            EXPECT_EQ(FileTypeAt(odd.path), type) << odd.path << " was replaced";
        }
    }
}

// A FIFO in place of the log or the preferences: the run goes on without them, says so,
// and leaves them as they are.
TEST_F(RunFixture, ALogOrPreferenceFileThatIsNotARegularFileIsLeftAlone) {
    // The data folder is made here, before the run, so that both FIFOs are in place when the game
    // comes to open its files.
    fs::create_directories(dir / "data");
    for (const char* name : {"player.log", "prefs.json"})
        ASSERT_EQ(::mkfifo((dir / "data" / name).c_str(), 0600), 0);
    Options o = Headless();
    o.frames = 5;
    testing::internal::CaptureStderr();
    // Opening a FIFO normally waits for a process at its other end, so a run that opened one of
    // these without looking at its type could hang here instead of returning 0.
    EXPECT_EQ(RunGame(o), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write the log (" + (dir / "data" / "player.log").string() + ": is a FIFO"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("prefs.json: is a FIFO, not a regular file"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_fifo(dir / "data" / "player.log"));
    EXPECT_TRUE(fs::is_fifo(dir / "data" / "prefs.json"));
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
    // Declared first, so the driver stays chosen for both runs of this test and is put back when
    // the test ends.
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    Options o = Headless();
    o.headless = false;
    o.frames = 10;
    o.size = std::pair{400, 300};
    o.screenshot = (dir / "shot.png").string();
    o.dumpState = (dir / "state.json").string();
    EXPECT_EQ(RunGame(o), 0);
    int w = 0, h = 0, n = 0;
    // stbi_load gives null for a file that is absent or cannot be decoded. Only the dimensions
    // matter here, so the pixels are freed at once.
    unsigned char* png = stbi_load(o.screenshot->c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr) << "no screenshot";
    stbi_image_free(png);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
    std::ifstream state(dir / "state.json");
    auto dump = nlohmann::json::parse(state);
    EXPECT_EQ(dump["scene"], "Menu");
    EXPECT_EQ(dump["frame"], 10) << "the same World, driven by the window";

    // The same options again, with a picture path whose folder does not exist. This does not stop
    // the run from starting: the failure shows when the picture is written, hence status 1 and not
    // 2.
    o.screenshot = (dir / "no-such-folder" / "shot.png").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(o), 1) << "a screenshot that could not be written is not a success";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no-such-folder"), std::string::npos);
}

TEST_F(RunFixture, AScriptTakesPicturesAlongTheWayInAWindowOnly) {
    fs::path file = dir / "pictures.txt";
    // The waits let frames pass before, between and after the two pictures, so the run has to
    // carry on after each of them.
    std::ofstream(file) << "wait 0.2\nscreenshot " << (dir / "first.png").string() << "\nwait 0.2\n"
                        << "screenshot " << (dir / "second.png").string() << "\nwait 0.2\n";
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    Options o = Headless();
    o.headless = false;
    o.size = std::pair{320, 240};
    o.script = file.string();
    o.seconds = 30.0;
    EXPECT_EQ(RunGame(o), 0);
    for (const char* name : {"first.png", "second.png"}) {
        int w = 0, h = 0, n = 0;
        unsigned char* png = stbi_load((dir / name).string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(png, nullptr) << name;
        stbi_image_free(png);
        EXPECT_EQ(w, 320) << name;
        EXPECT_EQ(h, 240) << name;
    }
    // Nothing else in the options changes, so the script's screenshot lines are what makes this
    // run fail.
    o.headless = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame(o), 1) << "a headless run has nothing to take a picture of";
    testing::internal::GetCapturedStderr();
}

TEST_F(RunFixture, TheInGameConsoleComesWithTheWindowOnly) {
    fs::path file = dir / "console.txt";
    // The path leads to an object that is there only in a windowed run. Headless, the expect line
    // finds nothing to compare, and that fails the script just as a wrong value does: status 1.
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
