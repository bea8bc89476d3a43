#include "content/scenes/PreloadScene.h"

#include "content/scenes/LoadSceneOnStart.h"
#include "content/scenes/SceneNames.h"
#include "engine/core/GameObject.h"
#include "game/core/ManagersInitializer.h"
#include "game/core/SoundManager.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestManager.h"
#include "game/seasons/SeasonManager.h"
#include "game/ui/WindowManager.h"
#include "game/world/ItemManager.h"

namespace ho {
namespace {

// The store's skins that the program does not name itself, and what they cost.
void SetUpSkinStore(SkinStore& store) {
    store.skinNames[SkinStore::GRAY] = "skin_gray";
    store.skinNames[SkinStore::DRUID] = "skin_druid";
    store.skinNames[SkinStore::PINK] = "skin_pink";
    store.skinNames[SkinStore::STORM] = "skin_storm";
    store.skinCornPrices[SkinStore::GRAY] = 300;
    store.skinCornPrices[SkinStore::DRUID] = 500;
    store.skinCornPrices[SkinStore::PINK] = 800;
    store.skinCornPrices[SkinStore::STORM] = 1200;
}

}  // namespace

// The managers object lives here and keeps itself alive from its initializer on (the
// seven managers are its children, found by these exact names); the boot object moves on
// to the menu once everything on it has started.
void BuildPreloadScene(Scene&) {
    GameObject* managers = GameObject::Create("Managers");
    GameObject::Create("WindowManager", managers)->AddComponent<WindowManager>();
    auto* player = GameObject::Create("PlayerManager", managers)->AddComponent<PlayerManager>();
    SetUpSkinStore(player->skinStore);
    GameObject::Create("QuestManager", managers)->AddComponent<QuestManager>();
    GameObject::Create("SoundManager", managers)->AddComponent<SoundManager>();
    GameObject::Create("ChildManager", managers)->AddComponent<ChildManager>();
    GameObject::Create("SeasonManager", managers)->AddComponent<SeasonManager>();
    GameObject::Create("ItemManager", managers)->AddComponent<ItemManager>();
    managers->AddComponent<ManagersInitializer>();

    GameObject* boot = GameObject::Create("Boot");
    boot->AddComponent<LoadSceneOnStart>()->sceneName = scenes::kMenu;
}

}  // namespace ho
