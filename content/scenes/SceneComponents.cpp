/*
 * Gives the objects of a built scene their game components, finding them by name and wiring the
 * references between them. AttachSceneComponents goes through the scene root by root and passes
 * over those that are not there, which lets one function serve both seasons. Ensure reuses a
 * component that already exists, so the fields set here are written to that one instead of to a
 * duplicate. Items and animals get theirs from catalogue files, whose errors are logged without
 * stopping the rest.
 */
#include "content/scenes/SceneComponents.h"

#include "content/forest/ForestMap.h"
#include "content/scenes/SceneTuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/animals/AnimalCatalog.h"
#include "game/cameras/CameraAnchor.h"
#include "game/cameras/CameraMouseLook.h"
#include "game/cameras/LerpCamera.h"
#include "game/cameras/OrbitCamera.h"
#include "game/core/Managers.h"
#include "game/core/SceneNames.h"
#include "game/family/ChildNeedsScript.h"
#include "game/family/ChildScript.h"
#include "game/family/FamilyHideScript.h"
#include "game/family/HouseWife.h"
#include "game/family/HouseWinterFamily.h"
#include "game/family/OutsideWife.h"
#include "game/player/PlayAreaGuard.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/player/ReachHighlight.h"
#include "game/player/RotationCorrector.h"
#include "game/seasons/SnowflakesScript.h"
#include "game/services/GPGSIds.h"
#include "game/world/ExploreRegion.h"
#include "game/world/GoldCorn.h"
#include "game/world/House.h"
#include "game/world/HouseExitScript.h"
#include "game/world/HouseIndside.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemCatalog.h"
#include "game/world/NestScript.h"
#include "game/world/PlayArea.h"
#include "game/world/SnowHeapScript.h"
#include "game/world/WaterScript.h"

namespace ho {
namespace {

// Returns the object's T, adding one only when there is none. The object is used unchecked, so
// callers test for null first.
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
            // The layer is compared first, so the renderer is looked up only on crowns. A crown
            // without a renderer or material leaves `material` empty and the walk goes on; the
            // first material found ends it.
            if (const auto* renderer = o.layer == Layers::CROWNS ? o.GetComponent<MeshRenderer>() : nullptr)
                material = renderer->sharedMaterial();
            return !material;
        });
    // Empty when there is no "Trees" root or no active crown with a material.
    return material;
}

// The explorer achievement of each named place, by the place's region name.
const char* RegionAchievement(std::string_view place) {
    static const std::pair<std::string_view, const char*> regions[] = {
        {"Amanita Valley", GPGSIds::achievement_explorer_amanita_valley},
        {"Dead Actor", GPGSIds::achievement_explorer_dead_actor},
        {"Dead Giant", GPGSIds::achievement_explorer_dead_giant},
        {"Little Hill", GPGSIds::achievement_explorer_little_hill},
        {"Mushroom Hollow", GPGSIds::achievement_explorer_mushroom_hollow},
        {"Road to Heaven", GPGSIds::achievement_explorer_road_to_heaven},
        {"Snake Lair", GPGSIds::achievement_explorer_snake_lair},
        {"Swamp", GPGSIds::achievement_explorer_swamp},
        {"Twins Hill", GPGSIds::achievement_explorer_twins_hill},
        {"Water", GPGSIds::achievement_explorer_water},
        {"Wolf Cliff", GPGSIds::achievement_explorer_wolf_cliff},
        {"Wolf Path", GPGSIds::achievement_explorer_wolf_path},
    };
    // The name must match exactly, including case and spaces. For an unknown place the result is
    // null, which AttachFindsAndPlaces logs, leaving that region without an ExploreRegion.
    for (const auto& [name, id] : regions)
        if (name == place)
            return id;
    return nullptr;
}

// Every object named `name` below `parent`, in hierarchy order.
template <class Visit>
void ForEachNamed(GameObject& parent, std::string_view name, const Visit& visit) {
    // Children are reached by index while `visit` runs, so it may add components but must not
    // remove or reorder objects, or some would be skipped. `parent` itself is not tested, and the
    // search goes on below a match as well.
    for (size_t i = 0; i < parent.childCount(); ++i) {
        GameObject& child = *parent.child(i);
        if (child.name == name)
            visit(child);
        ForEachNamed(child, name, visit);
    }
}

// The collectibles, the snow heaps over what is buried, the water and the named places.
void AttachFindsAndPlaces(Scene& scene) {
    if (GameObject* corns = scene.FindRoot("GoldCorns"))
        ForEachNamed(*corns, "GoldCorn", [](GameObject& o) { Ensure<GoldCorn>(&o); });
    if (GameObject* corns = scene.FindRoot("IceCorns"))
        ForEachNamed(*corns, "IceCorn", [corns](GameObject& o) {
            // One lying beside its snow heap under a parent of their own is buried.
            Ensure<IceCornScript>(&o)->isBurried = o.parent() != corns;
        });
    // Heaps lie one level down, inside the "Buried" parents made by PickupBuilder, and the
    // recursive search reaches them there.
    for (const char* root : {"SlotToDrop", "IceCorns"})
        if (GameObject* buried = scene.FindRoot(root))
            ForEachNamed(*buried, "SnowHeap", [](GameObject& o) { Ensure<SnowHeapScript>(&o); });
    // Here every direct child counts as water, whatever its name.
    if (GameObject* water = scene.FindRoot("Water Areas"))
        for (size_t i = 0; i < water->childCount(); ++i)
            Ensure<WaterScript>(water->child(i));
    if (GameObject* regions = scene.FindRoot("Regions"))
        for (size_t i = 0; i < regions->childCount(); ++i) {
            GameObject* region = regions->child(i);
            if (const char* id = RegionAchievement(region->name))
                Ensure<ExploreRegion>(region)->achieveId = id;
            else
                Log::Error("Scene \"{}\": the region \"{}\" has no explorer achievement", scene.name(),
                           region->name);
        }
}

// The potential spouses on their branches, the summer's child with its seat on the
// squirrel's back, and the spouse and child figures of every hollow.
void AttachFamily(Scene& scene) {
    if (GameObject* wifes = scene.FindRoot("wifes"))
        ForEachNamed(*wifes, "Wife", [](GameObject& o) { Ensure<OutsideWife>(&o); });
    if (GameObject* child = scene.FindRoot("Squirrel_Child")) {
        // The seat is given as a path below the squirrel. Without a squirrel backPosObj is set to
        // null.
        GameObject* squirrel = scene.FindRoot("Squirrel");
        Ensure<ChildScript>(child)->backPosObj =
            squirrel ? squirrel->FindChild("PlayerBody/ChildSeat") : nullptr;
        Ensure<ChildNeedsScript>(child);
    }
    // Only the hollows' figures are left to do, so a scene without "Houses" can return here; the
    // spouses and the child above are already attached.
    GameObject* houses = scene.FindRoot("Houses");
    if (!houses)
        return;
    // The season is read from the scene's name, so a winter scene under another name would get the
    // summer components.
    const bool winter = scene.name() == scenes::kWinter;
    for (size_t i = 0; i < houses->childCount(); ++i)
        for (const char* figure : {"Wife", "Kid"})
            if (GameObject* o = houses->child(i)->FindChild(figure)) {
                // A figure gets one of these two, never both from here. HouseWife then comes on
                // top for the spouse in either season, so a winter "Wife" ends with
                // HouseWinterFamily and HouseWife, and a winter "Kid" with HouseWinterFamily
                // alone.
                if (winter)
                    Ensure<HouseWinterFamily>(o);
                else
                    Ensure<FamilyHideScript>(o);
                if (o->name == "Wife")
                    Ensure<HouseWife>(o);
            }
}

}  // namespace

// Expects the objects to exist already, as in BuildPlayScene, where this is the last call. A root
// created afterwards would get no components from here.
void AttachSceneComponents(Scene& scene) {
    if (GameObject* edge = scene.FindRoot("PlayArea")) {
        auto* area = Ensure<PlayArea>(edge);
        // The area leaves the same margin on all sides of the map: with a map size of 100 and a
        // margin of 10 it would run from 10 to 90.
        area->areaMin = Vector2{forest::kPlayMargin};
        area->areaMax = Vector2{forest::kMapSize - forest::kPlayMargin};
        // Without a terrain `ground` is left as it was; a terrain without a height field sets it
        // to null.
        if (GameObject* terrain = scene.FindRoot("Terrain"))
            area->ground = terrain->GetComponent<HeightFieldCollider>();
    }
    // The start position recorded at the end of this block is wherever the squirrel stands at that
    // moment, so this has to run before anything moves it. The manager is tested because a scene
    // can be attached while there is none.
    if (GameObject* squirrel = scene.FindRoot("Squirrel")) {
        Ensure<PlayerMove>(squirrel);
        Ensure<RotationCorrector>(squirrel);
        Ensure<PlayerScript>(squirrel);
        Ensure<PlayAreaGuard>(squirrel);
        Ensure<ReachHighlight>(squirrel);
        // The anchor is a child of the squirrel, and the orbit camera below is aimed at the same
        // object, so both lookups must use the same name.
        if (GameObject* anchor = squirrel->FindChild("CameraTarget")) {
            Ensure<CameraAnchor>(anchor);
            Ensure<CameraMouseLook>(anchor);
        }
        // Where the squirrel is laid out is where it starts without a hollow.
        if (Managers::playerManager)
            Managers::playerManager->playerStartPos = squirrel->transform().position();
    }
    if (GameObject* camera = scene.FindRoot("Main Camera")) {
        auto* orbit = Ensure<OrbitCamera>(camera);
        GameObject* squirrel = scene.FindRoot("Squirrel");
        // A missing squirrel or anchor leaves the target unchanged, while the crown material is
        // still set.
        if (GameObject* anchor = squirrel ? squirrel->FindChild("CameraTarget") : nullptr)
            orbit->target = &anchor->transform();
        orbit->treeMaterial = CrownMaterial(scene);
    }
    if (GameObject* flight = scene.FindRoot("Flight Camera"))
        Ensure<LerpCamera>(flight);
    // A hollow's id is its place below "Houses": saved hollows are matched by position.
    if (GameObject* houses = scene.FindRoot("Houses"))
        for (size_t i = 0; i < houses->childCount(); ++i) {
            GameObject* hollow = houses->child(i);
            // The id follows the order of the children and not the number in the name: the fourth
            // child gets 3. Inserting or reordering hollows would therefore tie saved data to the
            // wrong ones.
            Ensure<House>(hollow)->houseId = static_cast<int>(i);
            // Each of these three parts is optional here: one that is absent is skipped without a
            // message, and the hollow keeps its House.
            if (GameObject* exit = hollow->FindChild("ExitTrigger"))
                Ensure<HouseExitScript>(exit);
            if (GameObject* nest = hollow->FindChild("NestTrigger"))
                Ensure<NestScript>(nest);
            if (GameObject* room = hollow->FindChild("Room"))
                Ensure<HouseIndside>(room);
        }
    // BuildPlayScene makes this object only outside summer, so the summer scene passes over the
    // block.
    if (GameObject* snowfall = scene.FindRoot("Snowfall")) {
        auto* snow = Ensure<SnowflakesScript>(snowfall);
        snow->snowflakesParticle = snowfall->GetComponent<ParticleSystem>();
        if (GameObject* squirrel = scene.FindRoot("Squirrel"))
            snow->target = &squirrel->transform();
    }
    // The file name is appended without a separator, so the folder has to end with one. Each error
    // is logged with the scene's name and the attaching goes on.
    if (GameObject* items = scene.FindRoot("SlotToDrop"))
        for (const std::string& error : ItemCatalog::AttachFile(*items, SceneTuning::folder() + "items.json"))
            Log::Error("Items of scene \"{}\": {}", scene.name(), error);
    AttachFindsAndPlaces(scene);
    // Works like the items above, with the animals' own file applied to everything the "Animals"
    // root holds.
    if (GameObject* animals = scene.FindRoot("Animals"))
        for (const std::string& error :
             AnimalCatalog::ApplyFile(*animals, SceneTuning::folder() + "animals.json"))
            Log::Error("Animals of scene \"{}\": {}", scene.name(), error);
    AttachFamily(scene);
}

}  // namespace ho
