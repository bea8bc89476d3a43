/*
 * Keeps one key cap true to its binding by comparing version numbers, so a frame with no change
 * costs one comparison. Refresh measures the label, asks PlaceHints for both positions, then
 * writes the cap and chip.
 */
#include "game/ui/KeyHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HudIcons.h"

namespace ho {
namespace {

void PlaceCentre(GameObject* o, Vector2 at, float width) {
    if (auto* rt = o->GetComponent<RectTransform>()) {
        rt->anchoredPosition = at;
        rt->sizeDelta.x = width;
    }
}

}  // namespace

void KeyHint::Reflect(Reflector& r) {
    r.Property<std::string>("key", [this] { return capLabel ? capLabel->text : std::string(); });
}

void KeyHint::OnEnable() {
    // shown_ starts at 0 and the version at 1, so a hint that nobody marked as shown is laid out
    // here, before its first Update.
    if (shown_ != KeyBindings::version())
        Refresh();
}

void KeyHint::Update() {
    if (shown_ != KeyBindings::version())
        Refresh();
}

void KeyHint::Refresh() {
    shown_ = KeyBindings::version();
    const std::string label = KeyBindings::KeyLabel(KeyBindings::KeyOf(action));
    const float capWidth = ui::KeyCapWidth(label, capRoom);
    const ui::HintPositions at =
        ui::PlaceHints(capWidth, restingCapWidth, chip ? chipWidth : 0.0f, radius, place);
    if (cap) {
        cap->SetActive(!label.empty());
        PlaceCentre(cap.get(), at.cap, capWidth);
        // A cap of width 0 keeps its old sprite, as there is no box to round.
        if (auto* back = cap->GetComponent<Image>(); back && capWidth > 0.0f)
            back->sprite = HudIcons::Rounded({capWidth, 26}, 7.0f);
    }
    if (capLabel) {
        capLabel->text = label;
        capLabel->fontSize = ui::KeyCapFontSize(label, capWidth);
    }
    if (chip)
        PlaceCentre(chip.get(), at.pad, chipWidth);
}

}  // namespace ho
