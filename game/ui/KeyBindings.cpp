/*
 * Keeps which key triggers which action and passes that on to the input system. A fixed table
 * lists the actions with their default keys and the input names they drive, and `keys_` holds the
 * current key of each action in the same order; while it is empty the defaults apply. Loading,
 * rebinding and resetting each replace keys and then go through Changed, which raises the version
 * and applies the bindings to the input system if there is one. Rebinding and resetting also write
 * the keys to the player's preferences.
 */
#include "game/ui/KeyBindings.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ConsoleOverlay.h"

namespace ho {
namespace {

using Action = KeyBindings::Action;

// Followed by the action's id, as in "Key_jump". Changing the prefix or an id makes keys stored
// earlier unreachable.
constexpr const char* PREFS_PREFIX = "Key_";
// The quest help closes with the pause menu's key, the play key and its own.
constexpr const char* QUEST_HELP_CLOSE = "questHelpClose";
// These steer in addition to the chosen keys and cannot be given to an action, so movement still
// works when a movement action has no key.
constexpr Key STEERING_KEYS[] = {Key::UP, Key::DOWN, Key::LEFT, Key::RIGHT};

std::string PrefsKey(Action action) {
    return std::string(PREFS_PREFIX) + KeyBindings::Info(action).id;
}

size_t Index(Action action) {
    return static_cast<size_t>(action);
}

// The steering key is added in any case, so the list is never empty: W and UP give both, an
// unknown key and UP give only UP.
std::vector<Key> BoundKeys(Key key, Key steering) {
    std::vector<Key> keys;
    if (key != Key::UNKNOWN)
        keys.push_back(key);
    keys.push_back(steering);
    return keys;
}

}  // namespace

// Info uses the action's value as an index into this list, so the rows must follow the order of
// the enum, one for each action. The movement rows name no inputs because Apply binds them through
// the axes. An input name may appear in several rows; it then reacts to the key of each.
const std::vector<KeyBindings::ActionInfo>& KeyBindings::Actions() {
    static const std::vector<ActionInfo> actions{
        {Action::MOVE_FORWARD, "move_forward", Key::W, {}},
        {Action::MOVE_BACK, "move_back", Key::S, {}},
        {Action::TURN_LEFT, "turn_left", Key::A, {}},
        {Action::TURN_RIGHT, "turn_right", Key::D, {}},
        {Action::JUMP, "jump", Key::SPACE, {"Jump"}, "jumpButton"},
        {Action::WINGS, "wings", Key::LEFT_SHIFT, {"Wings"}},
        {Action::BITE, "bite", Key::Q, {"attackButton"}},
        {Action::EAT, "eat", Key::R, {"eatButton"}},
        {Action::PICK, "pick", Key::G, {"pickButton"}},
        {Action::SPECIAL, "special", Key::E, {"specialButton"}},
        {Action::CHILD_SPECIAL, "child_special", Key::N, {"childSpecialButton"}},
        {Action::CHILD_CALL, "child_call", Key::C, {"childCallButton"}},
        {Action::CHILD_UNCALL, "child_send_away", Key::V, {"childUncallButton"}},
        {Action::CHILD_FEED, "child_feed", Key::B, {"childEatButton"}},
        {Action::PAUSE_MENU,
         "pause_menu",
         Key::ESCAPE,
         {"menuButton", "menuEscape", "settingsBack", "storeBack", QUEST_HELP_CLOSE}},
        {Action::QUEST_HELP, "quest_help", Key::H, {"questHelpOpen", QUEST_HELP_CLOSE}},
        {Action::QUEST_DROP, "quest_drop", Key::DELETE, {"questCancelButton"}},
        {Action::PLAY, "play", Key::RETURN, {"playButton", "resumeButton", QUEST_HELP_CLOSE}},
        {Action::FLYOVER, "flyover", Key::F, {"Flyover"}},
        {Action::FULL_SCREEN, "full_screen", Key::F11, {FULL_SCREEN_BUTTON}},
        {Action::DEBUG_VIEW, "debug_view", Key::F3, {DEBUG_VIEW_BUTTON}},
        {Action::CONSOLE, "console", Key::BACKQUOTE, {ConsoleOverlay::TOGGLE_BUTTON}},
    };
    return actions;
}

// Does not check its argument: Action::COUNT would read past the end of the table. KeyOf and
// Rebind test for it first.
const KeyBindings::ActionInfo& KeyBindings::Info(Action action) {
    return Actions()[Index(action)];
}

Key KeyBindings::KeyOf(Action action) {
    if (action >= Action::COUNT)
        return Key::UNKNOWN;
    // Works before anything is loaded, by falling back to the table.
    return keys_.empty() ? Info(action).defaultKey : keys_[Index(action)];
}

// Returns the first row that matches. The name for closing the quest help stands in three rows, so
// it yields the pause menu's action, while KeysOf collects the keys of all three.
std::optional<KeyBindings::Action> KeyBindings::ActionOf(std::string_view name) {
    for (const ActionInfo& info : Actions()) {
        // The pointer is null in rows without such a name and must be tested before the
        // comparison. A name of this kind is found here but gets no keys from Apply.
        if (info.hintOnly && name == info.hintOnly)
            return info.action;
        for (const char* input : info.inputs)
            if (name == input)
                return info.action;
    }
    return std::nullopt;
}

// With the default keys the quest help's closing name gives Escape, H and Return. Actions without
// a key add nothing, so the result can be empty.
std::vector<Key> KeyBindings::KeysOf(std::string_view name) {
    std::vector<Key> keys;
    for (const ActionInfo& info : Actions())
        for (const char* input : info.inputs)
            if (name == input && KeyOf(info.action) != Key::UNKNOWN)
                keys.push_back(KeyOf(info.action));
    return keys;
}

bool KeyBindings::IsReserved(Key key) {
    return std::find(std::begin(STEERING_KEYS), std::end(STEERING_KEYS), key) != std::end(STEERING_KEYS);
}

KeyBindings::RebindResult KeyBindings::Rebind(Action action, Key key) {
    if (action >= Action::COUNT || key == Key::UNKNOWN || key >= Key::COUNT)
        return {Outcome::NO_KEY};
    // The player's stored keys must be in place before the checks, or Store would overwrite them
    // with defaults. This also gives `keys_` its full length for the assignment below. Loading
    // raises the version even if the new key is then refused.
    if (keys_.empty())
        Load();
    if (IsReserved(key))
        return {Outcome::KEY_RESERVED};
    // A key held by another action is refused, not swapped, and the holder is reported: with the
    // defaults, asking for W for biting returns MOVE_FORWARD. An action's own current key is
    // accepted.
    for (const ActionInfo& info : Actions())
        if (info.action != action && KeyOf(info.action) == key)
            return {Outcome::KEY_TAKEN, info.action};
    keys_[Index(action)] = key;
    Store();
    Changed();
    return {Outcome::BOUND};
}

// Writes the defaults out as explicit choices; the stored entries are not deleted.
void KeyBindings::ResetToDefaults() {
    keys_.clear();
    for (const ActionInfo& info : Actions())
        keys_.push_back(info.defaultKey);
    Store();
    Changed();
}

void KeyBindings::Load() {
    // Filled row by row and moved into `keys_` at the end. The duplicate check sees only earlier
    // rows, so the earlier action wins a conflict. If moving back is stored as W while moving
    // forward has W, moving back returns to S.
    std::vector<Key> keys;
    auto taken = [&keys](Key key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    for (const ActionInfo& info : Actions()) {
        Key key = info.defaultKey;
        const std::string prefsKey = PrefsKey(info.action);
        if (PlayerPrefs::HasKey(prefsKey)) {
            const std::string name = PlayerPrefs::GetString(prefsKey);
            std::optional<Key> stored = ParseKey(name);
            if (stored && *stored != Key::UNKNOWN && !IsReserved(*stored) && !taken(*stored)) {
                key = *stored;
            } else {
                Log::Warn("The key '{}' stored for {} is unknown, reserved or taken; {} keeps its default",
                          name, info.id, info.id);
            }
        }
        // Needed even after a fallback, since an earlier action may have been given this default.
        // If moving forward is stored as Q and biting has no stored key, biting ends up without a
        // key.
        if (taken(key)) {
            Log::Warn("The default key of {} is already another action's: {} has no key", info.id, info.id);
            key = Key::UNKNOWN;
        }
        keys.push_back(key);
    }
    // The preferences are not rewritten here, so a rejected entry stays stored until the next
    // rebind or reset.
    keys_ = std::move(keys);
    Changed();
}

// A name found in several rows is set several times, each time with the full list from KeysOf, so
// the repeats do no harm. For the axes, back and left go first, forward and right second.
void KeyBindings::Apply(InputSystem& input) {
    for (const ActionInfo& info : Actions())
        for (const char* name : info.inputs)
            input.SetButtonKeys(name, KeysOf(name));
    input.SetAxisKeys("Vertical", BoundKeys(KeyOf(Action::MOVE_BACK), Key::DOWN),
                      BoundKeys(KeyOf(Action::MOVE_FORWARD), Key::UP));
    input.SetAxisKeys("Horizontal", BoundKeys(KeyOf(Action::TURN_LEFT), Key::LEFT),
                      BoundKeys(KeyOf(Action::TURN_RIGHT), Key::RIGHT));
}

// Writes all actions, not just the changed one, and saves once at the end.
void KeyBindings::Store() {
    for (const ActionInfo& info : Actions())
        PlayerPrefs::SetString(PrefsKey(info.action), std::string(KeyName(KeyOf(info.action))));
    PlayerPrefs::Save();
}

void KeyBindings::Changed() {
    // Raised even without an input system; the keys are then only remembered in `keys_`.
    ++version_;
    if (InputSystem* input = Input::system())
        Apply(*input);
}

// Left modifier keys get the plain name and right ones a distinct label, so the two Shift keys can
// be told apart. No key gives an empty text.
std::string KeyBindings::KeyLabel(Key key) {
    switch (key) {
        case Key::UNKNOWN:
        case Key::COUNT:
            return {};
        case Key::SPACE:
            return "Space";
        case Key::RETURN:
            return "Enter";
        case Key::ESCAPE:
            return "Esc";
        case Key::BACKSPACE:
            return "Bksp";
        case Key::TAB:
            return "Tab";
        case Key::BACKQUOTE:
            return "`";
        case Key::MINUS:
            return "-";
        case Key::EQUALS:
            return "=";
        case Key::LEFT_BRACKET:
            return "[";
        case Key::RIGHT_BRACKET:
            return "]";
        case Key::SEMICOLON:
            return ";";
        case Key::APOSTROPHE:
            return "'";
        case Key::COMMA:
            return ",";
        case Key::PERIOD:
            return ".";
        case Key::SLASH:
            return "/";
        case Key::BACKSLASH:
            return "\\";
        case Key::LEFT:
            return "←";
        case Key::RIGHT:
            return "→";
        case Key::UP:
            return "↑";
        case Key::DOWN:
            return "↓";
        case Key::HOME:
            return "Home";
        case Key::END:
            return "End";
        case Key::PAGE_UP:
            return "PgUp";
        case Key::PAGE_DOWN:
            return "PgDn";
        case Key::INSERT:
            return "Ins";
        case Key::DELETE:
            return "Del";
        case Key::LEFT_SHIFT:
            return "Shift";
        case Key::RIGHT_SHIFT:
            return "R Shift";
        case Key::LEFT_CTRL:
            return "Ctrl";
        case Key::RIGHT_CTRL:
            return "R Ctrl";
        case Key::LEFT_ALT:
            return "Alt";
        case Key::RIGHT_ALT:
            return "AltGr";
        default: {
            // Letters, digits and the function keys: their names, in capitals.
            std::string label(KeyName(key));
            // The cast to unsigned char is required because toupper is undefined for negative
            // values other than EOF.
            for (char& c : label)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return label;
        }
    }
}

}  // namespace ho
