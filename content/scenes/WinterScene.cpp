/*
 * Builds the shared play scene with the season set to winter.
 */
#include "content/scenes/WinterScene.h"

#include "content/scenes/PlayScene.h"

namespace ho {

void BuildWinterScene(Scene& scene) {
    BuildPlayScene(scene, Season::WINTER);
}

}  // namespace ho
