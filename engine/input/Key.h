#pragma once
// Keyboard keys by position (scan codes), so WASD stays under the left hand on any layout.
// The names are what the console's `key NAME` and key bindings read ("a", "space", "left", "f11").
#include <cstdint>
#include <optional>
#include <string_view>

namespace ho {

// clang-format off
enum class Key : uint8_t {
    UNKNOWN,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    NUM_0, NUM_1, NUM_2, NUM_3, NUM_4, NUM_5, NUM_6, NUM_7, NUM_8, NUM_9,
    SPACE, RETURN, ESCAPE, BACKSPACE, TAB, BACKQUOTE, MINUS, EQUALS, LEFT_BRACKET, RIGHT_BRACKET,
    SEMICOLON, APOSTROPHE, COMMA, PERIOD, SLASH, BACKSLASH,
    LEFT, RIGHT, UP, DOWN, HOME, END, PAGE_UP, PAGE_DOWN, INSERT, DELETE,
    LEFT_SHIFT, RIGHT_SHIFT, LEFT_CTRL, RIGHT_CTRL, LEFT_ALT, RIGHT_ALT,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    COUNT
};
// clang-format on

// Lower-case name of a key ("a", "num_1" is "1", "left_shift"); "unknown" for UNKNOWN.
std::string_view KeyName(Key key);
// Reads a key name, case-insensitively; "enter" and "esc" are accepted too.
std::optional<Key> ParseKey(std::string_view name);

}  // namespace ho
