#include "apps/hollowoak/Game.h"

#include <fmt/format.h>

#include <chrono>

#include "content/scenes/ContentScenes.h"
#include "content/scenes/SceneNames.h"
#include "engine/console/ScriptRunner.h"
#include "engine/console/StateDump.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/serial/AtomicFile.h"

namespace ho {
namespace {

bool WriteStateDump(World& world, const std::string& path) {
    std::string text = StateDump::World(world).dump(2) + "\n";
    auto written =
        WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!written) {
        Log::Error("Could not write the state dump '{}': {}", path, written.Failure().message);
        return false;
    }
    return true;
}

// Starts the script once the boot has passed the start scene (or, with --scene, once
// that scene is up), and loads the --scene scene once the menu is reached.
void ArrangeSceneFlow(World& world, const Options& options, std::vector<ScriptLine> script) {
    auto pendingScene = std::make_shared<std::optional<std::string>>(options.scene);
    auto pendingScript = std::make_shared<std::optional<std::vector<ScriptLine>>>();
    if (options.script)
        *pendingScript = std::move(script);
    std::string source = options.script.value_or("");
    world.SubscribeSceneLoaded([&world, pendingScene, pendingScript, source](Scene& scene, LoadSceneMode) {
        if (scene.name() == scenes::kPreload)
            return;
        if (*pendingScene) {
            if (scene.name() == scenes::kMenu) {
                world.LoadSceneAsync(**pendingScene);
                return;
            }
            if (scene.name() != **pendingScene)
                return;
            pendingScene->reset();
        }
        if (*pendingScript) {
            ScriptRunner::Start(world, source, std::move(**pendingScript), true);
            pendingScript->reset();
        }
    });
}

}  // namespace

int RunGame(const Options& options) {
    if (options.logLevel) {
        LogLevel level;
        Log::ParseLevel(*options.logLevel, level);
        Log::SetLevel(level);
    }
    std::string error;
    auto dataFolder = DataFolder::Prepare(options.dataDir, error);
    if (!dataFolder) {
        fmt::print(stderr, "hollowoak: {}\n", error);
        return 2;
    }
    if (!Log::OpenFile(*dataFolder + "player.log"))
        fmt::print(stderr, "hollowoak: cannot write the log '{}player.log'; logging to stderr only\n",
                   *dataFolder);

    std::vector<ScriptLine> script;
    if (options.script && !ScriptRunner::ReadFile(*options.script, script, error)) {
        fmt::print(stderr, "hollowoak: {}\n", error);
        return 2;
    }

    if (!options.headless) {
        fmt::print(stderr, "hollowoak: this build has no window yet; run with --headless\n");
        return 2;
    }

    auto started = std::chrono::steady_clock::now();
    World world;
    if (options.seed)
        world.random().InitState(*options.seed);
    SystemLanguage::SetOverride(options.language);
    PlayerPrefs::Open(*dataFolder + "prefs.json");
    Application::InstallQuitSignals();
    RegisterContentScenes(world);
    if (options.scene && !world.HasSceneBuilder(*options.scene)) {
        fmt::print(stderr, "hollowoak: no scene named '{}'\n", *options.scene);
        return 2;
    }
    ArrangeSceneFlow(world, options, std::move(script));
    int menuSubscription = world.SubscribeSceneLoaded([started](Scene& scene, LoadSceneMode) {
        if (scene.name() == scenes::kMenu) {
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            Log::Info("Reached the main menu in {:.1f} ms", ms);
        }
    });
    Log::Info("Hollow Oak starting (data folder {}, language {})", *dataFolder, SystemLanguage::Get());
    world.LoadSceneAsync(scenes::kPreload);

    HeadlessDriver driver;
    RunLimits limits{options.frames, options.seconds};
    int status = driver.Run(world, limits);
    world.UnsubscribeSceneLoaded(menuSubscription);

    PlayerPrefs::Save();
    if (options.dumpState && !WriteStateDump(world, *options.dumpState) && status == 0)
        status = 1;
    Log::Info("Hollow Oak stopped (status {})", status);
    Log::CloseFile();
    return status;
}

}  // namespace ho
