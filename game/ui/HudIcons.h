#pragma once
// The HUD's pictures, drawn in code once per run: the eight special-button pictures in the
// order of their state values, the child special pictures (0 feed, 1 drink), the pick and
// drop pictures, the child's need pictures, the spouse marker, the other buttons' symbols,
// the vital bars' icons, the button disc and the
// rounded boxes of panels and bars. Every picture is white-on-transparent where it is tinted by its
// image's colour, coloured where its colours carry meaning (water blue, hearts red).
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"

#include "engine/ui/Sprite.h"

namespace ho {

struct HudIcons {
    std::vector<Sprite> special;       // enter, exit, sleep, family, drink, child, child eat, snow heap
    std::vector<Sprite> childSpecial;  // feed the child, the child drinks
    std::vector<Sprite> pick;          // pick up, drop
    std::vector<Sprite> childNeeds;    // the child's needs, by ChildNeed value: acorn, berry,
                                       // mushroom, mouse, snake, badger, sleep, drink
    Sprite attack, eat, jump, menu, questHelp, questCancel, childCall, childUncall, childEat;
    Sprite health, satiety, rest, cold, experience, home, nest, wings, ok;
    Sprite goldCorn, iceCorn;  // the collectibles
    Sprite spouse;             // the marker over the nearest potential spouse
    Sprite disc;               // a button's round backdrop
    Sprite stickBase;          // the joystick's ring
    Sprite knob;               // the joystick's knob

    // Drawn on first use; the main thread only.
    static const HudIcons& Shared();
    // A white rounded box of `size` pixels (a panel or a bar drawn one pixel per canvas
    // unit, so its corners stay round however wide it is), filled, or only its outline
    // `outline` pixels wide. Shared by size.
    static Sprite Rounded(Vector2 size, float radius, float outline = 0.0f);
};

}  // namespace ho
