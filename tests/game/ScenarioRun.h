#pragma once
// The game as a player starts it, headless, in a play scene, driven by a console script:
// the script's status is the run's. Each run has a folder of its own for the script and the
// data folder, removed afterwards.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "apps/hollowoak/Game.h"
#include "tests/game/TempFolder.h"

namespace ho::test {

class ScenarioRun {
public:
    explicit ScenarioRun(const std::string& name) : folder_(name) {}

    std::string scene = "Main";  // empty: start as a player does, on the title screen
    // Safety nets: a script still running when either runs out fails the run. Game time
    // stands still while a window holds the game paused; frames always pass.
    double seconds = 60.0;
    std::optional<uint64_t> frames;
    std::optional<uint32_t> seed;

    // The run's data folder, kept from one Play to the next.
    std::filesystem::path dataDir() const { return folder_ / "data"; }

    int Play(const std::string& script) const {
        std::filesystem::path file = folder_ / "script.txt";
        std::ofstream(file) << script;
        Options o;
        o.headless = true;
        o.dataDir = dataDir().string();
        if (!scene.empty())
            o.scene = scene;
        o.script = file.string();
        o.seconds = seconds;
        o.frames = frames;
        o.seed = seed;
        return RunGame(o);
    }

private:
    TempFolder folder_;
};

}  // namespace ho::test
