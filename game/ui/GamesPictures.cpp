/*
 * Assembles the set of sprites for the games service's screens. Make paints the two medals and two
 * arrows through one PicturePainting, then fills the symbols table with sprites taken from
 * HudIcons and WindowPictures, whose shared sets it asks for on the way. Shared keeps one finished
 * set for the whole run, while a direct call to Make paints the four pictures anew.
 */
#include "game/ui/GamesPictures.h"

#include "game/ui/Advice.h"
#include "game/ui/HudIcons.h"
#include "game/ui/PicturePainting.h"
#include "game/ui/WindowPictures.h"

namespace ho {
namespace {

// Width and height of each painted picture; the painters below use fixed coordinates centred on
// 64, so changing this alone would not rescale them.
constexpr int MEDAL = 128;
const Color INK{0.99f, 0.97f, 0.90f, 1.0f};

// Painted from the outside in, each layer over the last: the disc of radius 54 leaves 8 units of
// the rim's 62 showing. The gradient runs from y 10 to 118, which is 64 minus and plus 54, the
// disc's full height.
void Medal(VectorPainter& p, Color light, Color dark, Color rim) {
    p.Circle({64, 64}, 62, rim);
    p.Circle({64, 64}, 54, Paint::Linear(light, {64, 10}, dark, {64, 118}));
    p.StrokeCircle({64, 64}, 46, 3, Color{1, 1, 1, 0.35f});
}

void LockedMedal(VectorPainter& p) {
    Medal(p, {0.42f, 0.42f, 0.44f, 1}, {0.22f, 0.22f, 0.24f, 1}, {0.30f, 0.30f, 0.32f, 1});
}

void UnlockedMedal(VectorPainter& p) {
    Medal(p, {0.99f, 0.86f, 0.42f, 1}, {0.74f, 0.46f, 0.08f, 1}, {0.55f, 0.33f, 0.05f, 1});
}

void Previous(VectorPainter& p) {
    p.Stroke({{80, 28}, {44, 64}, {80, 100}}, 14, INK);
}

void Next(VectorPainter& p) {
    // The mirror image of Previous about x = 64: 80 becomes 48 and 44 becomes 84.
    p.Stroke({{48, 28}, {84, 64}, {48, 100}}, 14, INK);
}

}  // namespace

GamesPictures GamesPictures::Make() {
    GamesPictures g;
    PicturePainting painting;
    g.lockedMedal = painting.Draw("locked medal", MEDAL, MEDAL, LockedMedal);
    g.unlockedMedal = painting.Draw("unlocked medal", MEDAL, MEDAL, UnlockedMedal);
    g.previous = painting.Draw("previous page", MEDAL, MEDAL, Previous);
    g.next = painting.Draw("next page", MEDAL, MEDAL, Next);
    painting.Finish();

    const HudIcons& hud = HudIcons::Shared();
    const WindowPictures& menu = WindowPictures::Shared();
    // Places a sprite by the icon's enum value, the same index Symbol reads, so the order of the
    // calls is free. An icon added to the enum needs a call here, or its slot keeps a default
    // Sprite.
    auto set = [&g](AchievementIcon icon, const Sprite& sprite) {
        g.symbols[static_cast<size_t>(icon)] = sprite;
    };
    set(AchievementIcon::GLIDE, hud.wings);
    set(AchievementIcon::GOLD_ACORN, hud.goldCorn);
    set(AchievementIcon::FAMILY, hud.special[3]);
    set(AchievementIcon::WOLF, menu.advice[static_cast<size_t>(Advice::Wolf)]);
    set(AchievementIcon::HUNT, hud.attack);
    set(AchievementIcon::HOME, hud.home);
    set(AchievementIcon::LEVEL, hud.experience);
    set(AchievementIcon::FOOD, hud.satiety);
    set(AchievementIcon::PLACE, menu.advice[static_cast<size_t>(Advice::Escape)]);
    set(AchievementIcon::EXPLORER, menu.homePage);
    set(AchievementIcon::ICE_ACORN, hud.iceCorn);
    set(AchievementIcon::SNOW, hud.special[7]);
    set(AchievementIcon::CHILD, hud.special[5]);
    set(AchievementIcon::WINTER, menu.seasons[1]);
    set(AchievementIcon::FOREST, menu.achievements);
    return g;
}

const GamesPictures& GamesPictures::Shared() {
    static const GamesPictures pictures = Make();
    return pictures;
}

}  // namespace ho
