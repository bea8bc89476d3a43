#pragma once
// The pieces every window of the canvas is built from, in code: elements placed by an
// anchor, images, labels, rounded panels, and round buttons with their key and gamepad
// hints and bindings. Sizes and positions are canvas units of the 1280 x 720 reference.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace ho::ui {

inline const Color PANEL{0.05f, 0.04f, 0.03f, 0.55f};
inline const Color BAR_BACK{0.05f, 0.04f, 0.03f, 0.65f};
inline const Color TEXT{0.99f, 0.97f, 0.90f, 1.0f};
inline const Color GOLD{1.0f, 0.85f, 0.35f, 1.0f};
inline const Color WINDOW_SHADE{0.0f, 0.0f, 0.0f, 0.55f};     // over what lies beneath a window
inline const Color WINDOW_PANEL{0.09f, 0.07f, 0.05f, 1.0f};  // a window's own panel
inline const Color PAD_A{0.30f, 0.70f, 0.25f, 1}, PAD_B{0.85f, 0.25f, 0.20f, 1},
    PAD_X{0.20f, 0.45f, 0.90f, 1}, PAD_Y{0.90f, 0.70f, 0.10f, 1}, PAD_GREY{0.35f, 0.35f, 0.38f, 1};

// DejaVu Sans Bold, or the default font where it is missing.
const std::shared_ptr<Font>& BoldFont();

// An element placed by one anchor point of its parent: `pos` is its pivot's offset.
GameObject* Node(const char* name, GameObject* parent, Vector2 anchor, Vector2 pivot, Vector2 pos,
                 Vector2 size);
// An element centred on an anchor point.
GameObject* Centered(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size);
// An element filling its parent, less `margin` on every side.
GameObject* Stretched(const char* name, GameObject* parent, float margin = 0.0f);

Image* AddImage(GameObject* o, const Sprite& sprite, Color color, bool takesPointer = false);
Text* AddText(GameObject* o, std::string text, int size, Color color, TextAnchor alignment,
              bool bold = false);
// A rounded box that takes the pointer, so nothing beneath it is pressed through it.
GameObject* Panel(const char* name, GameObject* parent, Vector2 anchor, Vector2 pivot, Vector2 pos,
                  Vector2 size, Color color = PANEL);

// An icon with its count beside it (a window's header of acorns), `x` from the left of
// `parent` and centred on its height; returns the count's label.
Text* IconCount(const char* name, GameObject* parent, float x, const Sprite& icon);

struct Hint {
    // Keyboard key as printed on the cap; null: none, or the key of the action named by the
    // element (KeyBindings), which the cap then follows.
    const char* key;
    const char* pad;  // gamepad button label; null: none
    Color padColor;
    // The widest key cap the place has room for, canvas units; 0: KEY_CAP_MAX_WIDTH. A key
    // name too long for it shrinks its letters instead.
    float keyRoom = 0.0f;
};

// Where an element's key hints sit: across its lower right rim, centred below it, or in
// a row ending at its left edge.
enum class HintPlace { RIM, BELOW, LEFT };

// Small key hints: a key cap and a round gamepad chip. With `name` naming an action's input
// or hint (KeyBindings::ActionOf), the cap shows that action's key as it is bound now.
void AddHints(GameObject* target, const Hint& hint, float radius, HintPlace place = HintPlace::RIM,
              const char* name = nullptr);

// The centres of a hint row's key cap and gamepad chip, for their widths (0: absent). The
// row is laid out for a cap `restingCapWidth` wide, the default key's: a cap of another
// width keeps the chip where it is and ends where that cap ends, so a long key name grows
// leftwards, over its own button, rather than pushing the chip into a neighbour or off the
// screen's right edge, where the HUD's buttons stand.
struct HintPositions {
    Vector2 cap;
    Vector2 pad;
};
HintPositions PlaceHints(float capWidth, float restingCapWidth, float padWidth, float radius,
                         HintPlace place);
// The widest key cap: "Space"'s and "Shift"'s, the widest of the default keys. The longest
// key name ("R Shift") fits it at full size.
constexpr float KEY_CAP_MAX_WIDTH = 69.0f;
// The width of a key cap for its label, at most `room`; 0 for an empty label.
float KeyCapWidth(std::string_view label, float room = KEY_CAP_MAX_WIDTH);
// The size of a key cap's letters: the full size, or smaller where the label would not fit
// a cap `capWidth` wide (a place with little room), down to a legible limit.
int KeyCapFontSize(std::string_view label, float capWidth);
// The width of a gamepad chip for its label; 0 for an empty one.
float PadChipWidth(std::string_view label);

struct ButtonSpec {
    // Also its name for the input bindings. A name of an action's input (KeyBindings) gets
    // the action's key instead of `keys`, and its hint shows that key.
    const char* name;
    Vector2 anchor;
    Vector2 pos;
    float size;
    const Sprite& icon;
    Hint hint;
    std::vector<Key> keys;
    std::vector<GamepadButton> pads;
    HintPlace hintPlace = HintPlace::RIM;
};

// A round button with its icon, its hints and its bindings (a button with keys, pads or an
// action is registered under its name, so the console's `press` reaches it too).
Button* RoundButton(GameObject* parent, const ButtonSpec& spec, Image** iconOut = nullptr);

// Runs `action` on the window (a callable taking it, or one of its operations) on each
// click, while the window still exists.
template <class Window, class F>
void OnClick(Button* button, Handle<Window> window, F action) {
    button->onClick.AddListener([window, action] {
        if (Window* w = window.get())
            std::invoke(action, *w);
    });
}

// A rounded button with a label across it, white (so a tint of its image colours it) with
// dark writing. With `name` naming an action's input, it is bound to the action's key,
// its hint shown at its left.
Button* TextButton(GameObject* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 pos,
                   Vector2 size, std::string label, int fontSize, Text** labelOut = nullptr);

// A horizontal slider of `size`: a dark track, a fill up to the value and a round knob;
// its range is 0..1 until set otherwise.
Slider* SliderControl(GameObject* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 pos,
                      Vector2 size);

// A window's frame below its `root`: a shade over what lies beneath, a panel of `size` in
// the middle, a title across the panel's top and a round close button in its top right
// corner, registered as `closeName` (an input of the pause menu's action: Esc).
struct WindowFrame {
    GameObject* panel;
    Text* title;
    Button* close;
};
WindowFrame FrameWindow(GameObject* root, Vector2 size, const char* closeName);

// Binds a key or gamepad button to `button` under `name` without showing anything; a name
// of an action's input takes the action's key instead of `keys`.
void BindButton(Button* button, const char* name, const std::vector<Key>& keys,
                const std::vector<GamepadButton>& pads);

}  // namespace ho::ui
