#include "apps/hollowoak/Game.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "content/scenes/ContentScenes.h"
#include "content/scenes/SceneTuning.h"
#include "engine/audio/AudioSystem.h"
#include "engine/console/Console.h"
#include "engine/console/ScriptRunner.h"
#include "engine/console/StateDump.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowDriver.h"
#include "engine/serial/AtomicFile.h"
#include "engine/serial/RegularFile.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ConsoleOverlay.h"
#include "game/core/Managers.h"
#include "game/core/SceneNames.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/GamesService.h"
#include "game/services/LocalAdsService.h"
#include "game/services/LocalAnalyticsService.h"
#include "game/services/LocalGamesService.h"
#include "game/ui/DesktopSettings.h"

namespace ho {
namespace {

// An installed game reads its tuning from the data installed beside it (bin/../share);
// a build run from its tree keeps the sources' content/tuning/.
void UseInstalledTuning() {
    char* base = SDL_GetBasePath();
    if (!base)
        return;
    std::filesystem::path installed = std::filesystem::path(base) / ".." / "share" / "hollowoak" / "tuning";
    SDL_free(base);
    std::error_code error;
    if (std::filesystem::is_directory(installed, error))
        SceneTuning::SetFolder(installed.lexically_normal().string());
    Log::Debug("Tuning files from {}", SceneTuning::folder());
}

LocalAdsMode AdsModeFor(const std::string& option) {
    if (option == "none")
        return LocalAdsMode::NO_VIDEO;
    if (option == "fail")
        return LocalAdsMode::FAIL;
    if (option == "unsupported")
        return LocalAdsMode::UNSUPPORTED;
    return LocalAdsMode::READY;
}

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

// The script's first line runs in the frame after its scene has loaded, once every
// scene-loaded handler has run and the scene's objects have started, as after `load`.
Routine StartScriptNextFrame(World& world, std::string source, std::vector<ScriptLine> lines) {
    co_await NextFrame();
    ScriptRunner::Start(world, std::move(source), std::move(lines), true);
}

// Starts the script once the boot has passed the start scene (or, with --scene, once
// that scene is up), and loads the --scene scene once the menu is reached. A season's
// scene entered that way is played in its season, without the loading window's pause.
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
            // Asked for the menu itself, the boot's own load of it is the one.
            if (scene.name() == scenes::kMenu && **pendingScene != scenes::kMenu) {
                if (Managers::seasonManager)
                    Managers::seasonManager->MatchSeasonToScene(**pendingScene);
                world.LoadSceneAsync(**pendingScene);
                return;
            }
            if (scene.name() != **pendingScene)
                return;
            pendingScene->reset();
        }
        if (*pendingScript) {
            world.scheduler().Start(StartScriptNextFrame(world, source, std::move(**pendingScript)));
            pendingScript->reset();
        }
    });
}

// One run of the World on `driver`: everything but the systems that need a window, which
// `addSystems` brings before the first scene is built.
int Play(const Options& options, const std::string& dataFolder, std::vector<ScriptLine> script,
         FrameDriver& driver, const std::function<void(World&)>& addSystems) {
    auto started = std::chrono::steady_clock::now();
    World world;
    if (options.seed)
        world.random().InitState(*options.seed);
    // Input first: each frame's Input phase reads it before the canvas dispatches pointers.
    world.AddSystem<InputSystem>();
    if (addSystems)
        addSystems(world);
    SystemLanguage::SetOverride(options.language);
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
    Log::Info("Hollow Oak starting (data folder {}, language {})", dataFolder, SystemLanguage::Get());
    GamesService::Install(std::make_shared<LocalGamesService>(
        LocalGamesServiceDefinition{.file = dataFolder + "games-service.json", .offline = options.offline}));
    AdsService::Install(
        std::make_shared<LocalAdsService>(LocalAdsServiceDefinition{.mode = AdsModeFor(options.ads)}));
    AnalyticsService::Install(std::make_shared<LocalAnalyticsService>(dataFolder + "analytics.jsonl"));
    world.LoadSceneAsync(scenes::kPreload);

    RunLimits limits{options.frames, options.seconds};
    int status = driver.Run(world, limits);
    world.UnsubscribeSceneLoaded(menuSubscription);
    const int signal = FrameDriver::stopSignal();
    if (signal != 0)
        Log::Info("Stopping on {}", Application::SignalName(signal));
    // A script ends the run itself, passing or failing; one cut short by the run's limit or
    // by a signal has not checked what it was written to check, which is no success.
    if (options.script && !world.quitRequested()) {
        if (signal != 0) {
            fmt::print(stderr, "{}: {} stopped the run before the script finished\n", *options.script,
                       Application::SignalName(signal));
            Log::Error("{} stopped the run before the script '{}' finished", Application::SignalName(signal),
                       *options.script);
            status = 128 + signal;  // what a shell reports for a process the signal ended
        } else if (status == 0) {
            fmt::print(stderr, "{}: the run ended at its limit before the script finished\n",
                       *options.script);
            Log::Error("The run ended at its limit before the script '{}' finished", *options.script);
            status = 1;
        }
    }

    PlayerPrefs::Save();
    GamesService::Uninstall();
    AdsService::Uninstall();
    AnalyticsService::Uninstall();
    if (options.dumpState && !WriteStateDump(world, *options.dumpState) && status == 0)
        status = 1;
    return status;
}

// The window as the player left it in the settings (full screen, vsync, frame cap), unless
// the command line says otherwise.
WindowDefinition WindowFor(const Options& options) {
    const DesktopSettings desktop = DesktopSettings::Load();
    WindowDefinition d;
    if (options.size)
        d.size = {options.size->first, options.size->second};
    d.fullscreen = options.fullscreen.value_or(desktop.fullScreen);
    d.vsync = desktop.vSync;
    d.maxFramesPerSecond = desktop.frameCap;
    d.screenshotPath = options.screenshot.value_or("");
    return d;
}

int PlayInWindow(const Options& options, const std::string& dataFolder, std::vector<ScriptLine> script) {
    int status = 0;
    {
        // Declared before the World that Play makes, so the World (its input and sound
        // devices) goes first and the window and GL context after it.
        WindowDriver driver(WindowFor(options));
        if (std::string error = driver.Open(); !error.empty()) {
            fmt::print(stderr, "hollowoak: cannot open the game window: {} (--headless runs without one)\n",
                       error);
            status = 2;
        } else {
            int listener = 0;
            Console::RegisterCommand("screenshot", "screenshot FILE.png",
                                     [&driver](World&, const std::vector<std::string>& args) {
                                         if (args.size() != 1)
                                             return CommandResult::Error("usage: screenshot FILE.png");
                                         driver.RequestScreenshot(args[0]);
                                         return CommandResult::Ok();
                                     });
            status = Play(options, dataFolder, std::move(script), driver, [&](World& world) {
                InputSystem& input = *world.GetSystem<InputSystem>();
                input.SetWindowPixels(driver.drawableSize());
                listener =
                    driver.AddEventListener([&input](const SDL_Event& event) { input.ProcessEvent(event); });
                world.AddSystem<CanvasSystem>(world).SetScreenSize(driver.drawableSize(), driver.dpiScale());
                RenderSystem::Of(world);
                world.AddSystem<AudioSystem>(world);
                // The in-game console (the backquote key), kept across every scene.
                GameObject* console = GameObject::Create("Console");
                console->AddComponent<ConsoleOverlay>();
                GameObject::DontDestroyOnLoad(console);
            });
            driver.RemoveEventListener(listener);
        }
    }
    SDL_Quit();
    return status;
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
    if (Result<void> log = Log::OpenFile(*dataFolder + "player.log"); !log)
        fmt::print(stderr, "hollowoak: cannot write the log ({}); logging to stderr only\n",
                   log.Failure().message);
    UseInstalledTuning();

    // A target that is a FIFO or a device would be refused at the end of the run; said now,
    // before the run is spent.
    for (const std::optional<std::string>& target : {options.dumpState, options.screenshot}) {
        if (!target)
            continue;
        if (Result<std::filesystem::path> replaceable = ReplaceableTarget(*target); !replaceable) {
            fmt::print(stderr, "hollowoak: {}\n", replaceable.Failure().message);
            return 2;
        }
    }

    // Read before the window opens: it opens as the player's settings say.
    PlayerPrefs::Open(*dataFolder + "prefs.json");

    std::vector<ScriptLine> script;
    if (options.script && !ScriptRunner::ReadFile(*options.script, script, error)) {
        fmt::print(stderr, "hollowoak: {}\n", error);
        return 2;
    }

    int status = 0;
    if (options.headless) {
        Console::RegisterCommand(
            "screenshot", "screenshot FILE.png", [](World&, const std::vector<std::string>&) {
                return CommandResult::Error("screenshot: a headless run draws nothing (run it in a window)");
            });
        HeadlessDriver driver;
        status = Play(options, *dataFolder, std::move(script), driver, {});
    } else {
        status = PlayInWindow(options, *dataFolder, std::move(script));
    }
    Log::Info("Hollow Oak stopped (status {})", status);
    Log::CloseFile();
    return status;
}

}  // namespace ho
