/*
 * Picks a scene's tuning files by its name and applies them in order to the current world, reading
 * from one folder shared by the whole process, so a changed folder only affects later calls.
 */
#include "content/scenes/SceneTuning.h"

#include <vector>

#include "content/scenes/PlaySceneLoad.h"
#include "engine/console/Tuning.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/SceneNames.h"

namespace ho {
namespace {

// The built-in path must already end in '/', since only SetFolder adds one.
std::string& Folder() {
    static std::string folder = HOLLOWOAK_TUNING_DIR;
    return folder;
}

// The files a scene takes, in order, without the folder.
std::vector<std::string> FilesFor(const Scene& scene) {
    if (scene.name() == scenes::kPreload)
        return {"managers.json"};
    // Tested before the general play-scene case, which would leave out summer.json.
    if (scene.name() == scenes::kMain)
        return {"forest.json", "summer.json"};
    if (PlaySceneLoad::IsPlayScene(scene))
        return {"forest.json"};
    return {};
}

}  // namespace

bool SceneTuning::Apply(const Scene& scene) {
    bool applied = true;
    for (const std::string& file : FilesFor(scene)) {
        std::vector<std::string> errors = Tuning::ApplyFile(World::Current(), Folder() + file);
        for (const std::string& error : errors)
            Log::Error("Tuning of scene \"{}\": {}", scene.name(), error);
        // A bad forest.json still lets summer.json apply, but the result stays false.
        applied = applied && errors.empty();
    }
    return applied;
}

const std::string& SceneTuning::folder() {
    return Folder();
}

void SceneTuning::SetFolder(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    Folder() = std::move(folder);
}

}  // namespace ho
