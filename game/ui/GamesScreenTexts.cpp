/*
 * Picks catalogue texts by language and turns the service's UTC times into local dates, beside the
 * table of screen texts. The table's rows follow the order of Key, and a placeholder such as {0}
 * must survive translation.
 */
#include "game/ui/GamesScreenTexts.h"

#include <cstdio>
#include <ctime>

namespace ho {

std::string_view GamesScreenTexts::Of(const std::array<const char*, 2>& texts) {
    const int language = LanguageScript::CurLanguage();
    return language >= 0 && static_cast<size_t>(language) < texts.size()
               ? texts[static_cast<size_t>(language)]
               : texts[LanguageScript::ENGLISH];
}

std::string GamesScreenTexts::Date(const std::string& utc) {
    std::tm t{};
    char zone = 0;
    int used = 0;
    // %n is not counted in the result, so seven means six numbers and the zone letter. Comparing
    // `used` with the length refuses trailing text.
    if (std::sscanf(utc.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                    &t.tm_min, &t.tm_sec, &zone, &used) != 7 ||
        zone != 'Z' || static_cast<size_t>(used) != utc.size())
        return utc;
    // std::tm counts years from 1900 and months from 0: 2025-03 becomes 125 and 2.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // timegm reads the fields as UTC and localtime_r shifts them, so a time late in the evening
    // may show the next day's date.
    const std::time_t seconds = timegm(&t);
    std::tm local{};
    if (seconds == -1 || !localtime_r(&seconds, &local))
        return utc;
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// clang-format off
const LanguageScript::Table<GamesScreenTexts::KEY_COUNT> GamesScreenTexts::texts = {{
    {{  // English
        "Achievements",
        "{0} of {1} unlocked",
        "Locked",
        "{0} / {1}",
        "Unlocked",
        "Unlocked {0}",
        "{0} / {1}",
        "Leaderboards",
        "No score yet",
        "Achievement unlocked",
    }},
    {{  // Russian
        "Достижения",
        "Получено {0} из {1}",
        "Не получено",
        "{0} / {1}",
        "Получено",
        "Получено {0}",
        "{0} / {1}",
        "Таблицы рекордов",
        "Пока нет результатов",
        "Достижение получено",
    }},
}};
// clang-format on

}  // namespace ho
