// A player's life across two runs of the game itself: play in the forest (find a golden
// acorn, gain experience, move into a hollow, store food there and bring branches for its
// nest), quit with SIGTERM as a desktop session ends it, start again in the same data folder
// and find everything back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "apps/hollowoak-save/SaveTool.h"
#include "content/forest/ForestPlan.h"

extern char** environ;

namespace ho::test {
namespace {

namespace fs = std::filesystem;

// The game headless in `dataDir`, in the summer forest, with a script; its output is read
// line by line.
class GameProcess {
public:
    GameProcess(const fs::path& dataDir, const fs::path& script) {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args{HOLLOWOAK_GAME, "--headless", "--data-dir", dataDir.string(),
                                      "--scene",      "Main",       "--script",   script.string(),
                                      "--seed",       "7",          "--seconds",  "600"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, HOLLOWOAK_GAME, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
    }
    ~GameProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        ::close(out_);
    }
    // Reads output until a line holds `text` (true) or the game ends or a minute passes.
    bool WaitForLine(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            for (size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
                const std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                if (line.find(text) != std::string::npos)
                    return true;
            }
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0)
                continue;
            char chunk[4096];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
        return false;
    }
    void Signal(int signal) const { ::kill(pid_, signal); }
    // The wait status.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

TEST(SaveAcrossRuns, AQuitBySigtermKeepsEverythingTheNextStartFinds) {
    const fs::path dir = fs::temp_directory_path() / ("hollowoak-across-runs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The first golden acorn of the forest, touched by the squirrel dropped onto it.
    const Vector3 corn = ForestPlan::Make(Season::SUMMER).collectibles.at(0).position;
    std::ofstream(dir / "play.txt") << fmt::format("teleport {} {} {}\n", corn.x, corn.y + 0.3f, corn.z)
                                    << "wait 0.5\n"
                                       "expect Managers.playerManager.curGoldCorns == 1\n"
                                       "call Managers.playerManager.ExpGain 250\n"
                                       "call Squirrel/PlayerScript.EnterHouseById 1\n"
                                       "call Managers.playerManager.AddCorn 12\n"
                                       "set Houses/House_1/House.curNest 5\n"
                                       "set Managers.playerManager.curHealth 120\n"
                                       "set Managers.playerManager.curHungry 64\n"
                                       "set Managers.playerManager.curSleep 41\n"
                                       // Nothing ticks from here on: the values stay as set.
                                       "timescale 0\n"
                                       "get Managers.playerManager.totalCornForGame\n"
                                       "realtime 120\n";
    std::ofstream(dir / "check.txt") << "expect Managers.playerManager.level == 3\n"
                                        "expect Managers.playerManager.curExp == 50\n"
                                        "expect Managers.playerManager.totalExp == 265\n"
                                        "expect Managers.playerManager.curGoldCorns == 1\n"
                                        "expect GoldCorns/GoldCorn/GoldCorn.isPiked == true\n"
                                        "expect Managers.playerManager.maxHealth == 120\n"
                                        "expect Managers.playerManager.curHealth == 120\n"
                                        "expect Managers.playerManager.curHungry == 64\n"
                                        "expect Managers.playerManager.curSleep == 41\n"
                                        "expect Managers.playerManager.totalCornForGame == 12\n"
                                        "expect Managers.playerManager.insideHouse == true\n"
                                        "expect Houses/House_1/House.curFood == 12\n"
                                        "expect Houses/House_1/House.curNest == 5\n"
                                        "expect Houses/House_1/House.playerVisited == true\n"
                                        "expect Houses/House_0/House.playerVisited == false\n"
                                        "expect Managers.playerManager.haveData == true\n";
    {
        GameProcess game(dir / "data", dir / "play.txt");
        ASSERT_TRUE(game.WaitForLine("Managers.playerManager.totalCornForGame = 12"));
        game.Signal(SIGTERM);
        const int status = game.Wait();
        ASSERT_TRUE(WIFEXITED(status)) << "SIGTERM takes the quit path";
    }
    GameProcess again(dir / "data", dir / "check.txt");
    const int status = again.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see " << (dir / "data" / "player.log");
    // What the game wrote passes the save tool's check.
    std::ostringstream out, err;
    EXPECT_EQ(SaveTool(out, err).Run(std::vector<std::string>{"verify", (dir / "data").string()}), 0)
        << err.str();
    EXPECT_NE(out.str().find("ManagersData.dat: OK"), std::string::npos) << out.str();
    if (!HasFailure())
        fs::remove_all(dir);
}

}  // namespace
}  // namespace ho::test
