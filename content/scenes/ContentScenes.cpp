#include "content/scenes/ContentScenes.h"

#include "content/scenes/MainScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/PlaySceneLoad.h"
#include "content/scenes/PreloadScene.h"
#include "content/scenes/SceneCheck.h"
#include "content/scenes/SceneTuning.h"
#include "content/scenes/WinterScene.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/SceneNames.h"

namespace ho {

void RegisterContentScenes(World& world) {
    // The animals have no business with the triggers of items, places, hollows and water,
    // and their passing would tell those triggers that a body had left them.
    PhysicsWorld& physics = world.GetOrAddSystem<PhysicsWorld>();
    for (int layer : {Layers::ITEMS, Layers::TRIGGERS, Layers::WATER})
        physics.IgnoreLayerCollision(Layers::ANIMALS, layer);
    // The child's volume is there for the squirrel beside it and the water it stands in;
    // passing the hollows' triggers it would take their offers back from the squirrel.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != Layers::DEFAULT && layer != Layers::WATER)
            physics.IgnoreLayerCollision(Layers::FAMILY, layer);
    world.RegisterSceneBuilder(scenes::kPreload, BuildPreloadScene);
    world.RegisterSceneBuilder(scenes::kMenu, BuildMenuScene);
    world.RegisterSceneBuilder(scenes::kMain, BuildMainScene);
    world.RegisterSceneBuilder(scenes::kWinter, BuildWinterScene);
    // Subscribed before any manager, so a scene is checked and tuned (and a play scene has
    // its navigation mesh) before the game binds to its objects.
    world.SubscribeSceneLoaded([](Scene& scene, LoadSceneMode) {
        if (PlaySceneLoad::IsPlayScene(scene)) {
            PlaySceneLoad::Prepare(scene);
        } else {
            SceneCheck::Verify(scene);
            SceneTuning::Apply(scene);
        }
    });
}

}  // namespace ho
