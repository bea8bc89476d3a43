/*
 * Draws a pair of help pictures for each help index in code, each pair only when it is asked for,
 * plus one small arrow. Helper functions paint grounds and things in picture pixels, y growing
 * downwards and later calls covering earlier ones; Pairs combines them into two painters per index
 * without running them. The constructor stores those painters and hands out blank textures
 * straight away. Paint later runs one pair on two worker threads, waits for both and moves the
 * results into the textures already handed out. The painters refer to the shared HUD icons, so
 * those must still be alive whenever Paint runs.
 */
#include "game/ui/QuestHelpPictures.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "game/ui/HudIcons.h"
#include "game/ui/PicturePainting.h"

namespace ho {
namespace {

// Only the backgrounds and a few edges follow S. The scenes place their figures with literal
// coordinates, so a different SIZE would move the edges and leave the figures where they are.
constexpr float S = QuestHelpPictures::SIZE;
constexpr float PI = std::numbers::pi_v<float>;
using Points = std::vector<Vector2>;

const Color WHITE{1, 1, 1, 1};
const Color INK{0.99f, 0.97f, 0.90f, 1.0f};
const Color DARK{0.10f, 0.07f, 0.04f, 1.0f};
const Color BARK_LIGHT{0.58f, 0.40f, 0.24f, 1.0f};
const Color BARK_DARK{0.36f, 0.23f, 0.12f, 1.0f};
const Color HOLLOW{0.13f, 0.07f, 0.03f, 1.0f};
const Color FUR{0.82f, 0.46f, 0.20f, 1.0f};
const Color RIVAL_FUR{0.52f, 0.40f, 0.32f, 1.0f};
const Color CHILD_FUR{0.90f, 0.58f, 0.30f, 1.0f};
const Color GOLD_FUR{1.0f, 0.80f, 0.25f, 1.0f};
const Color SIBERIAN_FUR{0.62f, 0.68f, 0.78f, 1.0f};
const Color LEAF{0.24f, 0.55f, 0.22f, 1.0f};
const Color BERRY{0.82f, 0.10f, 0.22f, 1.0f};
const Color CAP{0.55f, 0.32f, 0.14f, 1.0f};
const Color STEM{0.96f, 0.91f, 0.78f, 1.0f};
const Color WATER_LIGHT{0.55f, 0.80f, 0.98f, 1.0f};
const Color WATER_DEEP{0.18f, 0.45f, 0.78f, 1.0f};
const Color ALARM{1.0f, 0.22f, 0.14f, 1.0f};
const Color SPARKLE{1.0f, 0.98f, 0.85f, 1.0f};

// The look of the land under an open sky.
struct Land {
    // The sky runs from skyTop at the upper edge to skyLow at GROUND, the grass from grassTop at
    // GROUND to grassLow at the lower edge; hills is one flat colour. The lands below are filled
    // by position, so a change of order here has to be made there too.
    Color skyTop, skyLow, hills, grassTop, grassLow;
};
const Land SUMMER{{0.45f, 0.70f, 0.95f, 1},
                  {0.82f, 0.92f, 0.98f, 1},
                  {0.36f, 0.58f, 0.40f, 1},
                  {0.47f, 0.72f, 0.30f, 1},
                  {0.28f, 0.50f, 0.18f, 1}};
const Land AUTUMN{{0.55f, 0.60f, 0.66f, 1},
                  {0.86f, 0.84f, 0.78f, 1},
                  {0.72f, 0.48f, 0.22f, 1},
                  {0.62f, 0.62f, 0.28f, 1},
                  {0.44f, 0.42f, 0.16f, 1}};
const Land WINTER{{0.62f, 0.74f, 0.88f, 1},
                  {0.90f, 0.94f, 0.98f, 1},
                  {0.78f, 0.84f, 0.92f, 1},
                  {0.96f, 0.98f, 1.0f, 1},
                  {0.80f, 0.86f, 0.95f, 1}};
// HollowTrunk also measures from this line: its foot stands 40 below, at 208, so that the tree
// stands on the grass and not on the horizon.
constexpr float GROUND = 168.0f;  // where the land meets the sky's hills

// Goes round the centre in equal angles, with a separate radius for x and y. The point at the full
// turn is left out because it would repeat the first one, so an outline has to be stroked with the
// closing flag, as the entrances do. Small shapes such as leaves get by with 16 steps.
Points Ellipse(Vector2 centre, Vector2 radius, int steps = 28) {
    Points points;
    for (int k = 0; k < steps; ++k) {
        const float a = 2.0f * PI * static_cast<float>(k) / static_cast<float>(steps);
        points.push_back(centre + radius * Vector2{std::cos(a), std::sin(a)});
    }
    return points;
}

// ---- grounds ---------------------------------------------------------------------------

void Landscape(VectorPainter& p, const Land& land) {
    // The sky fills the whole square first, and the hills and the grass then cover its lower part.
    p.RoundedBox({0, 0}, {S, S}, 0, Paint::Linear(land.skyTop, {0, 0}, land.skyLow, {0, GROUND}));
    // The hills reach 4 below GROUND and the grass is painted over that strip, so no line of sky
    // can show through where the two meet.
    p.Polygon({{0, GROUND + 4}, {0, 132}, {58, 114}, {118, 130}, {186, 104}, {S, 124}, {S, GROUND + 4}},
              land.hills);
    p.RoundedBox({0, GROUND}, {S, S}, 0, Paint::Linear(land.grassTop, {0, GROUND}, land.grassLow, {0, S}));
    const Color tuft = glm::mix(land.grassLow, DARK, 0.2f);
    for (float x : {18.0f, 74.0f, 132.0f, 198.0f, 238.0f}) {
        // Spreads the tufts over different heights without random numbers, so the picture comes
        // out the same each time. For x = 74, 125.8 modulo 40 is 5.8 and the tuft stands at 230.2;
        // for x = 18 it stands at 205.4.
        const float y = 236.0f - std::fmod(x * 1.7f, 40.0f);
        p.Stroke({{x, y}, {x - 5, y - 12}}, 3, tuft);
        p.Stroke({{x + 5, y}, {x + 8, y - 13}}, 3, tuft);
    }
}

void HollowInside(VectorPainter& p) {
    p.RoundedBox(
        {0, 0}, {S, S}, 0,
        Paint::Linear(Color{0.42f, 0.27f, 0.15f, 1}, {128, 0}, Color{0.16f, 0.09f, 0.04f, 1}, {128, S}));
    // The rings share a centre far down at y = 330, so only their upper arcs matter: the tops lie
    // at 160, 116 and 72 and read as the curved wall. The floor is painted last and covers the
    // arcs where they run down into it.
    for (float r : {170.0f, 214.0f, 258.0f})
        p.StrokeCircle({128, 330}, r, 6, Color{0.30f, 0.18f, 0.09f, 0.7f});
    p.Polygon(Ellipse({206, 62}, {30, 38}), Color{1.0f, 0.93f, 0.70f, 0.9f});  // the entrance, daylight
    p.Stroke(Ellipse({206, 62}, {30, 38}), 7, BARK_LIGHT, true);
    p.Polygon(Ellipse({128, 226}, {124, 36}), Color{0.26f, 0.15f, 0.07f, 1});
}

// A dark card behind a HUD button or bar, as the HUD's panels are.
void Card(VectorPainter& p) {
    p.RoundedBox(
        {0, 0}, {S, S}, 0,
        Paint::Linear(Color{0.30f, 0.24f, 0.17f, 1}, {128, 0}, Color{0.10f, 0.08f, 0.05f, 1}, {128, S}));
    p.Circle({128, 128}, 104, Color{1.0f, 0.92f, 0.70f, 0.10f});
}

// ---- things ----------------------------------------------------------------------------

void Icon(VectorPainter& p, const Sprite& icon, Vector2 centre, float size, Color tint = WHITE) {
    // An icon without a texture is skipped, which leaves a gap in the picture but lets the rest be
    // painted. The target is a square of side `size` around `centre`, unlike most figures below,
    // which are placed by their feet.
    if (icon.texture)
        p.Stamp(*icon.texture, centre - Vector2{size * 0.5f}, centre + Vector2{size * 0.5f}, tint);
}

// A HUD button as the HUD draws it: the disc with the icon on 60 % of it.
void HudButton(VectorPainter& p, const Sprite& icon, Vector2 centre, float size) {
    // This runs on a worker thread during Paint. Pairs has already asked for the shared icons in
    // the constructor, so they are not first created here.
    const HudIcons& hud = HudIcons::Shared();
    Icon(p, hud.disc, centre, size);
    Icon(p, icon, centre, size * 0.6f);
}

// A four-pointed star: the tips lie at distance r and the corners between them at a quarter of r
// on both axes. With r = 12 a tip is 12 away and an inner corner sits at (3, 3), about 4.2 away,
// which makes the points slender.
void Sparkle(VectorPainter& p, Vector2 at, float r, Color color = SPARKLE) {
    p.Polygon({at + Vector2{0, -r}, at + Vector2{r * 0.25f, -r * 0.25f}, at + Vector2{r, 0},
               at + Vector2{r * 0.25f, r * 0.25f}, at + Vector2{0, r}, at + Vector2{-r * 0.25f, r * 0.25f},
               at + Vector2{-r, 0}, at + Vector2{-r * 0.25f, -r * 0.25f}},
              color);
}

// A big trunk standing on the ground at `x`, with a hollow's entrance in it.
void HollowTrunk(VectorPainter& p, float x, float half, bool snowy = false) {
    // The trunk starts at the upper edge of the picture and widens only near the ground. With x =
    // 178 and half = 42 it spans 136 to 220 at the top and 106 to 250 at the foot, so a caller
    // needs 30 more than `half` free on each side.
    const float base = GROUND + 40.0f;
    p.Polygon({{x - half, 0},
               {x + half, 0},
               {x + half + 10, base - 16},
               {x + half + 30, base},
               {x - half - 30, base},
               {x - half - 10, base - 16}},
              Paint::Linear(BARK_LIGHT, {x - half, 0}, BARK_DARK, {x + half, 0}));
    for (float dx : {-0.55f, -0.1f, 0.4f})
        p.Stroke({{x + dx * half, 8}, {x + dx * half + 5, 70}, {x + dx * half - 3, 150}}, 4,
                 Color{0.30f, 0.18f, 0.09f, 0.6f});
    // The entrance height is fixed and does not depend on the trunk's width. The arrow in
    // IntoTheHollow and the warm glow in picture 20 are aimed at this height by literal
    // coordinates, so they have to move along with it.
    const Vector2 entrance{x, 104};
    p.Polygon(Ellipse(entrance, {half * 0.55f, half * 0.78f}), HOLLOW);
    p.Stroke(Ellipse(entrance, {half * 0.55f, half * 0.78f}), 6, BARK_LIGHT, true);
    // The snow goes on last, over the bark and the rim. The drift is 14 wider on each side than
    // the trunk's foot and hides its straight lower edge; the second patch lies on the entrance's
    // lower rim.
    if (snowy) {
        p.Polygon(Ellipse({x, base + 2}, {half + 44, 12}), Color{0.97f, 0.99f, 1.0f, 1});
        p.Polygon(Ellipse(entrance + Vector2{0, half * 0.8f}, {half * 0.6f, 6}),
                  Color{0.97f, 0.99f, 1.0f, 1});
    }
}

// A squirrel seen from the side, its feet at `at`, facing right (dir 1) or left (-1); about
// 120 pixels tall at scale 1.
void Squirrel(VectorPainter& p, Vector2 at, float s, Color fur, float dir = 1.0f) {
    // Maps figure coordinates, with the feet at the origin and up being negative y, into the
    // picture. `dir` mirrors the x offsets only, while the radii stay positive, so it should be
    // exactly 1 or -1. At scale 0.5 the tail's top, 116 above the feet, ends up 58 above `at`.
    auto q = [&](float x, float y) { return at + Vector2{x * dir, y} * s; };
    // The darker and lighter parts are mixed from the fur, so one colour is enough to make a
    // rival, a child or a golden squirrel.
    const Color shade = glm::mix(fur, DARK, 0.28f);
    const Color belly = glm::mix(fur, Color{1.0f, 0.95f, 0.85f, 1}, 0.6f);
    p.Circle(q(-34, -40), 22 * s, shade);  // the tail, curled up behind
    p.Circle(q(-44, -66), 21 * s, fur);
    p.Circle(q(-34, -94), 18 * s, fur);
    p.Circle(q(-16, -104), 12 * s, fur);
    p.Polygon(Ellipse(q(0, -30), Vector2{24, 30} * s), fur);
    p.Polygon(Ellipse(q(9, -26), Vector2{12, 19} * s), belly);
    // The ear comes before the head, whose circle covers the ear's base; the tail was drawn before
    // the body for the same reason.
    p.Polygon({q(6, -72), q(10, -94), q(20, -74)}, shade);
    p.Circle(q(16, -62), 17 * s, fur);
    p.Circle(q(23, -65), 3.6f * s, DARK);
    p.Circle(q(24, -66), 1.2f * s, WHITE);
    p.Circle(q(32, -58), 2.8f * s, shade);
    p.Polygon(Ellipse(q(18, -34), Vector2{6, 9} * s), shade);  // a front paw
    p.Polygon(Ellipse(q(10, -3), Vector2{11, 4} * s), shade);
    p.Polygon(Ellipse(q(-12, -4), Vector2{14, 5} * s), shade);
}

void Mouse(VectorPainter& p, Vector2 at, float s) {
    // The origin is the ground under the body, as for the squirrel, but there is no direction: the
    // mouse faces right.
    auto q = [&](float x, float y) { return at + Vector2{x, y} * s; };
    const Color grey{0.62f, 0.60f, 0.62f, 1}, pink{0.96f, 0.66f, 0.70f, 1};
    p.Stroke({q(-30, -10), q(-50, -4), q(-66, -14), q(-80, -8)}, 4 * s, pink);
    p.Polygon(Ellipse(q(0, -16), Vector2{32, 17} * s), grey);
    p.Circle(q(30, -20), 13 * s, grey);
    p.Circle(q(22, -34), 9 * s, grey);
    p.Circle(q(22, -34), 5.5f * s, pink);
    p.Circle(q(34, -23), 2.6f * s, DARK);
    p.Circle(q(43, -18), 2.6f * s, pink);
}

void Snake(VectorPainter& p, Vector2 at, float s) {
    Points body, belly;
    for (int k = 0; k <= 26; ++k) {
        const float t = static_cast<float>(k);
        // The body is a sine wave sampled at 27 points, 6.5 apart, so x runs from -90 to 79 before
        // scaling. The angle ends at 26 * 0.42 = 10.92 radians, about one and three quarter waves.
        // The centre line stays between 46 and 2 above `at`.
        const Vector2 point = at + Vector2{-90 + t * 6.5f, -24 - 22 * std::sin(t * 0.42f)} * s;
        body.push_back(point);
        belly.push_back(point + Vector2{0, 5 * s});
    }
    p.Stroke(body, 22 * s, Color{0.30f, 0.55f, 0.20f, 1});
    p.Stroke(belly, 7 * s, Color{0.78f, 0.82f, 0.42f, 1});
    // The head hangs on the last body point, so it follows when the wave or the number of points
    // changes; the eye and the forked tongue are placed from the head in turn.
    const Vector2 head = body.back() + Vector2{8, -6} * s;
    p.Polygon(Ellipse(head, Vector2{18, 13} * s), Color{0.26f, 0.50f, 0.18f, 1});
    p.Circle(head + Vector2{5, -5} * s, 3 * s, DARK);
    p.Stroke({head + Vector2{17, 2} * s, head + Vector2{28, 2} * s, head + Vector2{33, -3} * s}, 2.4f * s,
             BERRY);
    p.Stroke({head + Vector2{28, 2} * s, head + Vector2{33, 6} * s}, 2.4f * s, BERRY);
}

void Badger(VectorPainter& p, Vector2 at, float s) {
    auto q = [&](float x, float y) { return at + Vector2{x, y} * s; };
    const Color grey{0.46f, 0.45f, 0.43f, 1}, black{0.12f, 0.12f, 0.12f, 1};
    // The legs are drawn before the body. They reach up to 18 above the ground and the body comes
    // down to 8, so their rounded tops vanish inside it.
    for (float x : {-30.0f, -12.0f, 16.0f, 32.0f})
        p.RoundedBox(q(x - 6, -18), q(x + 6, 0), 4 * s, black);
    p.Polygon(Ellipse(q(0, -30), Vector2{46, 22} * s), grey);
    p.Polygon(Ellipse(q(40, -30), Vector2{22, 16} * s), WHITE);
    p.Polygon({q(44, -44), q(80, -27), q(44, -16)}, WHITE);
    p.Polygon({q(26, -44), q(78, -28), q(32, -34)}, black);  // the stripes over the eyes
    p.Polygon({q(28, -18), q(78, -26), q(34, -25)}, black);
    p.Circle(q(30, -46), 6 * s, black);
    p.Circle(q(80, -27), 4.5f * s, black);
}

void Bush(VectorPainter& p, Vector2 at, float s, bool berries) {
    // Five overlapping circles make one leafy outline, with a lighter one on top for depth. The
    // berries come after the leaves so that they stay visible.
    for (Vector2 leaf :
         {Vector2{-36, -26}, Vector2{36, -26}, Vector2{-18, -50}, Vector2{20, -52}, Vector2{0, -28}})
        p.Circle(at + leaf * s, 30 * s, LEAF);
    p.Circle(at + Vector2{-10, -58} * s, 14 * s, Color{0.34f, 0.66f, 0.28f, 1});
    if (!berries)
        return;
    for (Vector2 b : {Vector2{-40, -30}, Vector2{-14, -44}, Vector2{12, -22}, Vector2{34, -40},
                      Vector2{-26, -12}, Vector2{22, -60}, Vector2{44, -16}}) {
        p.Circle(at + b * s, 7 * s, BERRY);
        p.Circle(at + (b + Vector2{-2, -2}) * s, 2 * s, Color{1, 1, 1, 0.7f});
    }
}

void Berries(VectorPainter& p, Vector2 at, float s) {
    // The leaf lies under the berries, so it goes first. `at` is near the bottom of the bunch: the
    // lowest berries reach 5 below it at scale 1.
    p.Polygon(Ellipse(at + Vector2{8, -20} * s, Vector2{10, 5} * s), LEAF);
    for (Vector2 b : {Vector2{-8, -4}, Vector2{8, -4}, Vector2{0, -15}}) {
        p.Circle(at + b * s, 9 * s, BERRY);
        p.Circle(at + (b + Vector2{-3, -3}) * s, 2.5f * s, Color{1, 1, 1, 0.7f});
    }
}

void Mushroom(VectorPainter& p, Vector2 at, float s) {
    p.RoundedBox(at + Vector2{-9, -34} * s, at + Vector2{9, 0} * s, 6 * s, STEM);
    Points cap;
    for (int k = 0; k <= 16; ++k)
        cap.push_back(at + Vector2{0, -30} * s +
                      Vector2{std::cos(PI + PI * k / 16.0f) * 30, std::sin(PI + PI * k / 16.0f) * 24} * s);
    p.Polygon(cap, CAP);
    p.Stroke({at + Vector2{-18, -42} * s, at + Vector2{-6, -50} * s}, 4 * s, Color{1, 1, 1, 0.3f});
}

void Branch(VectorPainter& p, Vector2 from, Vector2 to, float width) {
    // The twigs use this vector turned by a quarter, so they grow with the branch's length. From
    // (24, 214) to (112, 196) it is (88, -18), turned (18, 88), and the first twig ends near
    // (72.5, 227). On a branch drawn left to right the first twig hangs down and the second points
    // up; swapping the ends swaps the sides.
    const Vector2 along = to - from;
    p.Stroke({from, to}, width, BARK_DARK);
    p.Stroke({from + along * 0.35f, from + along * 0.5f + Vector2{-along.y, along.x} * 0.25f}, width * 0.55f,
             BARK_DARK);
    p.Stroke({from + along * 0.65f, from + along * 0.78f - Vector2{-along.y, along.x} * 0.22f}, width * 0.5f,
             BARK_DARK);
    for (float t : {0.25f, 0.9f})
        p.Polygon(Ellipse(from + along * t + Vector2{0, -width}, {width * 1.3f, width * 0.7f}, 16), LEAF);
}

void Rock(VectorPainter& p, Vector2 at, float s) {
    // `at` is the middle of the flat base, and the gradient runs from the height of the peak, 42
    // above, down to it.
    p.Polygon({at + Vector2{-34, 0} * s, at + Vector2{-26, -30} * s, at + Vector2{4, -42} * s,
               at + Vector2{32, -24} * s, at + Vector2{38, 0} * s},
              Paint::Linear(Color{0.70f, 0.70f, 0.68f, 1}, at + Vector2{0, -42} * s,
                            Color{0.42f, 0.42f, 0.42f, 1}, at));
}

// A curved arrow from `from` through near `bend` to `to`.
void CurvedArrow(VectorPainter& p, Vector2 from, Vector2 bend, Vector2 to, float width, Color color) {
    Points path;
    for (int k = 0; k <= 16; ++k) {
        const float t = static_cast<float>(k) / 16.0f;
        // A quadratic Bezier curve, which is pulled towards `bend` without reaching it. In
        // IntoTheHollow, from (70, 176) by (90, 86) to (150, 100), the middle of the curve is at
        // (100, 112).
        path.push_back((1 - t) * (1 - t) * from + 2 * (1 - t) * t * bend + t * t * to);
    }
    // The head points along the last piece of the curve. `to` must differ from the point before
    // it, as a vector of length zero has no direction to normalize.
    const Vector2 d = glm::normalize(to - path[path.size() - 2]);
    const Vector2 n{-d.y, d.x};
    const float head = width * 2.0f;
    // The line is ended at the back of the head so that its thick end does not stick out past the
    // tip. With width 9 the head starts 18 before `to` and its tip lies 7.2 beyond it, so leave
    // that much room at the target.
    path.back() = to - d * head;
    p.Stroke(path, width, color);
    p.Polygon({to + d * head * 0.4f, to - d * head + n * head, to - d * head - n * head}, color);
}

// A speech bubble above a figure, with what it wants in it.
void NeedBubble(VectorPainter& p, Vector2 at, const std::function<void(VectorPainter&, Vector2)>& inside) {
    // The tail starts inside the circle, which is drawn over it, so the two white shapes join
    // without a seam. `inside` gets the bubble's centre and has to keep its drawing within the
    // radius of 34.
    p.Polygon({at + Vector2{-12, 24}, at + Vector2{12, 24}, at + Vector2{-8, 46}}, WHITE);
    p.Circle(at, 34, WHITE);
    inside(p, at);
}

// A HUD bar, nearly empty and alarmed, beside its icon.
void LowBar(VectorPainter& p, const Sprite& icon, Color fill, float share) {
    Card(p);
    Icon(p, icon, {128, 82}, 84);
    p.RoundedBox({28, 150}, {228, 186}, 18, Color{0.05f, 0.04f, 0.03f, 0.9f});
    // `share` is a fraction from 0 to 1 of the 192 pixels inside the trough. For 0.14 the fill is
    // 26.9 wide and ends at x = 58.9.
    p.RoundedBox({32, 154}, {32 + 192 * share, 182}, 14, fill);
    p.StrokeRoundedBox({22, 144}, {234, 192}, 24, 6, ALARM);
    CurvedArrow(p, {200, 72}, {214, 100}, {206, 128}, 8, ALARM);
}

// The first picture of a collecting quest's second: the thing carried up into the hollow.
void IntoTheHollow(VectorPainter& p, const std::function<void(VectorPainter&, Vector2)>& item) {
    Landscape(p, SUMMER);
    HollowTrunk(p, 178, 42);
    // The item decides what the point means: an acorn is centred on it, while berries and
    // mushrooms stand on it. Callers therefore shift their item where needed to keep it below the
    // start of the arrow.
    item(p, {58, 214});
    CurvedArrow(p, {70, 176}, {90, 86}, {150, 100}, 9, INK);
}

void Acorn(VectorPainter& p, Vector2 at, float size) {
    // The satiety icon serves as the acorn. `at` is its centre, not its foot.
    Icon(p, HudIcons::Shared().satiety, at, size);
}

void FoodStore(VectorPainter& p) {
    const float scale = 0.8f;
    // Three rows of four, three and two acorns, painted from the bottom up so that each higher row
    // overlaps the one below and the lot reads as a heap.
    for (Vector2 at :
         {Vector2{70, 214}, Vector2{108, 220}, Vector2{146, 216}, Vector2{186, 212}, Vector2{90, 190},
          Vector2{128, 194}, Vector2{166, 190}, Vector2{110, 168}, Vector2{148, 168}})
        Acorn(p, at, 52 * scale);
    Mushroom(p, {60, 226}, 0.8f);
    Berries(p, {204, 228}, 0.9f);
    Mushroom(p, {198, 196}, 0.6f);
}

// ---- the pairs, by help index -----------------------------------------------------------

using Painter = std::function<void(VectorPainter&)>;

// Painters that are kept and run later, possibly both at once on different threads. They should
// only read what they share and draw on nothing but the painter passed to them.
struct Pair {
    Painter first, second;
};

Painter Button(const Sprite& icon) {
    // Holds a reference to the icon, not a copy, so the icon must outlive the returned painter.
    // Pass a member of the shared HudIcons, never a temporary.
    return [&icon](VectorPainter& p) {
        Card(p);
        HudButton(p, icon, {128, 128}, 190);
    };
}

std::vector<Pair> Pairs() {
    // Asking for the shared icons here makes sure they exist before a painter can run. The lambdas
    // capture the object behind this reference, so they remain valid after the function has
    // returned.
    const HudIcons& hud = HudIcons::Shared();
    // Used as the second picture by the four hunting entries, 4, 11, 12 and 21.
    const Painter attack = Button(hud.attack);
    // The position in this list is the help index, 0 to 22, and nothing else ties an entry to its
    // quest. Inserting or reordering entries shifts the pictures of the ones after them, so add
    // new ones at the end unless the indices change too.
    return {
        // 0 Find home: a hollow in a big tree, its marker on the HUD; then go in.
        {[&hud](VectorPainter& p) {
             Landscape(p, SUMMER);
             HollowTrunk(p, 128, 50);
             p.Circle({128, 40}, 30, Color{1.0f, 0.92f, 0.6f, 0.35f});
             Icon(p, hud.home, {128, 40}, 46);
             Squirrel(p, {48, 236}, 0.5f, FUR);
         },
         Button(hud.special[0])},
        // 1 Build a nest: branches from the forest floor into the hollow.
        {[](VectorPainter& p) {
             Landscape(p, SUMMER);
             Branch(p, {24, 214}, {112, 196}, 7);
             Branch(p, {150, 232}, {236, 222}, 7);
             Squirrel(p, {150, 200}, 0.55f, FUR, -1);
             Branch(p, {104, 168}, {150, 160}, 5);
         },
         [&hud](VectorPainter& p) {
             HollowInside(p);
             Icon(p, hud.nest, {112, 196}, 150);
             Branch(p, {130, 70}, {196, 96}, 7);
             CurvedArrow(p, {160, 116}, {168, 140}, {140, 156}, 7, INK);
         }},
        // 2 Sleep: the nest at home; then the sleep button.
        {[&hud](VectorPainter& p) {
             HollowInside(p);
             Icon(p, hud.nest, {120, 194}, 160);
             Icon(p, hud.rest, {108, 84}, 78, Color{1.0f, 0.9f, 0.5f, 1});
         },
         Button(hud.special[2])},
        // 3 Hunger: the satiety bar low; acorns, berries and mushrooms raise it.
        {[&hud](VectorPainter& p) {
             LowBar(p, hud.satiety, Color{0.95f, 0.60f, 0.18f, 1}, 0.14f);
         },
         [&hud](VectorPainter& p) {
             Landscape(p, SUMMER);
             Acorn(p, {60, 206}, 76);
             Berries(p, {134, 222}, 1.4f);
             Mushroom(p, {204, 230}, 1.3f);
             HudButton(p, hud.eat, {206, 64}, 84);
         }},
        // 4 Hunting: a squirrel.
        {[](VectorPainter& p) {
             Landscape(p, SUMMER);
             Squirrel(p, {150, 228}, 1.1f, RIVAL_FUR, -1);
             Sparkle(p, {66, 92}, 18, ALARM);
         },
         attack},
        // 5 Collect food: any food, carried into the hollow.
        {[](VectorPainter& p) {
             Landscape(p, SUMMER);
             Acorn(p, {56, 208}, 70);
             Mushroom(p, {132, 226}, 1.3f);
             Berries(p, {206, 226}, 1.4f);
         },
         [](VectorPainter& p) { IntoTheHollow(p, [](VectorPainter& q, Vector2 at) { Acorn(q, at, 64); }); }},
        // 6 Family: a squirrel on a branch with a heart over its head; then the heart button.
        {[&hud](VectorPainter& p) {
             Landscape(p, SUMMER);
             Branch(p, {0, 160}, {236, 148}, 14);
             Squirrel(p, {128, 150}, 0.8f, FUR, -1);
             Icon(p, hud.health, {118, 36}, 52);
         },
         Button(hud.special[3])},
        // 7 Child I: food stored at home; then the child button.
        {[](VectorPainter& p) {
             HollowInside(p);
             FoodStore(p);
         },
         Button(hud.special[5])},
        // 8 Golden acorn: hidden in a far corner; all thirty make a golden squirrel.
        {[&hud](VectorPainter& p) {
             Landscape(p, SUMMER);
             Rock(p, {70, 236}, 1.8f);
             Rock(p, {196, 240}, 1.5f);
             p.Circle({134, 206}, 34, Color{1.0f, 0.9f, 0.4f, 0.35f});
             Icon(p, hud.goldCorn, {134, 206}, 64);
             Sparkle(p, {166, 176}, 12);
         },
         [](VectorPainter& p) {
             Card(p);
             Squirrel(p, {140, 222}, 1.4f, GOLD_FUR);
             Sparkle(p, {56, 70}, 16);
             Sparkle(p, {206, 58}, 12);
             Sparkle(p, {214, 150}, 9);
         }},
        // 9 Explore: a path to a place not yet seen; the map fills in.
        {[](VectorPainter& p) {
             Landscape(p, SUMMER);
             p.Stroke({{40, S}, {96, 212}, {70, 190}, {150, 170}, {196, 122}}, 14,
                      Color{0.86f, 0.76f, 0.52f, 1});
             p.Stroke({{196, 122}, {196, 72}}, 4, DARK);
             p.Polygon({{196, 72}, {232, 84}, {196, 96}}, ALARM);
             Squirrel(p, {104, 232}, 0.45f, FUR);
         },
         [](VectorPainter& p) {
             Card(p);
             p.Polygon({{36, 52}, {220, 40}, {226, 212}, {30, 222}}, Color{0.93f, 0.86f, 0.66f, 1});
             for (float x : {96.0f, 160.0f})
                 p.Stroke({{x, 46}, {x + 4, 218}}, 3, Color{0.70f, 0.60f, 0.42f, 1});
             for (Vector2 dot : {Vector2{60, 190}, Vector2{78, 170}, Vector2{100, 158}, Vector2{124, 150},
                                 Vector2{146, 136}, Vector2{160, 116}})
                 p.Circle(dot, 5, Color{0.45f, 0.32f, 0.18f, 1});
             p.Stroke({{166, 76}, {196, 106}}, 9, ALARM);
             p.Stroke({{196, 76}, {166, 106}}, 9, ALARM);
         }},
        // 10 Nest repair: a worn nest; branches mend it.
        {[&hud](VectorPainter& p) {
             HollowInside(p);
             Icon(p, hud.nest, {124, 190}, 160);
             // Strokes in the dark colour of the hollow, laid over the nest icon, look like gaps
             // torn into it.
             p.Stroke({{92, 180}, {112, 200}, {100, 214}}, 5, HOLLOW);
             p.Stroke({{150, 176}, {142, 204}}, 5, HOLLOW);
             Branch(p, {176, 226}, {228, 238}, 5);
             Branch(p, {22, 230}, {64, 222}, 5);
         },
         [](VectorPainter& p) {
             IntoTheHollow(p, [](VectorPainter& q, Vector2 at) {
                 Branch(q, at + Vector2{-34, 8}, at + Vector2{34, -8}, 7);
             });
         }},
        // 11 Hunting: a mouse.
        {[](VectorPainter& p) {
             Landscape(p, SUMMER);
             Mouse(p, {132, 222}, 2.0f);
         },
         attack},
        // 12 Hunting: a snake.
        {[](VectorPainter& p) {
             Landscape(p, SUMMER);
             Snake(p, {128, 222}, 1.2f);
         },
         attack},
        // 13 Collect berries: on the bushes.
        {[](VectorPainter& p) {
             Landscape(p, SUMMER);
             Bush(p, {128, 226}, 1.6f, true);
         },
         [](VectorPainter& p) {
             IntoTheHollow(p, [](VectorPainter& q, Vector2 at) { Berries(q, at, 1.6f); });
         }},
        // 14 Collect acorns: on the branches and under the trees.
        {[](VectorPainter& p) {
             Landscape(p, SUMMER);
             Branch(p, {0, 40}, {S, 58}, 12);
             // The acorns hang at slightly different heights to follow the sloping branch: x = 60,
             // 124 and 196 give y = 80, 84 and 96.
             for (float x : {60.0f, 124.0f, 196.0f})
                 Acorn(p, {x, 80 + std::fmod(x, 20.0f)}, 54);
             Acorn(p, {84, 222}, 56);
             Acorn(p, {168, 230}, 50);
         },
         [](VectorPainter& p) { IntoTheHollow(p, [](VectorPainter& q, Vector2 at) { Acorn(q, at, 64); }); }},
        // 15 Collect mushrooms: near the trees and in the grass.
        {[](VectorPainter& p) {
             Landscape(p, SUMMER);
             p.Polygon({{0, 0}, {40, 0}, {52, 220}, {0, 226}},
                       Paint::Linear(BARK_LIGHT, {0, 0}, BARK_DARK, {50, 0}));
             Mushroom(p, {84, 226}, 1.5f);
             Mushroom(p, {150, 214}, 1.1f);
             Mushroom(p, {204, 234}, 1.3f);
         },
         [](VectorPainter& p) {
             // A mushroom stands on its point while the others lie around it, so it is moved down
             // by 22 to sit at the same height as they do.
             IntoTheHollow(p, [](VectorPainter& q, Vector2 at) { Mushroom(q, at + Vector2{0, 22}, 1.4f); });
         }},
        // 16 Drink water: walk into the lake; then the water button.
        {[](VectorPainter& p) {
             Landscape(p, SUMMER);
             p.Polygon(Ellipse({146, 214}, {118, 34}),
                       Paint::Linear(WATER_LIGHT, {146, 180}, WATER_DEEP, {146, 248}));
             for (float x : {110.0f, 170.0f})
                 p.Stroke({{x - 16, 214}, {x + 16, 214}}, 3, Color{1, 1, 1, 0.6f});
             Squirrel(p, {40, 232}, 0.6f, FUR);
         },
         Button(hud.special[4])},
        // 17 Child II: the child's icon says what it wants; then feed it.
        {[](VectorPainter& p) {
             Landscape(p, SUMMER);
             Squirrel(p, {120, 232}, 0.8f, CHILD_FUR);
             NeedBubble(p, {178, 62}, [](VectorPainter& q, Vector2 at) { Acorn(q, at, 48); });
         },
         Button(hud.special[6])},
        // 18 Child III: its needs met one by one, it grows up.
        {[&hud](VectorPainter& p) {
             Landscape(p, SUMMER);
             Squirrel(p, {120, 232}, 0.8f, CHILD_FUR);
             NeedBubble(p, {178, 62},
                        [&hud](VectorPainter& q, Vector2 at) { Icon(q, hud.childSpecial[1], at, 56); });
         },
         [&hud](VectorPainter& p) {
             Card(p);
             Icon(p, hud.childCall, {128, 84}, 96);
             p.RoundedBox({28, 156}, {228, 188}, 16, Color{0.05f, 0.04f, 0.03f, 0.9f});
             // The trough has the same inner width as in LowBar, 32 to 224. This fill covers 168
             // of those 192 pixels, seven eighths, to contrast with the low bars.
             p.RoundedBox({32, 160}, {200, 184}, 12, Color{0.55f, 0.85f, 0.35f, 1});
             Sparkle(p, {206, 72}, 14);
             Sparkle(p, {214, 136}, 10);
         }},
        // 19 Prepare for winter: the first snow; the hollow full of food.
        {[&hud](VectorPainter& p) {
             Landscape(p, AUTUMN);
             // The cold icons stand in for falling snowflakes.
             for (Vector2 at :
                  {Vector2{44, 40}, Vector2{130, 70}, Vector2{206, 36}, Vector2{90, 124}, Vector2{186, 130}})
                 Icon(p, hud.cold, at, 34, Color{1, 1, 1, 0.9f});
             Squirrel(p, {128, 234}, 0.55f, FUR);
         },
         [](VectorPainter& p) {
             HollowInside(p);
             FoodStore(p);
             Acorn(p, {128, 140}, 44);
         }},
        // 20 Get warm: the cold bar low; back into the hollow.
        {[&hud](VectorPainter& p) {
             LowBar(p, hud.cold, Color{0.55f, 0.88f, 1.0f, 1}, 0.18f);
         },
         [&hud](VectorPainter& p) {
             Landscape(p, WINTER);
             HollowTrunk(p, 128, 48, true);
             p.Circle({128, 104}, 30, Color{1.0f, 0.75f, 0.35f, 0.45f});
             HudButton(p, hud.special[0], {208, 60}, 76);
         }},
        // 21 Hunting: a badger.
        {[](VectorPainter& p) {
             Landscape(p, SUMMER);
             Badger(p, {110, 222}, 1.6f);
         },
         attack},
        // 22 Ice acorn: dug out of the snow heaps; all twenty make a Siberian squirrel.
        {[&hud](VectorPainter& p) {
             Landscape(p, WINTER);
             Points heap;
             // The upper half of a flattened circle, from (32, 236) over the top at about (128,
             // 169) to (224, 236). Filling the polygon closes it along the ground; the stroke
             // below is left open, so the base gets no outline.
             for (int k = 0; k <= 20; ++k)
                 heap.push_back(Vector2{128, 236} + 96.0f * Vector2{std::cos(PI + PI * k / 20.0f),
                                                                    0.7f * std::sin(PI + PI * k / 20.0f)});
             p.Polygon(heap, Paint::Linear(Color{1, 1, 1, 1}, {128, 170}, Color{0.78f, 0.86f, 0.96f, 1},
                                           {128, 236}));
             p.Stroke(heap, 3, Color{0.66f, 0.76f, 0.90f, 1});
             Icon(p, hud.iceCorn, {140, 196}, 58);
             Sparkle(p, {172, 168}, 10, Color{0.8f, 0.95f, 1.0f, 1});
             HudButton(p, hud.special[7], {52, 60}, 76);
         },
         [&hud](VectorPainter& p) {
             Card(p);
             Squirrel(p, {140, 222}, 1.4f, SIBERIAN_FUR);
             Icon(p, hud.cold, {52, 62}, 40);
             Icon(p, hud.cold, {210, 100}, 30);
             Sparkle(p, {200, 44}, 12, Color{0.85f, 0.95f, 1.0f, 1});
         }},
    };
}

void Arrow(VectorPainter& p) {
    // Points right, with its tip at (90, 48). The coordinates fit the 96 by 96 canvas the
    // constructor makes for it.
    p.Polygon({{8, 36}, {52, 36}, {52, 14}, {90, 48}, {52, 82}, {52, 60}, {8, 60}},
              Paint::Linear(Color{1.0f, 0.92f, 0.55f, 1}, {48, 14}, Color{0.90f, 0.62f, 0.15f, 1}, {48, 82}));
}

}  // namespace

QuestHelpPictures::QuestHelpPictures() {
    // The temporary vector lives until the loop ends, so its painters can be moved out instead of
    // copied. Both lists keep the order of Pairs, which makes their positions the help index.
    for (Pair& pair : Pairs()) {  // draws the HUD's icons first, which the pairs stamp
        firstPainters_.push_back(std::move(pair.first));
        secondPainters_.push_back(std::move(pair.second));
    }
    painted_.assign(firstPainters_.size(), false);
    // Makes a texture with a name but no picture yet, so that a sprite can be handed out and held
    // before anything has been painted. Index 4 gives the names "quest help 4 first" and "quest
    // help 4 second".
    auto blank = [](int index, const char* which) {
        auto texture = std::make_shared<Texture2D>();
        texture->name = fmt::format("quest help {} {}", index, which);
        texture->repeat = false;
        return Sprite{texture, {}};
    };
    for (int i = 0; i < static_cast<int>(painted_.size()); ++i) {
        first.push_back(blank(i, "first"));
        second.push_back(blank(i, "second"));
    }
    // The arrow is painted here and now on the calling thread, unlike the pairs. The sprite shares
    // the texture, which therefore outlives the local painter.
    VectorPainter painter(96, 96, "quest help arrow");
    Arrow(painter);
    arrow.texture = painter.texture();
}

bool QuestHelpPictures::IsPainted(int index) const {
    // An index outside the list counts as not painted. The sign is checked before the cast, which
    // would turn -1 into a huge number.
    return index >= 0 && static_cast<size_t>(index) < painted_.size() && painted_[static_cast<size_t>(index)];
}

// The sprites keep their textures: the painted pixels move into them, with a new version,
// so everything already holding a sprite shows the picture.
void QuestHelpPictures::Paint(int index) {
    // An unknown index or a pair that is already painted returns at once, so this can be called
    // each time a page is shown. IsPainted alone would not do, as it also answers false for an
    // index out of range, and the lists below would then be read past their ends.
    if (index < 0 || static_cast<size_t>(index) >= painted_.size() || IsPainted(index))
        return;
    const auto i = static_cast<size_t>(index);
    PicturePainting painting;
    // The stored painter is copied into the job. The name given here is only temporary, as the
    // texture shown keeps its own.
    const Sprite a = painting.Draw("quest help", SIZE, SIZE, firstPainters_[i]);
    const Sprite b = painting.Draw("quest help", SIZE, SIZE, secondPainters_[i]);
    // Waits for both pictures, so the caller is held up for as long as the slower one takes.
    // Nothing may be read from `a` or `b` before this. If a painter throws, the exception comes
    // out here and the pair stays marked as unpainted.
    painting.Finish();
    for (auto [painted, shown] : {std::pair{&a, &first[i]}, {&b, &second[i]}}) {
        Texture2D& target = *shown->texture;
        // Name and version belong to the texture being shown and are saved before the move
        // replaces its contents. Counting on from the old version, say from 3 to 4, makes the
        // change visible even if the freshly painted texture happened to carry the same number.
        const uint64_t version = target.version;
        std::string name = std::move(target.name);
        target = std::move(*painted->texture);
        target.name = std::move(name);
        target.version = version + 1;
    }
    // Set last, once both textures hold their pictures, so a pair that failed halfway is tried
    // again by the next call.
    painted_[i] = true;
}

QuestHelpPictures& QuestHelpPictures::Shared() {
    // Created by the first call, which also creates the HUD icons if they do not exist yet and
    // paints the arrow. The pairs themselves still wait for Paint.
    static QuestHelpPictures pictures;
    return pictures;
}

}  // namespace ho
