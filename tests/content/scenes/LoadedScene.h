#pragma once
// A scene loaded the way the game loads it (registered builders, the scene-loaded
// handlers, one frame), held by its own World. Building a play scene takes a while, so
// tests share the last one loaded; asking for another scene replaces it.
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace ho::test {

class LoadedScene {
public:
    // The World that has `sceneName` loaded and is the current World.
    static World& Get(const std::string& sceneName);
    // A World of its own, for tests that change it or compare two builds.
    static std::unique_ptr<World> Fresh(const std::string& sceneName);
    static void Release();
};

}  // namespace ho::test
