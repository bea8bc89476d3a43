#pragma once
// The game as a player starts it, headless, in a play scene, driven by a console script:
// the script's status is the run's. Each run has a folder of its own for the script and the
// data folder, removed afterwards.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "apps/hollowoak/Game.h"

namespace ho::test {

class ScenarioRun {
public:
    explicit ScenarioRun(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("hollowoak-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~ScenarioRun() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    std::string scene = "Main";
    // A safety net: a script still running when it runs out fails the run.
    double seconds = 60.0;
    std::optional<uint32_t> seed;

    int Play(const std::string& script) const {
        std::filesystem::path file = dir_ / "script.txt";
        std::ofstream(file) << script;
        Options o;
        o.headless = true;
        o.dataDir = (dir_ / "data").string();
        o.scene = scene;
        o.script = file.string();
        o.seconds = seconds;
        o.seed = seed;
        return RunGame(o);
    }

private:
    std::filesystem::path dir_;
};

}  // namespace ho::test
