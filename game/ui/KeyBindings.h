#pragma once
// The keyboard half of the controls: one key for each action the player can take, the
// player's choice kept in the preference store ("Key_" + the action's id, the key's name)
// and applied to the input module's named buttons and axes. Gamepad buttons are not
// rebound; the arrow keys always steer as well, so no action can take one.
//
// A button made by the UI kit under one of an action's input names takes the action's key,
// and its key hint follows the binding (KeyHint). The bindings belong to the player, not
// to a World: Load reads them once per run, Apply hands them to each World's input.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"

namespace ho {

class InputSystem;

class KeyBindings {
public:
    KeyBindings() = delete;

    // In the order the settings window lists them (the README's controls table).
    enum class Action : int32_t {
        MOVE_FORWARD,
        MOVE_BACK,
        TURN_LEFT,
        TURN_RIGHT,
        JUMP,
        WINGS,
        BITE,
        EAT,
        PICK,
        SPECIAL,
        CHILD_SPECIAL,
        CHILD_CALL,
        CHILD_UNCALL,
        CHILD_FEED,
        PAUSE_MENU,  // also backs out of the settings window, the store and the quest help
        QUEST_HELP,
        QUEST_DROP,
        PLAY,
        FLYOVER,
        FULL_SCREEN,
        DEBUG_VIEW,
        CONSOLE,
        COUNT,
    };
    static constexpr int ACTION_COUNT = static_cast<int>(Action::COUNT);

    // Named input buttons the game reads itself (the HUD's buttons are named after their
    // fields).
    static constexpr const char* FULL_SCREEN_BUTTON = "FullScreen";
    static constexpr const char* DEBUG_VIEW_BUTTON = "DebugView";

    struct ActionInfo {
        Action action;
        const char* id;  // its name in the preference store and on the console
        Key defaultKey;
        // The input buttons it presses. An action of the movement axes names none.
        std::vector<const char*> inputs;
        // A UI element whose key hint shows the action without being bound to it (the jump
        // button, which the movement's "Jump" serves).
        const char* hintOnly = nullptr;
    };
    static const std::vector<ActionInfo>& Actions();
    static const ActionInfo& Info(Action action);

    // What a rebinding came to.
    enum class Outcome { BOUND, KEY_TAKEN, KEY_RESERVED, NO_KEY };
    struct RebindResult {
        Outcome outcome;
        Action holder = Action::COUNT;  // KEY_TAKEN: the action that has the key
    };

    // The action's key now; Key::UNKNOWN when it has none (a damaged preference).
    static Key KeyOf(Action action);
    // The (first) action that presses input `name` or shows its hint on it.
    static std::optional<Action> ActionOf(std::string_view name);
    // The keys of every action that presses input `name` (a window's close button may take
    // the keys of several), without the unbound.
    static std::vector<Key> KeysOf(std::string_view name);
    // Keys no action may take (the arrow keys: they always steer).
    static bool IsReserved(Key key);
    // Gives `action` the key: refused for a key another action has, for a reserved key
    // and for Key::UNKNOWN. A binding made is stored, applied to the current World's input
    // and counted in version().
    static RebindResult Rebind(Action action, Key key);
    static void ResetToDefaults();
    // Reads the player's keys from the preference store. A key that is unknown, reserved
    // or already another action's is logged, and the action keeps its default key, or none
    // when that is taken too.
    static void Load();
    // Binds every action's key (and the arrows) in `input`.
    static void Apply(InputSystem& input);
    // Goes up with every change of a key, so what shows a key can tell it is out of date.
    static uint64_t version() { return version_; }

    // How a key cap prints `key` ("Space", "Shift", "Q", "F11", "←"); empty for UNKNOWN.
    static std::string KeyLabel(Key key);

private:
    static void Store();
    static void Changed();
    static inline std::vector<Key> keys_;
    static inline uint64_t version_ = 1;
};

}  // namespace ho
