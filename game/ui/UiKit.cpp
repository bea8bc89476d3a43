/*
 * Creates ready-made UI pieces in code: placed nodes, images, texts, panels, buttons with key and
 * pad hints, sliders and window frames. Larger builders stack smaller ones: FrameWindow uses Panel
 * and RoundButton, and RoundButton calls AddHints and BindButton. A button's name ties its parts
 * together: if KeyBindings has an action of that name, the action's keys replace the caller's,
 * both on the drawn cap and in the input system. Hint sizes and places are worked out by functions
 * that create no objects, and AddHints then builds from their results.
 */
#include "game/ui/UiKit.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "game/ui/HudIcons.h"
#include "game/ui/KeyBindings.h"
#include "game/ui/KeyHint.h"

namespace ho::ui {
namespace {

// A key cap's letters, and the least they shrink to where a long name has little room.
constexpr int KEY_FONT_SIZE = 15;
constexpr int KEY_FONT_MIN_SIZE = 11;
constexpr float KEY_LABEL_MARGIN = 8.0f;  // between a cap's label and its ends, both together

// Counts characters rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx). An arrow
// such as "←" takes three bytes but counts as one, so its cap is 25 wide instead of 47.
size_t CodePoints(std::string_view utf8) {
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

// Loaded on the first call and kept from then on. Where the font file cannot be loaded, bold texts
// use the default font instead.
const std::shared_ptr<Font>& BoldFont() {
    static const std::shared_ptr<Font> bold = [] {
        std::shared_ptr<Font> f = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        return f ? f : Font::Default();
    }();
    return bold;
}

GameObject* Node(const char* name, GameObject* parent, Vector2 anchor, Vector2 pivot, Vector2 pos,
                 Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    // Both anchors are one point, so the node does not stretch with its parent: `size` is its real
    // size and `pos` the offset of its pivot from that point.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

GameObject* Centered(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    return Node(name, parent, anchor, {0.5f, 0.5f}, pos, size);
}

GameObject* Stretched(const char* name, GameObject* parent, float margin) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->Stretch(margin, margin, margin, margin);
    return o;
}

Image* AddImage(GameObject* o, const Sprite& sprite, Color color, bool takesPointer) {
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    // Set in both cases, so the component's own default never decides whether an image catches the
    // pointer.
    image->raycastTarget = takesPointer;
    return image;
}

Text* AddText(GameObject* o, std::string text, int size, Color color, TextAnchor alignment, bool bold) {
    auto* label = o->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    if (bold)
        label->font = BoldFont();
    return label;
}

GameObject* Panel(const char* name, GameObject* parent, Vector2 anchor, Vector2 pivot, Vector2 pos,
                  Vector2 size, Color color) {
    GameObject* o = Node(name, parent, anchor, pivot, pos, size);
    // The background takes the pointer, so a click between the panel's controls stops here instead
    // of reaching what lies behind.
    AddImage(o, HudIcons::Rounded(size, 18.0f), color, true);
    return o;
}

// The icon fills the first 60 units and the text the next 136 of the group's 200. The text starts
// empty and is the only part returned, for the caller to fill.
Text* IconCount(const char* name, GameObject* parent, float x, const Sprite& icon) {
    GameObject* group = Node(name, parent, {0, 0.5f}, {0, 0.5f}, {x, 0}, {200, 64});
    AddImage(Node("Icon", group, {0, 0.5f}, {0, 0.5f}, {0, 0}, {60, 60}), icon, Color{1, 1, 1, 1});
    return AddText(Node("Count", group, {0, 0.5f}, {0, 0.5f}, {60, 0}, {136, 50}), "", 30, TEXT,
                   TextAnchor::MIDDLE_LEFT, true);
}

// Estimates the width from the character count, without measuring the font: "E" gives 25 and "R
// Shift" 14 + 77 = 91, cut to `room` if that is less. Zero stands for no cap, and PlaceHints then
// leaves out the gap too.
float KeyCapWidth(std::string_view label, float room) {
    if (label.empty())
        return 0.0f;
    return std::min(room, 14.0f + 11.0f * static_cast<float>(CodePoints(label)));
}

// Measures the label on one line at full size and, if it is too wide, scales the size by the
// ratio, rounding down so that it still fits. A label 65 wide in a cap of 60 has 52 to use and
// gets 15 * 52 / 65 = 12. At the minimum size the fit is no longer guaranteed.
int KeyCapFontSize(std::string_view label, float capWidth) {
    TextLayout layout;
    TextSettings line;
    line.pixelSize = KEY_FONT_SIZE;
    line.wrap = false;
    layout.Build(*BoldFont(), label, line);
    const float room = capWidth - KEY_LABEL_MARGIN;
    const float width = layout.size().x;
    if (width <= room)
        return KEY_FONT_SIZE;
    return std::max(KEY_FONT_MIN_SIZE, static_cast<int>(static_cast<float>(KEY_FONT_SIZE) * room / width));
}

float PadChipWidth(std::string_view label) {
    // The minimum equals the hints' height of 26, so a single letter (20 by the formula) gets a
    // round chip; "LB" gets 30.
    return label.empty() ? 0.0f : std::max(26.0f, 10.0f + 10.0f * static_cast<float>(CodePoints(label)));
}

// Returns the centres of cap and chip, measured from the target's centre. The row is laid out with
// the resting cap width, not the current one, so the chip stays put when another key is bound.
// With a resting cap of 25, a chip of 30 and radius 36, BELOW gives a total of 59, a left edge at
// -29.5 and the chip's centre at 14.5.
HintPositions PlaceHints(float capWidth, float restingCapWidth, float padWidth, float radius,
                         HintPlace place) {
    const float gap = restingCapWidth > 0.0f && padWidth > 0.0f ? 4.0f : 0.0f;
    const float total = restingCapWidth + gap + padWidth;
    // Without BELOW or LEFT, the resting cap is centred close to the button's lower right rim, and
    // the chip follows to its right.
    float x = radius * 0.55f - restingCapWidth * 0.5f;  // left edge of the resting row
    float y = -radius * 0.78f;
    if (place == HintPlace::BELOW) {
        x = -total * 0.5f;
        // Hints are 26 high, so a centre 16 below the rim leaves 3 units free.
        y = -radius - 16.0f;
    } else if (place == HintPlace::LEFT) {
        x = -radius - 8.0f - total;
        y = 0.0f;
    }
    const float capEnd = x + restingCapWidth;
    // The cap keeps its right end at the resting cap's end and grows to the left, away from the
    // chip. In the example above, a cap of 47 moves its centre from -17 to -28.
    return {{capEnd - capWidth * 0.5f, y}, {capEnd + gap + padWidth * 0.5f, y}};
}

// With a null `name`, or one that has no action, the cap shows the fixed text of `hint`. With an
// action it shows the key bound now, and a KeyHint component is added that holds the cap, the chip
// and the layout values.
void AddHints(GameObject* target, const Hint& hint, float radius, HintPlace place, const char* name) {
    std::optional<KeyBindings::Action> action;
    if (name)
        action = KeyBindings::ActionOf(name);
    const std::string key = action ? KeyBindings::KeyLabel(KeyBindings::KeyOf(*action))
                                   : std::string(hint.key ? hint.key : "");
    const float room = hint.keyRoom > 0.0f ? hint.keyRoom : KEY_CAP_MAX_WIDTH;
    const float capWidth = KeyCapWidth(key, room);
    // Taken from the action's default key, so the layout does not depend on which key is bound
    // while the hints are built.
    const float restingCapWidth =
        action ? KeyCapWidth(KeyBindings::KeyLabel(KeyBindings::Info(*action).defaultKey), room) : capWidth;
    const float padWidth = PadChipWidth(hint.pad ? hint.pad : "");
    const HintPositions at = PlaceHints(capWidth, restingCapWidth, padWidth, radius, place);
    GameObject* cap = nullptr;
    Text* capLabel = nullptr;
    // An action gets a cap even while it has no key label. It is only hidden, so KeyHint has an
    // object to show once a key is bound.
    if (!key.empty() || action) {
        cap = Centered("KeyHint", target, {0.5f, 0.5f}, at.cap, {capWidth, 26});
        AddImage(cap, HudIcons::Rounded({capWidth, 26}, 7.0f), Color{0.96f, 0.93f, 0.85f, 0.95f});
        capLabel = AddText(Stretched("Key", cap), key, KeyCapFontSize(key, capWidth),
                           Color{0.12f, 0.09f, 0.06f, 1}, TextAnchor::MIDDLE_CENTER, true);
        // A name with a space ("R Shift") stays on one line: it shrinks to fit instead.
        capLabel->wrap = false;
        cap->SetActive(!key.empty());
    }
    GameObject* chip = nullptr;
    if (hint.pad) {
        chip = Centered("PadHint", target, {0.5f, 0.5f}, at.pad, {padWidth, 26});
        AddImage(chip, HudIcons::Rounded({padWidth, 26}, 13.0f), hint.padColor);
        AddText(Stretched("Pad", chip), hint.pad, 14, Color{1, 1, 1, 1}, TextAnchor::MIDDLE_CENTER, true);
    }
    if (action) {
        auto* follower = target->AddComponent<KeyHint>();
        follower->action = *action;
        follower->place = place;
        follower->radius = radius;
        follower->capRoom = room;
        follower->restingCapWidth = restingCapWidth;
        follower->cap = cap;
        follower->capLabel = capLabel;
        follower->chip = chip;
        follower->chipWidth = padWidth;
        follower->MarkShown();
    }
}

Button* RoundButton(GameObject* parent, const ButtonSpec& spec, Image** iconOut) {
    const HudIcons& icons = HudIcons::Shared();
    GameObject* o = Centered(spec.name, parent, spec.anchor, spec.pos, {spec.size, spec.size});
    Image* disc = AddImage(o, icons.disc, Color{1, 1, 1, 1}, true);
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = disc;
    // The inset is a fifth of the size on each side: a button of 72 has an icon of 43.2.
    Image* icon = AddImage(Stretched("Icon", o, spec.size * 0.2f), spec.icon, Color{1, 1, 1, 1});
    if (iconOut)
        *iconOut = icon;
    AddHints(o, spec.hint, spec.size * 0.5f, spec.hintPlace, spec.name);
    // A button with no keys, no pad buttons and no action is left unregistered and works by
    // pointer alone. The action test matters for callers that pass no keys, such as FrameWindow's
    // close button.
    if (!spec.keys.empty() || !spec.pads.empty() || KeyBindings::ActionOf(spec.name))
        BindButton(button, spec.name, spec.keys, spec.pads);
    return button;
}

Button* TextButton(GameObject* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 pos,
                   Vector2 size, std::string label, int fontSize, Text** labelOut) {
    GameObject* o = Node(name, parent, anchor, pivot, pos, size);
    // The corner radius is capped at half the height: 12 for a button 56 high, 10 for one 20 high.
    Image* back = AddImage(o, HudIcons::Rounded(size, std::min(12.0f, size.y * 0.5f)), Color{1, 1, 1, 1}, true);
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = back;
    Text* text = AddText(Stretched("Label", o, 4.0f), std::move(label), fontSize, Color{0.16f, 0.11f, 0.06f, 1},
                         TextAnchor::MIDDLE_CENTER, true);
    if (labelOut)
        *labelOut = text;
    // The caller cannot pass keys here, so a text button has a key and a hint only through an
    // action of its name.
    if (KeyBindings::ActionOf(name)) {
        AddHints(o, {}, size.y * 0.5f, HintPlace::LEFT, name);
        BindButton(button, name, {}, {});
    }
    return button;
}

WindowFrame FrameWindow(GameObject* root, Vector2 size, const char* closeName) {
    // Covers the whole root and takes the pointer, so clicks beside the panel do not reach the
    // menu behind it. It is created first so that the panel lies over it.
    AddImage(Stretched("Shade", root), Sprite{}, WINDOW_SHADE, true);
    GameObject* panel = Panel("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, WINDOW_PANEL);
    Text* title = AddText(Node("Title", panel, {0.5f, 1}, {0.5f, 0.5f}, {0, -38}, {600, 50}), "", 34, GOLD,
                          TextAnchor::MIDDLE_CENTER, true);
    // No key is given, so it can come only from an action named `closeName`. The centre offset
    // leaves 14 units to the panel's side and 10 to its top.
    Button* close =
        RoundButton(panel, {closeName, {1, 1}, {-44, -40}, 60, HudIcons::Shared().questCancel, {}, {}, {}, HintPlace::LEFT});
    return {panel, title, close};
}

Slider* SliderControl(GameObject* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 pos,
                      Vector2 size) {
    const float radius = size.y * 0.5f;
    GameObject* o = Node(name, parent, anchor, pivot, pos, size);
    // The whole height takes the pointer; the track is drawn thinner within it.
    AddImage(o, Sprite{}, Color{0, 0, 0, 0}, true);
    GameObject* track = Stretched("Track", o);
    // Replaces the zero margins from Stretched. At a height of 40 the radius is 20, and 10 off the
    // top and bottom leaves a track 20 high, the height its rounded sprite is made for. The fill,
    // 2 further in, is 16 high.
    track->GetComponent<RectTransform>()->Stretch(0.0f, radius * 0.5f, 0.0f, radius * 0.5f);
    AddImage(track, HudIcons::Rounded({size.x, radius}, radius * 0.5f), BAR_BACK);
    GameObject* fill = Stretched("Fill", track, 2.0f);
    AddImage(fill, HudIcons::Rounded({size.x, radius - 4.0f}, radius * 0.5f - 2.0f), GOLD);
    // The slider stretches the knob over its height: only its width is its own.
    GameObject* knob = Node("Knob", o, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size.y, 0});
    AddImage(knob, HudIcons::Shared().knob, Color{1, 1, 1, 1});
    auto* slider = o->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = knob->GetComponent<RectTransform>();
    return slider;
}

void BindButton(Button* button, const char* name, const std::vector<Key>& keys,
                const std::vector<GamepadButton>& pads) {
    World& world = button->world();
    // Done even when there is no input system. The name passed here and to the input calls below
    // must be the same, as it is what links a key to this button.
    world.GetOrAddSystem<CanvasSystem>(world).events().RegisterButton(name, button);
    if (InputSystem* input = Input::system()) {
        // With an action, `keys` is ignored in favour of the player's bindings. Pad buttons are
        // not part of this choice and are bound in both cases.
        if (KeyBindings::ActionOf(name)) {
            input->SetButtonKeys(name, KeyBindings::KeysOf(name));
        } else {
            for (Key key : keys)
                input->BindKey(name, key);
        }
        for (GamepadButton pad : pads)
            input->BindGamepadButton(name, pad);
    }
}

}  // namespace ho::ui
