#include "content/scenes/SceneComponents.h"

namespace ho {

void AttachSceneComponents(Scene&) {
    // Nothing of the game is attached yet.
}

}  // namespace ho
