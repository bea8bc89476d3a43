/*
 * Builds the managers' object tree and wires the service components into the player manager's
 * fields as it creates them. The player manager therefore comes before the services, and the
 * analytics component before its frame-rate meter, since each of these pointers is stored through
 * a component made earlier. The initializer goes on the root after the children, so the objects
 * the registry looks up by name are already in place.
 */
#include "game/core/ManagersObject.h"

#include "engine/core/GameObject.h"
#include "game/core/ManagersInitializer.h"
#include "game/core/SoundManager.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestManager.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/Achievements.h"
#include "game/services/AdScript.h"
#include "game/services/AnalyticsScript.h"
#include "game/services/FPSMeter.h"
#include "game/services/GPScript.h"
#include "game/ui/WindowManager.h"
#include "game/world/ItemManager.h"

namespace ho {

GameObject* BuildManagersObject() {
    GameObject* managers = GameObject::Create("Managers");
    GameObject::Create("WindowManager", managers)->AddComponent<WindowManager>();
    auto* player = GameObject::Create("PlayerManager", managers)->AddComponent<PlayerManager>();
    GameObject* services = GameObject::Create("GamesServices", managers);
    // Sign-in and achievements share one child object; the player manager's fields are where both
    // are handed over.
    player->gpScript = services->AddComponent<GPScript>();
    player->achieveScript = services->AddComponent<Achievements>();
    player->adScript = GameObject::Create("Advertising", managers)->AddComponent<AdScript>();
    GameObject* analytics = GameObject::Create("Analytics", managers);
    player->analyticsScript = analytics->AddComponent<AnalyticsScript>();
    player->analyticsScript->fpsScript = analytics->AddComponent<FPSMeter>();
    GameObject::Create("QuestManager", managers)->AddComponent<QuestManager>();
    GameObject::Create("SoundManager", managers)->AddComponent<SoundManager>();
    GameObject::Create("ChildManager", managers)->AddComponent<ChildManager>();
    GameObject::Create("SeasonManager", managers)->AddComponent<SeasonManager>();
    GameObject::Create("ItemManager", managers)->AddComponent<ItemManager>();
    // Last on purpose: its Awake fills the registry from this tree, and a child added after that
    // would come too late to be found.
    managers->AddComponent<ManagersInitializer>();
    return managers;
}

}  // namespace ho
