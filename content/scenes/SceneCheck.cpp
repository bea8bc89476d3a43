/*
 * Compares a built scene with a list of what must be in it and words each gap as a line of text.
 * The scene's name selects the list; Check then tests objects, layers and hollow parts in that
 * order, and Verify logs the result. Lookups for objects and layers go through AnyActive, which
 * also covers the kept-alive objects when the scene is the active one. Nothing in the scene is
 * changed.
 */
#include "content/scenes/SceneCheck.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/scenes/HollowBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/core/SceneNames.h"

namespace ho {
namespace {

// Objects both play scenes must hold: the player and its parts, the camera, the hollows,
// the items' container and the billboards over a hollow's contents.
SceneRequirements PlaySceneRequirements() {
    SceneRequirements r;
    r.objects = {{"Squirrel", "Player"},
                 {"center", ""},
                 {"SlotToPick", ""},
                 {"PlayerBody", ""},
                 {"wings", ""},
                 {"Main Camera", "MainCamera"},
                 {"Houses", ""},
                 {"SlotToDrop", ""},
                 {"WifeBillboard", ""},
                 {"FoodHeapBillboard", ""},
                 {"FoodHeapText", ""},
                 {"ChildProgressBillboard", ""},
                 {"ChildProgressImage", ""},
                 {"ChildProgressImageAnim", ""},
                 {"ChildIconBillboard", ""}};
    // Asks for "House_0" to "House_9" by name, so raising kHollows extends the check along with
    // it.
    for (int i = 0; i < HollowBuilder::kHollows; ++i)
        r.objects.push_back({fmt::format("House_{}", i), ""});
    r.layers = {Layers::GROUND, Layers::ANIMALS, Layers::CROWNS, Layers::TRUNKS};
    r.hollowParts = {"HouseExit", "HouseEnter", "FoodHeap", "Nest", "Wife", "Kid"};
    return r;
}

// The scenes the game's lookups search while `scene` is loaded: the scene itself and,
// when it is the current World's active scene, the objects kept alive across loads.
std::vector<const Scene*> Searched(const Scene& scene) {
    std::vector<const Scene*> searched{&scene};
    // The identity test matters: for a scene that is not the active one, kept-alive objects must
    // not hide a gap. Without a current World only the scene itself is searched.
    if (World* world = World::TryCurrent(); world && &world->activeScene() == &scene)
        searched.push_back(&world->keepAliveScene());
    return searched;
}

// Whether an active object in the searched scenes passes `test`.
template <class Test>
bool AnyActive(const Scene& scene, Test test) {
    bool found = false;
    for (const Scene* s : Searched(scene))
        for (size_t i = 0; i < s->rootCount() && !found; ++i)
            s->root(i)->VisitSubtree(false, [&](const GameObject& o) {
                // Returning false ends the walk at the first match. The root loop tests `found`
                // too, since a visit to a later root would otherwise overwrite a match with false.
                found = test(o);
                return !found;
            });
    return found;
}

bool HasTaggedName(const Scene& scene, const RequiredObject& required) {
    // One matching object is enough: if several share the name, a single one with the right tag
    // meets the requirement.
    return AnyActive(scene, [&](const GameObject& o) {
        return o.name == required.name && (required.tag.empty() || o.tag == required.tag);
    });
}

bool HasNameOnly(const Scene& scene, const std::string& name) {
    return HasTaggedName(scene, {name, ""});
}

bool HasLayer(const Scene& scene, int layer) {
    // Layer and collider must be on the same object; an object on the layer without a collider
    // does not count.
    return AnyActive(scene,
                     [&](const GameObject& o) { return o.layer == layer && o.GetComponent<Collider>(); });
}

}  // namespace

SceneRequirements SceneCheck::RequirementsOf(std::string_view sceneName) {
    if (sceneName == scenes::kPreload) {
        // The managers the registry finds by name when the start scene comes up.
        SceneRequirements r;
        for (const char* manager : {"WindowManager", "PlayerManager", "QuestManager", "SoundManager",
                                    "ChildManager", "SeasonManager", "ItemManager"})
            r.objects.push_back({manager, ""});
        return r;
    }
    if (sceneName == scenes::kMenu) {
        // The main camera (by its tag) shows the menu's glade behind its buttons.
        SceneRequirements r;
        r.objects.push_back({"Main Camera", "MainCamera"});
        return r;
    }
    if (sceneName == scenes::kMain) {
        SceneRequirements r = PlaySceneRequirements();
        // These come on top of the shared play scene list: the summer collectibles, the potential
        // spouses, and the child with the place where it holds things.
        r.objects.insert(
            r.objects.end(),
            {{"GoldCorns", ""}, {"wifes", "AI"}, {"Squirrel_Child", ""}, {"ChildSlotToPick", ""}});
        r.layers.push_back(Layers::SPOUSES);
        return r;
    }
    if (sceneName == scenes::kWinter) {
        SceneRequirements r = PlaySceneRequirements();
        r.objects.insert(r.objects.end(), {{"IceCorns", ""}, {"House_Family_Child", ""}});
        return r;
    }
    // A scene of any other name gets empty requirements, so Check finds nothing missing and Verify
    // returns true.
    return {};
}

std::vector<std::string> SceneCheck::Check(const Scene& scene) {
    return Check(scene, RequirementsOf(scene.name()));
}

std::vector<std::string> SceneCheck::Check(const Scene& scene, const SceneRequirements& requirements) {
    std::vector<std::string> missing;
    for (const RequiredObject& required : requirements.objects) {
        if (HasTaggedName(scene, required))
            continue;
        // Tells apart the two ways a tagged object can fail. If "Squirrel" exists without the tag
        // "Player", the line names the tag; if there is no active object of that name, it reports
        // the object itself as lacking.
        if (!required.tag.empty() && HasNameOnly(scene, required.name))
            missing.push_back(fmt::format("Scene \"{}\": the object \"{}\" lacks the tag \"{}\"",
                                          scene.name(), required.name, required.tag));
        else
            missing.push_back(
                fmt::format("Scene \"{}\" lacks the object \"{}\"", scene.name(), required.name));
    }
    for (int layer : requirements.layers)
        if (!HasLayer(scene, layer))
            missing.push_back(fmt::format("Scene \"{}\" has no collider on layer {}", scene.name(), layer));
    // Without hollow parts to look for, the search for "Houses" is skipped. When "Houses" is not
    // found this step adds no line, as the object list of a play scene already reports it. Every
    // child is tested, not just the ten named ones, and each absent part gives a line of its own.
    if (const GameObject* houses = requirements.hollowParts.empty() ? nullptr : scene.FindRoot("Houses"))
        for (size_t i = 0; i < houses->childCount(); ++i)
            for (const std::string& part : requirements.hollowParts)
                if (!houses->child(i)->FindChild(part))
                    missing.push_back(fmt::format("Scene \"{}\": the hollow \"{}\" lacks its \"{}\"",
                                                  scene.name(), houses->child(i)->name, part));
    return missing;
}

bool SceneCheck::Verify(const Scene& scene) {
    std::vector<std::string> missing = Check(scene);
    for (const std::string& line : missing)
        Log::Error("{}", line);
    // All the gaps are logged before the result is returned, so one load shows the whole list.
    return missing.empty();
}

}  // namespace ho
