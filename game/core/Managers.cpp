/*
 * Fills the static registry in one pass: each manager is looked up by object name, stored and
 * initialised before the next one is looked up. The console reaches the same handles through a
 * name lookup. The sign-in comes last because it goes through the player manager's entry.
 */
#include "game/core/Managers.h"

#include "engine/console/ConsolePath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/SoundManager.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestManager.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/GPScript.h"
#include "game/ui/WindowManager.h"
#include "game/world/ItemManager.h"

namespace ho {
namespace {

// Registers the manager component on the active object named exactly `objectName`, then
// initialises it (so its Init already finds itself in the registry).
template <class T>
void InitManager(Handle<T>& entry, const char* objectName) {
    GameObject* object = GameObject::Find(objectName);
    T* manager = object ? object->GetComponent<T>() : nullptr;
    // Stored before the null check, so a failed lookup also clears whatever an earlier Init left
    // in the entry.
    entry = manager;
    if (!manager) {
        Log::Error("Managers: no {} on an active object named \"{}\"", T::kTypeName, objectName);
        return;
    }
    manager->Init();
}

// Gives null both for an unknown name and for a manager whose entry is empty, so a caller can't
// tell the two apart.
Component* RegistryEntry(std::string_view name) {
    if (name == "windowManager")
        return Managers::windowManager.get();
    if (name == "playerManager")
        return Managers::playerManager.get();
    if (name == "questManager")
        return Managers::questManager.get();
    if (name == "soundManager")
        return Managers::soundManager.get();
    if (name == "childManager")
        return Managers::childManager.get();
    if (name == "seasonManager")
        return Managers::seasonManager.get();
    if (name == "itemManager")
        return Managers::itemManager.get();
    return nullptr;
}

}  // namespace

void Managers::Init(GameObject* managersObject) {
    gameObject = managersObject;
    GameObject::DontDestroyOnLoad(managersObject);
    // Can be registered before the entries are filled, because RegistryEntry reads the handles at
    // each call.
    ConsolePath::RegisterRoot("Managers", RegistryEntry);
    // On the first run a manager's Init finds only itself and the managers above it in the
    // registry; the entries below are still empty, so reordering these calls changes what each
    // Init can reach.
    InitManager(windowManager, "WindowManager");
    InitManager(playerManager, "PlayerManager");
    InitManager(questManager, "QuestManager");
    InitManager(soundManager, "SoundManager");
    InitManager(childManager, "ChildManager");
    InitManager(seasonManager, "SeasonManager");
    InitManager(itemManager, "ItemManager");
    if (playerManager && playerManager->gpScript)
        playerManager->gpScript->Authenticate();
    helpVector2 = Vector2{0.0f};
    helpVector3 = Vector3{0.0f};
}

}  // namespace ho
