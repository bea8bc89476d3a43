#pragma once
// One thing typed on the keyboard, for text boxes (the in-game console): either text
// (what the system's keyboard layout made of the keys, UTF-8) or a key press, auto-repeats
// included, so editing keys such as backspace repeat while held.
#include <string>

#include "engine/input/Key.h"

namespace ho {

struct TextEvent {
    std::string text;        // typed text; empty for a key press
    Key key = Key::UNKNOWN;  // the key pressed; UNKNOWN for typed text
    bool repeat = false;     // a key press repeated because the key is held

    bool isText() const { return !text.empty(); }
};

}  // namespace ho
