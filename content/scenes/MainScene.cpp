/*
 * Builds the shared play scene with the summer season chosen.
 */
#include "content/scenes/MainScene.h"

#include "content/scenes/PlayScene.h"

namespace ho {

void BuildMainScene(Scene& scene) {
    BuildPlayScene(scene, Season::SUMMER);
}

}  // namespace ho
