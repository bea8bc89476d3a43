#include "content/scenes/SceneComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/world/House.h"

namespace ho {
namespace {

template <class T>
T* Ensure(GameObject* object) {
    T* component = object->GetComponent<T>();
    return component ? component : object->AddComponent<T>();
}

}  // namespace

void AttachSceneComponents(Scene& scene) {
    if (GameObject* squirrel = scene.FindRoot("Squirrel")) {
        Ensure<PlayerMove>(squirrel);
        Ensure<PlayerScript>(squirrel);
        // Where the squirrel is laid out is where it starts without a hollow.
        if (Managers::playerManager)
            Managers::playerManager->playerStartPos = squirrel->transform().position();
    }
    // A hollow's id is its place below "Houses": saved hollows are matched by position.
    if (GameObject* houses = scene.FindRoot("Houses"))
        for (size_t i = 0; i < houses->childCount(); ++i)
            Ensure<House>(houses->child(i))->houseId = static_cast<int>(i);
}

}  // namespace ho
