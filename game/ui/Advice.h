#pragma once
// The loading window's advice topics; each value is its key in LanguageScript::adviceTexts.
#include <cstdint>

namespace ho {

enum class Advice : int32_t {
    Achievements = 0,
    Ads = 1,  // has no text; the advice rotation never shows it
    Corns_store = 2,
    Escape = 3,
    Gold_acorn = 4,
    Home_icon = 5,
    Houses = 6,
    Hungry = 7,
    Hunt = 8,
    Mroom_bad = 9,
    Nest_sleep = 10,
    Quest_hlp = 11,
    Settings = 12,
    Tree_climb = 13,
    Wife = 14,
    Wolf = 15,
    Digg = 16,
};

}  // namespace ho
