/*
 * Carries the winter scene's flags between the save record and the live objects. A scene load runs
 * through Load to LoadScene, which in winter refills the lists and lays the held record over them,
 * and in the menu recounts the ice acorns; success sets dataLoadComplete, which items wait for.
 * SaveData goes the other way and reads the lists into a new record. LoadData has to come before
 * the winter load for saved flags to take effect.
 */
#include "game/world/ItemManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "game/core/Managers.h"
#include "game/core/SceneNames.h"
#include "game/player/PlayerManager.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/Achievements.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowMenu.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemScript.h"

namespace ho {
namespace {

constexpr const char* ITEMS_ROOT = "SlotToDrop";
constexpr const char* ICE_CORNS_ROOT = "IceCorns";

// The saved flags, matched to the scene's list by position: the scene's order must not
// change between runs. Empty on success, else `shortage` when the record holds too few.
template <class T, class Apply>
std::string ApplyFlags(const std::vector<Handle<T>>& list, const std::optional<std::vector<bool>>& saved,
                       const char* shortage, Apply apply) {
    // A missing record counts as zero flags, which is a shortage unless the list is empty too.
    // With 3 objects and 2 flags the first two are applied before the shortage is returned; flags
    // beyond the list are ignored.
    const size_t count = saved ? saved->size() : 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i >= count)
            return shortage;
        apply(*list[i], (*saved)[i]);
    }
    return {};
}

}  // namespace

void ItemManager::Reflect(Reflector& r) {
    r.Field("haveData", haveData);
    r.Field("dataLoadComplete", dataLoadComplete);
    r.Field("items", items);
    r.Field("iceCorns", iceCorns);
    r.Field("curIceCorns", curIceCorns);
    r.Field("maxIceCorns", maxIceCorns);
    r.Field("curDigged", curDigged);
}

void ItemManager::Init() {
    SceneManager::SubscribeSceneLoaded([this](Scene& scene, LoadSceneMode mode) { Load(scene, mode); });
}

bool ItemManager::IsWinter(const std::string& sceneName) {
    // Index 1 of seasonScenes is the winter scene. Without a season manager no scene counts as
    // winter.
    return Managers::seasonManager && sceneName == Managers::seasonManager->seasonScenes[1];
}

void ItemManager::Load(Scene& scene, LoadSceneMode) {
    if (std::string error = LoadScene(scene); !error.empty()) {
        WindowManager::AppendError(error + " itemManager Load()");
        return;
    }
    dataLoadComplete = true;
}

std::string ItemManager::LoadScene(Scene& scene) {
    const bool winter = IsWinter(scene.name());
    if (winter) {
        // Active objects only: one switched off in the scene takes no part.
        items.clear();
        if (GameObject* root = GameObject::Find(ITEMS_ROOT))
            for (ItemScript* item : root->GetComponentsInChildren<ItemScript>())
                items.push_back(item);
        iceCorns.clear();
        if (GameObject* root = GameObject::Find(ICE_CORNS_ROOT))
            for (IceCornScript* corn : root->GetComponentsInChildren<IceCornScript>())
                iceCorns.push_back(corn);
    }

    if (haveData && winter && loadedData) {
        // The first load of a new winter leaves the item flags aside: all winter food is
        // back. The ice acorns found stay found.
        const bool newWinter = Managers::seasonManager && Managers::seasonManager->isSeasonChanged;
        std::string error;
        if (!newWinter)
            error = ApplyFlags(items, loadedData->isItemExists,
                               "The saved item flags are fewer than the scene's items.",
                               [](ItemScript& item, bool exists) { item.isExisted = exists; });
        if (error.empty())
            error = ApplyFlags(iceCorns, loadedData->isIceCornPicked,
                               "The saved ice acorn flags are fewer than the scene's ice acorns.",
                               [](IceCornScript& corn, bool picked) { corn.isPicked = picked; });
        // Flags already written stay written, as nothing is rolled back. Returning here also skips
        // the skin, the count and the menu label below.
        if (!error.empty())
            return error;
    }

    // Tested on each load that gets this far, and before the menu's recount below, so a total of
    // 20 first reached by that recount takes effect at the next scene load.
    if (curIceCorns >= maxIceCorns && Managers::playerManager) {
        auto& skins = Managers::playerManager->skinsState;
        // `find` rather than indexing, so that a skin table without this key does not gain an
        // entry.
        if (auto skin = skins.find("skin_ice"); skin != skins.end())
            skin->second = true;
        Achievements::Send(AchievementsEvent::ICE_CORN);
    }

    if (scene.name() == scenes::kMenu && haveData && loadedData) {
        const auto& picked = loadedData->isIceCornPicked;
        // Recomputed from the record and not added to, so returning to the menu repeatedly cannot
        // inflate it: flags true, false, true give 2, and a record without flags gives 0.
        curIceCorns = picked ? static_cast<int>(std::count(picked->begin(), picked->end(), true)) : 0;
    }
    // The menu opened and wrote its labels before this count was made.
    if (WindowMenu* menu = WindowManager::Menu())
        menu->ShowIceCorns();
    return {};
}

void ItemManager::LoadData(std::optional<SaveDataClass> data) {
    loadedData = std::move(data);
    // Passing none drops the held record but leaves haveData and curDigged as they were, which is
    // why LoadScene tests loadedData as well as haveData.
    if (loadedData) {
        haveData = true;
        curDigged = loadedData->curDigged;
    }
}

std::optional<ItemManager::SaveDataClass> ItemManager::SaveData() {
    // The lists are refilled only by a winter load, so elsewhere they do not describe the current
    // scene and the held record is handed back instead.
    if (!Managers::windowManager || !IsWinter(Managers::windowManager->levelName))
        return loadedData;
    SaveDataClass record;
    std::vector<bool> exists;
    // A handle that no longer resolves still writes a flag: ApplyFlags matches by position, and
    // leaving one out would shift all the flags after it.
    for (const auto& item : items)
        exists.push_back(item ? item->isExisted : false);
    record.isItemExists = std::move(exists);
    std::vector<bool> picked;
    for (const auto& corn : iceCorns)
        picked.push_back(corn ? corn->isPicked : false);
    record.isIceCornPicked = std::move(picked);
    record.curDigged = curDigged;
    // Held as well as returned, so that a later call outside winter still has the winter state to
    // give.
    loadedData = record;
    return loadedData;
}

}  // namespace ho
