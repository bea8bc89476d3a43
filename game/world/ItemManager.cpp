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
#include "game/ui/WindowManager.h"
#include "game/ui/WindowManager.h"
#include "game/world/ItemScript.h"

namespace ho {
namespace {

constexpr const char* ITEMS_ROOT = "SlotToDrop";

}  // namespace

void ItemManager::Reflect(Reflector& r) {
    r.Field("haveData", haveData);
    r.Field("dataLoadComplete", dataLoadComplete);
    r.Field("items", items);
    r.Field("curIceCorns", curIceCorns);
    r.Field("maxIceCorns", maxIceCorns);
    r.Field("curDigged", curDigged);
}

void ItemManager::Init() {
    SceneManager::SubscribeSceneLoaded([this](Scene& scene, LoadSceneMode mode) { Load(scene, mode); });
}

bool ItemManager::IsWinter(const std::string& sceneName) {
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
        items.clear();
        // Active objects only: an item switched off in the scene takes no part.
        if (GameObject* root = GameObject::Find(ITEMS_ROOT))
            for (ItemScript* item : root->GetComponentsInChildren<ItemScript>())
                items.push_back(item);
    }

    if (haveData && winter && loadedData) {
        // The flags are matched by position: the scene's item order must not change between runs.
        const std::vector<bool> none;
        const std::vector<bool>& exists = loadedData->isItemExists ? *loadedData->isItemExists : none;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i >= exists.size())
                return "The saved item flags are fewer than the scene's items.";
            items[i]->isExisted = exists[i];
        }
    }

    if (curIceCorns >= maxIceCorns && Managers::playerManager) {
        auto& skins = Managers::playerManager->skinsState;
        if (auto skin = skins.find("skin_ice"); skin != skins.end())
            skin->second = true;
    }

    if (scene.name() == scenes::kMenu && haveData && loadedData) {
        const auto& picked = loadedData->isIceCornPicked;
        curIceCorns = picked ? static_cast<int>(std::count(picked->begin(), picked->end(), true)) : 0;
    }
    return {};
}

void ItemManager::LoadData(std::optional<SaveDataClass> data) {
    loadedData = std::move(data);
    if (loadedData) {
        haveData = true;
        curDigged = loadedData->curDigged;
    }
}

std::optional<ItemManager::SaveDataClass> ItemManager::SaveData() {
    if (!Managers::windowManager || !IsWinter(Managers::windowManager->levelName))
        return loadedData;
    SaveDataClass record;
    std::vector<bool> exists;
    for (const auto& item : items)
        exists.push_back(item ? item->isExisted : false);
    record.isItemExists = std::move(exists);
    // The ice acorns' own flags are not bound yet: the ones read stay as they were.
    if (loadedData)
        record.isIceCornPicked = loadedData->isIceCornPicked;
    record.curDigged = curDigged;
    loadedData = record;
    return loadedData;
}

}  // namespace ho
