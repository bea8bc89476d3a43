#pragma once
// The game's own scenes in a World of the test's, booted as the game boots them: the
// start scene, the menu, then a play scene, stepped on a fixed clock of 0.02 s.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/ContentScenes.h"
#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/ui/WindowManager.h"

namespace ho::test {

inline void RunUntilScene(World& world, const std::string& name) {
    for (int i = 0; i < 600 && !(Managers::windowManager && Managers::windowManager->levelName == name); ++i)
        world.Frame(0.02);
    ASSERT_EQ(Managers::windowManager->levelName, name);
}

inline void BootInto(World& world, const std::string& scene) {
    RegisterContentScenes(world);
    world.LoadSceneAsync("Preload");
    RunUntilScene(world, "Menu");
    world.LoadSceneAsync(scene);
    RunUntilScene(world, scene);
}

}  // namespace ho::test
