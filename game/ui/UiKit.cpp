#include "game/ui/UiKit.h"

#include <string_view>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HudIcons.h"

namespace ho::ui {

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
    AddImage(o, HudIcons::Rounded(size, 18.0f), color, true);
    return o;
}

void AddHints(GameObject* target, const Hint& hint, float radius, HintPlace place) {
    const float capWidth =
        hint.key ? 14.0f + 11.0f * static_cast<float>(std::string_view(hint.key).size()) : 0.0f;
    const float padWidth =
        hint.pad ? std::max(26.0f, 10.0f + 10.0f * static_cast<float>(std::string_view(hint.pad).size()))
                 : 0.0f;
    const float gap = hint.key && hint.pad ? 4.0f : 0.0f;
    const float total = capWidth + gap + padWidth;
    float x = radius * 0.55f - capWidth * 0.5f;  // left edge of the row
    float y = -radius * 0.78f;
    if (place == HintPlace::BELOW) {
        x = -total * 0.5f;
        y = -radius - 16.0f;
    } else if (place == HintPlace::LEFT) {
        x = -radius - 8.0f - total;
        y = 0.0f;
    }
    if (hint.key) {
        GameObject* cap = Centered("KeyHint", target, {0.5f, 0.5f}, {x + capWidth * 0.5f, y}, {capWidth, 26});
        AddImage(cap, HudIcons::Rounded({capWidth, 26}, 7.0f), Color{0.96f, 0.93f, 0.85f, 0.95f});
        AddText(Stretched("Key", cap), hint.key, 15, Color{0.12f, 0.09f, 0.06f, 1}, TextAnchor::MIDDLE_CENTER,
                true);
    }
    if (hint.pad) {
        GameObject* chip = Centered("PadHint", target, {0.5f, 0.5f},
                                    {x + capWidth + gap + padWidth * 0.5f, y}, {padWidth, 26});
        AddImage(chip, HudIcons::Rounded({padWidth, 26}, 13.0f), hint.padColor);
        AddText(Stretched("Pad", chip), hint.pad, 14, Color{1, 1, 1, 1}, TextAnchor::MIDDLE_CENTER, true);
    }
}

Button* RoundButton(GameObject* parent, const ButtonSpec& spec, Image** iconOut) {
    const HudIcons& icons = HudIcons::Shared();
    GameObject* o = Centered(spec.name, parent, spec.anchor, spec.pos, {spec.size, spec.size});
    Image* disc = AddImage(o, icons.disc, Color{1, 1, 1, 1}, true);
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = disc;
    Image* icon = AddImage(Stretched("Icon", o, spec.size * 0.2f), spec.icon, Color{1, 1, 1, 1});
    if (iconOut)
        *iconOut = icon;
    AddHints(o, spec.hint, spec.size * 0.5f, spec.hintPlace);
    if (!spec.keys.empty() || !spec.pads.empty())
        BindButton(button, spec.name, spec.keys, spec.pads);
    return button;
}

void BindButton(Button* button, const char* name, const std::vector<Key>& keys,
                const std::vector<GamepadButton>& pads) {
    World& world = button->world();
    world.GetOrAddSystem<CanvasSystem>(world).events().RegisterButton(name, button);
    if (InputSystem* input = Input::system()) {
        for (Key key : keys)
            input->BindKey(name, key);
        for (GamepadButton pad : pads)
            input->BindGamepadButton(name, pad);
    }
}

}  // namespace ho::ui
