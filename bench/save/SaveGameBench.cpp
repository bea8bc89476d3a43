// One whole save as a pause or an autosave runs it, in the real summer forest (its hollows,
// the skins of the store): the player record built from the live values, encoded,
// its digest, the data.dat/check.dat pair with its backup, and ManagersData.dat, all into a
// data folder of the benchmark's own on the disk the data folder lives on.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/scenes/ContentScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/save/SaveManager.h"
#include "game/ui/WindowManager.h"

namespace ho {
namespace {

namespace fs = std::filesystem;

void RunUntilScene(World& world, const char* name) {
    for (int i = 0; i < 600 && !(Managers::windowManager && Managers::windowManager->levelName == name); ++i)
        world.Frame(0.02);
}

void BM_SaveGameAndManagersData(benchmark::State& state) {
    Log::SetLevel(LogLevel::WARN);
    // Beside the usual data folder, so the writes meet the same file system.
    const fs::path folder =
        fs::temp_directory_path() / ("hollowoak-save-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    std::string error;
    if (!DataFolder::Prepare(folder.string(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World world;
    RegisterContentScenes(world);
    world.LoadSceneAsync("Preload");
    RunUntilScene(world, "Menu");
    world.LoadSceneAsync("Main");
    RunUntilScene(world, "Main");
    PlayerManager* player = Managers::playerManager.get();
    GameObject* managers = GameObject::Find("Managers");
    SaveManager* saves = managers ? managers->GetComponentInChildren<SaveManager>() : nullptr;
    if (!player || !saves || Managers::windowManager->levelName != "Main") {
        state.SkipWithError("the summer forest did not load with its managers");
        return;
    }
    player->ExpGain(1440);
    for (auto _ : state) {
        player->SaveGame();
        saves->SaveData();
    }
    state.counters["hollows"] = static_cast<double>(player->houses.size());
    state.counters["data.dat bytes"] = static_cast<double>(fs::file_size(folder / "data.dat"));
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveGameAndManagersData)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ho
