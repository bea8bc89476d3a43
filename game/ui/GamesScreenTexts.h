#pragma once
// The texts of the games service's own screens (the achievements and leaderboards windows
// and the unlock note), in English and Russian, by key. They are the service's, not the
// game's tables: a platform service would bring its own.
#include <array>
#include <string>
#include <string_view>

#include "game/ui/LanguageScript.h"

namespace ho {

class GamesScreenTexts {
public:
    GamesScreenTexts() = delete;

    enum Key {
        ACHIEVEMENTS_TITLE,
        UNLOCKED_COUNT,  // {0} unlocked of {1}
        LOCKED,
        STEPS,        // {0} steps done of {1}
        UNLOCKED,     // with no time known
        UNLOCKED_ON,  // {0} = the date
        PAGE,         // {0} of {1}
        LEADERBOARDS_TITLE,
        NO_SCORES,
        ACHIEVEMENT_UNLOCKED,  // the note over the HUD
        KEY_COUNT
    };

    static const LanguageScript::Table<KEY_COUNT> texts;

    // In the current language.
    static std::string_view Get(Key key) { return LanguageScript::Get(texts, key); }
    // The current language's of a name or description of the service's catalogue; English
    // for a language it has none in.
    static std::string_view Of(const std::array<const char*, 2>& texts);
    // The local date ("2025-03-14") of a time the service wrote ("2025-03-14T09:26:53Z");
    // a text that is no such time is shown as it stands.
    static std::string Date(const std::string& utc);
};

}  // namespace ho
