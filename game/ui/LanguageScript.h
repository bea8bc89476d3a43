#pragma once
// Every text the player reads, in English (language 0) and Russian (language 1), in six
// fixed tables indexed [language][key]. Sentences are never assembled from words: a whole
// text is taken by key, and numbers go in only through composite formats such as
// "You have reached Level {0}!" (so each language puts the number where its grammar wants).
//
// The texts are the game's own and are kept exactly as written, misspellings and double
// spaces included: nothing here corrects them.
#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace ho {

class LanguageScript {
public:
    LanguageScript() = delete;

    static constexpr int ENGLISH = 0;
    static constexpr int RUSSIAN = 1;
    static constexpr int LANGUAGE_COUNT = 2;

    template <size_t Keys>
    using Table = std::array<std::array<std::string_view, Keys>, LANGUAGE_COUNT>;

    // The static labels of the windows, in the order of WindowManager::windowsText.
    static const Table<15> windowTexts;
    // Captions of actions and the block screen, animal names (6 + AIid), the level-up
    // banner ({0} = the new level), the rewarded-video note, digging.
    static const Table<14> dynamicTexts;
    // By the quest's helpImageId.
    static const Table<23> questNames;
    static const Table<23> questDescriptions;
    // By Advice value; Advice::Ads has no text.
    static const Table<17> adviceTexts;
    // By the skin's index in the store's list.
    static const Table<9> skinDescriptions;
    // Notices of the game's own, beyond the given texts: DATA_FOLDER_NOT_WRITABLE ({0} = the
    // data folder).
    static constexpr int DATA_FOLDER_NOT_WRITABLE = 0;
    static const Table<1> noticeTexts;
    // The settings window's own labels, beyond the given ones: its pages, the graphics
    // levels, view distance, the desktop settings and the key bindings' messages ({0} = a
    // key, {1} = an action).
    enum SettingsText : int {
        SETTINGS_PAGE_GAME,
        SETTINGS_PAGE_SCREEN,
        SETTINGS_PAGE_CONTROLS,
        SETTINGS_GRAPHICS,
        SETTINGS_GRAPHICS_HIGH,
        SETTINGS_GRAPHICS_MEDIUM,
        SETTINGS_GRAPHICS_LOW,
        SETTINGS_VIEW_DISTANCE,
        SETTINGS_FULL_SCREEN,
        SETTINGS_VSYNC,
        SETTINGS_FRAME_CAP,
        SETTINGS_NO_FRAME_CAP,
        SETTINGS_MUSIC,
        SETTINGS_EFFECTS,
        SETTINGS_MOUSE_SPEED,
        SETTINGS_MOUSE_INVERT,
        SETTINGS_MOUSE_HINT,
        SETTINGS_ON,
        SETTINGS_OFF,
        SETTINGS_PRESS_KEY,
        SETTINGS_KEY_TAKEN,
        SETTINGS_KEY_RESERVED,
        SETTINGS_KEYS_HINT,
        SETTINGS_RESET_KEYS,
        SETTINGS_TEXT_COUNT,
    };
    static const Table<SETTINGS_TEXT_COUNT> settingsTexts;
    // The name of each action a key is bound to, by KeyBindings::Action.
    static const Table<22> actionNames;

    // The language every lookup uses: the settings window's curLanguage, reached through
    // the window manager; English while either is missing.
    static int CurLanguage();

    // table[language][key]; an index outside the table (a corrupt save's language, a key
    // from a bad scene value) gives an empty text and a warning instead of reading past it.
    template <size_t Keys>
    static std::string_view Get(const Table<Keys>& table, int language, int key) {
        if (language < 0 || language >= LANGUAGE_COUNT || key < 0 || key >= static_cast<int>(Keys)) {
            Log::Warn("No text for language {} and key {} (the table has {} keys)", language, key, Keys);
            return {};
        }
        return table[static_cast<size_t>(language)][static_cast<size_t>(key)];
    }
    // The same in the current language.
    template <size_t Keys>
    static std::string_view Get(const Table<Keys>& table, int key) {
        return Get(table, CurLanguage(), key);
    }

    // Fills "{0}", "{1}" ... of `format` with `args`. A format that cannot be filled is
    // shown as it stands (and logged), so a bad text never throws into the frame.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        try {
            return fmt::format(fmt::runtime(format), args...);
        } catch (const fmt::format_error& e) {
            Log::Warn("Text \"{}\" cannot be formatted: {}", format, e.what());
            return std::string(format);
        }
    }
};

}  // namespace ho
