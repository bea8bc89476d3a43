// The game as a process of its own, stopped by a signal while its script still runs.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace ho::test {
namespace {

namespace fs = std::filesystem;

struct SignalFixture : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("hollowoak-signal-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the game headless on `script` with its standard output on a pipe; returns its
    // process id and sets `out` to the pipe's reading end.
    pid_t Start(const fs::path& script, int& out) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<std::string> args = {HOLLOWOAK_GAME,          "--headless", "--data-dir",
                                         (dir / "data").string(), "--script",   script.string()};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        if (posix_spawn(&pid, HOLLOWOAK_GAME, &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        out = pipeEnds[0];
        return pid;
    }
};

// Reads up to the first newline: the game's first output line, printed by the script once it runs.
std::string FirstLine(int fd) {
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

// The script waits an hour of real time; the signal stops the run, which must not pass as a
// finished script, and the log says which signal it was.
TEST_F(SignalFixture, AScriptStoppedByASignalExitsWithTheShellsStatusForIt) {
    struct Case {
        int signal;
        const char* name;
    };
    for (Case c : {Case{SIGTERM, "SIGTERM"}, Case{SIGINT, "SIGINT"}}) {
        const fs::path script = dir / "script.txt";
        std::ofstream(script) << "get Managers.windowManager.levelName\nrealtime 3600\n";
        int out = -1;
        const pid_t pid = Start(script, out);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(FirstLine(out), "Managers.windowManager.levelName = \"Menu\"");
        ASSERT_EQ(::kill(pid, c.signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::close(out);
        ASSERT_TRUE(WIFEXITED(status)) << c.name << " killed the game instead of stopping its run";
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << c.name;
        std::ifstream log(dir / "data" / "player.log");
        const std::string text((std::istreambuf_iterator<char>(log)), {});
        EXPECT_NE(text.find(std::string(c.name) + " stopped the run before the script '" + script.string() +
                            "' finished"),
                  std::string::npos)
            << text;
        fs::remove_all(dir / "data");
    }
}

}  // namespace
}  // namespace ho::test
