/*
 * Converts keys to names and back through one table indexed by the enum's value, so the table and
 * Key must list the keys in the same order.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace ho {
namespace {

// clang-format off
constexpr std::array<std::string_view, static_cast<size_t>(Key::COUNT)> kNames = {
    "unknown",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u",
    "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "return", "escape", "backspace", "tab", "backquote", "minus", "equals", "left_bracket",
    "right_bracket", "semicolon", "apostrophe", "comma", "period", "slash", "backslash",
    "left", "right", "up", "down", "home", "end", "page_up", "page_down", "insert", "delete",
    "left_shift", "right_shift", "left_ctrl", "right_ctrl", "left_alt", "right_alt",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};
// clang-format on

}  // namespace

// A value outside the table, COUNT included, reads as "unknown".
std::string_view KeyName(Key key) {
    auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<Key> ParseKey(std::string_view name) {
    std::string lower(name);
    // The detour through unsigned char is needed because tolower is undefined for negative values.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "enter")
        return Key::RETURN;
    if (lower == "esc")
        return Key::ESCAPE;
    // Starts past UNKNOWN, so the text "unknown" yields nullopt and not a key.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == lower)
            return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace ho
