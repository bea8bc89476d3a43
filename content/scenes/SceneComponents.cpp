/*
 * Gives the objects of a laid-out scene their game components by looking up root objects by name
 * and then their named children. A missing object only skips its own block, so a scene may hold
 * just some of them. Positions and child order are read from the layout, so this must run after
 * the scene's objects are built and placed.
 */
#include "content/scenes/SceneComponents.h"

#include "content/scenes/SceneTuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "game/cameras/LerpCamera.h"
#include "game/cameras/OrbitCamera.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/player/RotationCorrector.h"
#include "game/world/House.h"
#include "game/world/HouseExitScript.h"
#include "game/world/HouseIndside.h"
#include "game/world/ItemCatalog.h"
#include "game/world/NestScript.h"

namespace ho {
namespace {

// Reuses a component the object already has, so one attached earlier keeps its values and is not
// doubled.
template <class T>
T* Ensure(GameObject* object) {
    T* component = object->GetComponent<T>();
    return component ? component : object->AddComponent<T>();
}

// The one material every tree crown is drawn with, which the camera restores after fading.
MaterialRef CrownMaterial(const Scene& scene) {
    MaterialRef material;
    if (GameObject* trees = scene.FindRoot("Trees"))
        trees->VisitSubtree(false, [&](const GameObject& o) {
            // A crown without a renderer or without a material leaves the result empty, and the
            // callback goes on returning true.
            if (const auto* renderer = o.layer == Layers::CROWNS ? o.GetComponent<MeshRenderer>() : nullptr)
                material = renderer->sharedMaterial();
            return !material;
        });
    // Still empty when there is no "Trees" root or no crown with a material.
    return material;
}

}  // namespace

void AttachSceneComponents(Scene& scene) {
    if (GameObject* squirrel = scene.FindRoot("Squirrel")) {
        Ensure<PlayerMove>(squirrel);
        Ensure<RotationCorrector>(squirrel);
        Ensure<PlayerScript>(squirrel);
        // Where the squirrel is laid out is where it starts without a hollow.
        if (Managers::playerManager)
            Managers::playerManager->playerStartPos = squirrel->transform().position();
    }
    if (GameObject* camera = scene.FindRoot("Main Camera")) {
        auto* orbit = Ensure<OrbitCamera>(camera);
        GameObject* squirrel = scene.FindRoot("Squirrel");
        // With no squirrel or no "CameraTarget" below it, the target stays as it was.
        if (GameObject* anchor = squirrel ? squirrel->FindChild("CameraTarget") : nullptr)
            orbit->target = &anchor->transform();
        orbit->treeMaterial = CrownMaterial(scene);
    }
    if (GameObject* flight = scene.FindRoot("Flight Camera"))
        Ensure<LerpCamera>(flight);
    // A hollow's id is its place below "Houses": saved hollows are matched by position.
    if (GameObject* houses = scene.FindRoot("Houses"))
        for (size_t i = 0; i < houses->childCount(); ++i) {
            // The third child gets id 2, for instance; inserting or reordering children shifts the
            // ids after it and mismatches saved hollows.
            GameObject* hollow = houses->child(i);
            Ensure<House>(hollow)->houseId = static_cast<int>(i);
            if (GameObject* exit = hollow->FindChild("ExitTrigger"))
                Ensure<HouseExitScript>(exit);
            if (GameObject* nest = hollow->FindChild("NestTrigger"))
                Ensure<NestScript>(nest);
            if (GameObject* room = hollow->FindChild("Room"))
                Ensure<HouseIndside>(room);
        }
    // The folder ends with '/', so the file name can be appended directly. Errors are logged one
    // by one and do not stop the load.
    if (GameObject* items = scene.FindRoot("SlotToDrop"))
        for (const std::string& error :
             ItemCatalog::AttachFile(*items, SceneTuning::folder() + "items.json"))
            Log::Error("Items of scene \"{}\": {}", scene.name(), error);
}

}  // namespace ho
