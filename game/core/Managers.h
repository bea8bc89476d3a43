#pragma once
// The registry of the seven scene managers and the managers object. Filled once by
// Init (from ManagersInitializer, when the start scene's managers object is created)
// and never cleared: every component reaches the managers through it, nothing looks a
// manager up again. The handles test false once their World is gone (tests build many).
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace ho {

class GameObject;
class WindowManager;
class PlayerManager;
class QuestManager;
class SoundManager;
class ChildManager;
class SeasonManager;
class ItemManager;

class Managers {
public:
    Managers() = delete;

    // Shared scratch values: written and passed on at once.
    static inline Vector2 helpVector2{0.0f};
    static inline Vector3 helpVector3{0.0f};
    static inline Handle<WindowManager> windowManager;
    static inline Handle<PlayerManager> playerManager;
    static inline Handle<QuestManager> questManager;
    static inline Handle<SoundManager> soundManager;
    static inline Handle<ChildManager> childManager;
    static inline Handle<SeasonManager> seasonManager;
    static inline Handle<ItemManager> itemManager;
    static inline Handle<GameObject> gameObject;

    // Keeps `managersObject` alive across scene loads, finds the seven managers by their
    // objects' exact names and initialises them in the fixed order window, player, quest,
    // sound, child, season, item manager: that order is also the order of their
    // scene-loaded handlers. A missing manager leaves its entry empty (and is logged).
    // Then starts the games-service sign-in through the player manager's `gpScript`.
    // Also makes the registry the console's "Managers" root.
    static void Init(GameObject* managersObject);
};

}  // namespace ho
