/*
 * Runs short scripts against a world whose frames are stepped by hand, so waits take no real time.
 * Starting a script hands its parsed lines to the world, later frames carry it forward, and its
 * end shows as a quit request with an exit status: 0 for success, 1 for a failed line. A separate
 * test covers reading scripts from disk and needs no world.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/console/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/engine/serial/OddFiles.h"

namespace ho::test {
namespace {

struct ScriptFixture : ::testing::Test {
    World world;
    void SetUp() override {
        // This makes the name "Main" known to the load command; the squirrel exists only once the
        // builder runs.
        world.RegisterSceneBuilder("Main", [](Scene&) { GameObject::Create("Squirrel"); });
    }
    // Runs frames of 1/60 s until the script ends the run; returns the exit status.
    int RunScript(const std::string& text, int maxFrames = 1000) {
        ScriptRunner::Start(world, "test.txt", ScriptRunner::ParseText(text), true);
        // The frame limit turns a script that never ends into a failed test instead of a hang. The
        // default of 1000 frames is about 16.7 seconds of game time.
        for (int i = 0; i < maxFrames && !world.quitRequested(); ++i) world.Frame(1.0 / 60);
        EXPECT_TRUE(world.quitRequested()) << "the script did not finish";
        return world.exitStatus();
    }
};

TEST_F(ScriptFixture, CommandsRunInOrderAcrossFrames) {
    testing::internal::CaptureStdout();
    // Expect lines that hold print nothing, so the captured output is just the reply to the last
    // get. The quoted "==" reads the same as a bare one.
    int status = RunScript(R"script(
        # comments and blank lines are skipped
        load Main
        teleport 1 2 3      # trailing comment
        expect Squirrel/Transform.position.y == 2
        wait 0.5
        frames 3
        expect Squirrel/Transform.position "==" "(1, 2, 3)"
        get Squirrel/Transform.position.x
    )script");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "Squirrel/Transform.position.x = 1.0\n");
    // Shows that the wait really let game time pass, about 30 frames for half a second.
    EXPECT_GE(world.clock().time, 0.5);
}

TEST_F(ScriptFixture, AFailingLineEndsTheRunWithStatusOneAndNamesTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Blank lines count towards the reported number: the failing expect in the first case is the
    // third line of its text. A fraction such as 2.5 is refused, not rounded.
    for (const Case& c :
         {Case{"load Main\n\nexpect Squirrel/Transform.position.y > 1\n", "test.txt:3: expected"},
          Case{"jump high\n", "test.txt:1: unknown command 'jump'"},
          Case{"wait soon\n", "test.txt:1: usage: wait"},
          // 1e19 frames would cast out of range and wait for none.
          Case{"frames 1e19\n", "test.txt:1: usage: frames N (a whole number from 0 to 1000000000)"},
          Case{"frames 2.5\n", "test.txt:1: usage: frames"},
          Case{"load Nowhere\n", "test.txt:1: no scene named 'Nowhere'"},
          Case{"get \"unclosed\n", "test.txt:1: unclosed quote"}}) {
        // Each case needs a fresh world, since the quit request and exit status of the previous
        // case stay with its world. The scene must be registered again for the same reason.
        World w;
        w.RegisterSceneBuilder("Main", [](Scene&) { GameObject::Create("Squirrel"); });
        testing::internal::CaptureStderr();
        ScriptRunner::Start(w, "test.txt", ScriptRunner::ParseText(c.script), true);
        for (int i = 0; i < 100 && !w.quitRequested(); ++i) w.Frame(1.0 / 60);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(w.exitStatus(), 1) << c.script;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.script << " gave: " << err;
    }
}

TEST_F(ScriptFixture, WaitCountsGameTimeSoAFrozenGameHolds) {
    ScriptRunner::Start(world, "t", ScriptRunner::ParseText("timescale 0\nwait 0.1\n"), true);
    // Sixty frames are a full second of real time, ten times the wait, yet no game time passes at
    // scale 0.
    for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);
    EXPECT_FALSE(world.quitRequested());
    // Set from outside, because the script is held at its wait and can't reach another command.
    // The wait then needs about six frames, and ten leave some room.
    world.clock().timeScale = 1.0f;
    for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60);
    EXPECT_TRUE(world.quitRequested());
}

// A FIFO would block the start forever, a folder would run as an empty script and pass,
// /dev/zero would grow until the kernel kills the game: each is refused by name.
TEST(ScriptFile, OnlyARegularFileWithinTheSizeLimitIsRead) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("hollowoak-script-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::vector<std::pair<fs::path, std::string>> refused;
    for (const OddFile& odd : MakeOddFiles(folder))
        refused.emplace_back(odd.path, odd.kind + ", not a regular file");
    refused.emplace_back("/dev/zero", "is a character device, not a regular file");
    // Sparse: one byte over the limit costs no disk.
    { std::ofstream(folder / "huge.txt"); }
    // The limit is 16 MiB, 16777216 bytes, and the file gets 16777217. Both numbers are written
    // out in the expected message, so a new limit must be changed there too.
    fs::resize_file(folder / "huge.txt", ScriptRunner::MAX_BYTES + 1);
    refused.emplace_back(folder / "huge.txt", "16777217 bytes, more than the limit of 16777216");
    refused.emplace_back(folder / "absent.txt", "cannot open");
    for (const auto& [path, message] : refused) {
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_FALSE(ScriptRunner::ReadFile(path.string(), lines, error)) << path;
        // Compares only the start, which leaves room for further detail after the reason.
        EXPECT_TRUE(error.starts_with("cannot read the script: " + path.string() + ": " + message)) << error;
    }
    std::ofstream(folder / "empty.txt").close();
    std::vector<ScriptLine> lines;
    std::string error;
    // An empty regular file is a valid script without lines, so it must succeed where a folder is
    // refused.
    EXPECT_TRUE(ScriptRunner::ReadFile((folder / "empty.txt").string(), lines, error)) << error;
    EXPECT_TRUE(lines.empty());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace ho::test
