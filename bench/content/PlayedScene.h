#pragma once
// A play scene as the game reaches it: "Preload" (the managers), "Menu", then the scene,
// so the managers are bound to the squirrel and the HUD is open, as in a real frame.
#include <string>

#include "content/scenes/ContentScenes.h"
#include "engine/core/World.h"

namespace ho::bench {

// Frames of `frame` seconds until `scene` is the active scene; false if it never is.
inline bool BootIntoPlay(World& world, const std::string& scene, double frame) {
    RegisterContentScenes(world);
    world.LoadSceneAsync("Preload");  // which leads to "Menu" by itself
    for (int i = 0; i < 1000 && world.activeScene().name() != "Menu"; ++i)
        world.Frame(frame);
    world.LoadSceneAsync(scene);
    for (int i = 0; i < 1000 && world.activeScene().name() != scene; ++i)
        world.Frame(frame);
    return world.activeScene().name() == scene;
}

}  // namespace ho::bench
