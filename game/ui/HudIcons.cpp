/*
 * Builds the HUD's pictures from circles, polygons and strokes instead of loading image files.
 * Small shape functions place their points on a 128 grid, most of them with a position and a
 * scale, so that one shape can serve several icons at different sizes. HudIcons::Shared hands
 * small painting functions to one IconPainting, keeps the sprites it gets back, calls Finish after
 * the last of them and then returns the same finished set for the rest of the run.
 * HudIcons::Rounded works apart from that set: it paints a box of the asked size on demand and
 * keeps it in a cache of its own.
 */
#include "game/ui/HudIcons.h"

#include <cmath>
#include <future>
#include <memory>
#include <numbers>

#include "engine/ui/VectorPainter.h"
#include "game/ui/PicturePainting.h"

namespace ho {
namespace {

constexpr int SIZE = 128;  // icon pictures are 128 pixels square, drawn on a 128 grid
// Besides the plain symbols this colours the badger's face, the mushroom's spots and the spouse
// marker, so a change here reaches them too.
const Color INK{0.99f, 0.97f, 0.90f, 1.0f};
const Color SHADOW{0.0f, 0.0f, 0.0f, 0.35f};
const Color ACORN_CAP{0.47f, 0.29f, 0.13f, 1.0f};
const Color ACORN_NUT{0.90f, 0.60f, 0.25f, 1.0f};
const Color WATER{0.35f, 0.70f, 1.0f, 1.0f};
const Color HEART{0.95f, 0.27f, 0.30f, 1.0f};
const Color MOON{1.0f, 0.88f, 0.45f, 1.0f};
const Color SNOW{0.92f, 0.97f, 1.0f, 1.0f};
// Also used for eyes, noses, the badger's stripes, the door of the home icon and the inside of the
// nest, not only for the tree's entrance.
const Color HOLLOW{0.16f, 0.09f, 0.04f, 1.0f};
const Color BARK{0.55f, 0.36f, 0.20f, 1.0f};
const Color CHILD_FUR{0.86f, 0.52f, 0.26f, 1.0f};
const Color STRAW{0.86f, 0.68f, 0.38f, 1.0f};
const Color TWIG_DARK{0.36f, 0.22f, 0.10f, 1.0f};

// The angle is in radians and y grows downwards in the pictures, so a quarter turn points down and
// angles from pi to 2 pi give the upper half. With centre (64, 72), radius 52 and angle 1.5 pi the
// result is (64, 20), the top of the mushroom's cap.
Vector2 OnCircle(Vector2 center, float radius, float angle) {
    return center + radius * Vector2{std::cos(angle), std::sin(angle)};
}

// Compares squared lengths, which spares the square root. A point exactly on the circle counts as
// outside.
bool Inside(Vector2 p, Vector2 center, float radius) {
    Vector2 d = p - center;
    return d.x * d.x + d.y * d.y < radius * radius;
}

// The part of one disc outside another: a crescent moon, a bitten acorn.
std::vector<Vector2> DiscMinusDisc(Vector2 center, float radius, Vector2 cutCenter, float cutRadius) {
    // Half a turn in 90 steps makes each step 2 degrees, so an arc's end can fall short of the
    // true crossing of the circles by up to one step.
    constexpr int STEPS = 90;
    constexpr float STEP = std::numbers::pi_v<float> / STEPS;
    Vector2 away = center - cutCenter;
    // The direction from the cut towards the disc, where the remaining shape is thickest. The
    // shape is symmetric about this line, so the two searches below test one side only and use the
    // count for both. The circles are expected to cross, as they do for the moon and the bitten
    // acorn.
    float facing = std::atan2(away.y, away.x);
    // Steps along the disc's own rim before it enters the cut. For the moon (radius 38, cut radius
    // 32, centres about 28.8 apart) the rim is still outside at 124 degrees and inside at 126, so
    // this stops at 62.
    int outer = 0;
    while (outer < STEPS &&
           !Inside(OnCircle(center, radius, facing + STEP * (outer + 1)), cutCenter, cutRadius))
        ++outer;
    // Steps along the cut's rim that still lie within the disc. For the moon the last such step is
    // at 76 degrees, which gives 38.
    int inner = 0;
    while (inner < STEPS &&
           Inside(OnCircle(cutCenter, cutRadius, facing + STEP * (inner + 1)), center, radius))
        ++inner;
    std::vector<Vector2> points;
    // The outer arc runs with rising angle and the inner one returns with falling angle, so the
    // points form one closed outline. Running both the same way would make the outline cross
    // itself. The moon gets 125 + 77 = 202 points.
    for (int k = -outer; k <= outer; ++k)
        points.push_back(OnCircle(center, radius, facing + STEP * k));
    for (int k = inner; k >= -inner; --k)
        points.push_back(OnCircle(cutCenter, cutRadius, facing + STEP * k));
    return points;
}

// Moves the grid's centre (64, 64) to `at` and scales around it, the same mapping as the `s`
// lambdas of the other shapes. The points come by value, so the caller's list is left alone.
std::vector<Vector2> Scaled(std::vector<Vector2> points, Vector2 at, float scale) {
    for (Vector2& p : points)
        p = at + (p - Vector2{64.0f, 64.0f}) * scale;
    return points;
}

void Heart(VectorPainter& p, Vector2 at, float scale, const Paint& paint) {
    // Maps points only. Radii and stroke widths have to be multiplied by the scale separately, or
    // they would keep their full size in a small icon.
    auto s = [&](float x, float y) { return at + Vector2{x - 64.0f, y - 64.0f} * scale; };
    p.Circle(s(44, 48), 23 * scale, paint);
    p.Circle(s(84, 48), 23 * scale, paint);
    // The upper corners lie just inside the rims of the two discs (22.9 from the centre against a
    // radius of 23), so the sides join the lobes without a gap.
    p.Polygon({s(22.5f, 56), s(105.5f, 56), s(64, 104)}, paint);
    // Fills part of the dip between the lobes. The discs alone meet at about y 36.6; this triangle
    // raises that point to y 30.
    p.Polygon({s(44, 30), s(84, 30), s(64, 60)}, paint);
}

// With `bitten` the nut's disc loses a bite at its lower right. The bite's centre and radius scale
// together with the nut, so its proportions are the same at any size.
void Acorn(VectorPainter& p, Vector2 at, float scale, bool bitten = false, const Paint& nut = ACORN_NUT,
           const Paint& cap = ACORN_CAP) {
    auto s = [&](float x, float y) { return at + Vector2{x - 64.0f, y - 64.0f} * scale; };
    if (bitten)
        p.Polygon(DiscMinusDisc(s(64, 70), 30 * scale, s(96, 88), 16 * scale), nut);
    else
        p.Circle(s(64, 70), 30 * scale, nut);
    p.Polygon({s(38, 78), s(90, 78), s(64, 112)}, nut);
    // Painted after the nut, whose disc begins at y 40: the cap has to cover the nut's top down to
    // y 60.
    p.RoundedBox(s(28, 34), s(100, 60), 13 * scale, cap);
    p.Stroke({s(64, 36), s(70, 18)}, 8 * scale, cap);
}

// A collectible acorn: a gleaming nut and cap of one metal, with a glint.
void PreciousAcorn(VectorPainter& p, Color light, Color dark, Color cap) {
    // The gradient's ends do not pass through the acorn's own mapping. They suit the position and
    // scale given here and would have to be changed along with them.
    Acorn(p, {64, 62}, 1.0f, false, Paint::Linear(light, {40, 40}, dark, {90, 116}), cap);
    p.Stroke({{48, 72}, {52, 90}}, 6, Color{1, 1, 1, 0.75f});
    p.Circle({100, 26}, 6, Color{1, 1, 1, 0.9f});
}

void Drop(VectorPainter& p, Vector2 at, float scale) {
    auto s = [&](float x, float y) { return at + Vector2{x - 64.0f, y - 64.0f} * scale; };
    p.Circle(s(64, 80), 28 * scale, WATER);
    // As in the heart, the corners sit just inside the disc's rim, 27.7 from its centre against a
    // radius of 28, so the tip grows out of the round part without a step.
    p.Polygon({s(37.5f, 72), s(90.5f, 72), s(64, 18)}, WATER);
    p.Stroke({s(50, 80), s(54, 92)}, 5 * scale, Color{1, 1, 1, 0.7f});
}

void Moon(VectorPainter& p, Vector2 at, float scale) {
    // The crescent is computed at full size and scaled afterwards, so its outline has the same
    // number of points at any scale.
    p.Polygon(Scaled(DiscMinusDisc({58, 66}, 38, {82, 50}, 32), at, scale), MOON);
}

// A squirrel pup's face: round head, two tufted ears, eyes.
void ChildHead(VectorPainter& p, Vector2 at, float scale) {
    auto s = [&](float x, float y) { return at + Vector2{x - 64.0f, y - 64.0f} * scale; };
    p.Polygon({s(34, 52), s(40, 14), s(58, 44)}, CHILD_FUR);
    p.Polygon({s(94, 52), s(88, 14), s(70, 44)}, CHILD_FUR);
    p.Circle(s(64, 68), 34 * scale, CHILD_FUR);
    // The order matters from here on: the pale muzzle covers the fur, and the nose at y 78 lies on
    // the muzzle, which spans y 68 to 100, so it must come later.
    p.Circle(s(64, 84), 16 * scale, Color{0.98f, 0.86f, 0.70f, 1.0f});
    p.Circle(s(51, 62), 5 * scale, HOLLOW);
    p.Circle(s(77, 62), 5 * scale, HOLLOW);
    p.Circle(s(64, 78), 4 * scale, HOLLOW);
}

void Arrow(VectorPainter& p, Vector2 from, Vector2 to, float width, const Paint& paint) {
    // The two ends must differ, because a zero vector cannot be normalized.
    Vector2 d = glm::normalize(to - from);
    Vector2 n{-d.y, d.x};
    // The head's size follows the line width. The shaft stops 0.6 heads before the tip, so its
    // blunt end stays hidden in the triangle, whose base is 1.4 heads behind the tip. For the
    // arrow from (122, 62) to (54, 62) with width 11, the head is 24.2: the shaft ends at x 68.5,
    // the base stands at x 87.9 and reaches from y 37.8 to 86.2.
    float head = width * 2.2f;
    p.Stroke({from, to - d * head * 0.6f}, width, paint);
    p.Polygon({to, to - d * head * 1.4f + n * head, to - d * head * 1.4f - n * head}, paint);
}

// Three berries on a stalk with a leaf.
void Berries(VectorPainter& p) {
    const Color berry{0.78f, 0.12f, 0.30f, 1.0f};
    p.Stroke({{64, 18}, {64, 44}}, 6, BARK);
    p.Polygon({{66, 26}, {100, 14}, {88, 40}}, Color{0.35f, 0.65f, 0.25f, 1.0f});
    for (Vector2 c : {Vector2{44, 72}, Vector2{84, 72}, Vector2{64, 100}})
        p.Circle(c, 22, berry);
    // The glints are the berries' centres moved by (-6, -8), so both lists have to change
    // together.
    for (Vector2 c : {Vector2{38, 64}, Vector2{78, 64}, Vector2{58, 92}})
        p.Circle(c, 5, Color{1, 1, 1, 0.6f});
}

// A red cap with white spots on a pale stem.
void Mushroom(VectorPainter& p) {
    p.RoundedBox({50, 64}, {78, 116}, 10, Color{0.97f, 0.92f, 0.82f, 1.0f});
    std::vector<Vector2> cap;
    // From pi to 2 pi in 24 steps of 7.5 degrees: the upper half of a circle, 25 points. The
    // polygon closes along the flat underside at y 72, which overlaps the stem's top at y 64.
    for (int k = 0; k <= 24; ++k)
        cap.push_back(OnCircle({64, 72}, 52, std::numbers::pi_v<float> * (1.0f + k / 24.0f)));
    p.Polygon(cap, Color{0.85f, 0.20f, 0.14f, 1.0f});
    for (Vector2 c : {Vector2{44, 52}, Vector2{70, 38}, Vector2{90, 58}})
        p.Circle(c, 7, INK);
}

// A grey mouse's head: round ears, snout, eye.
void MouseHead(VectorPainter& p) {
    const Color grey{0.62f, 0.60f, 0.58f, 1.0f};
    p.Circle({36, 40}, 22, grey);
    p.Circle({36, 40}, 12, Color{0.95f, 0.70f, 0.72f, 1.0f});
    // The head comes after the ear because it overlaps both the ear's disc and its pink inside.
    p.Circle({64, 72}, 36, grey);
    p.Polygon({{80, 52}, {124, 80}, {80, 100}}, grey);
    p.Circle({122, 80}, 6, HOLLOW);
    p.Circle({76, 66}, 6, HOLLOW);
}

// A green snake in an S with its head up.
void Snake(VectorPainter& p) {
    const Color green{0.38f, 0.68f, 0.22f, 1.0f};
    std::vector<Vector2> body;
    for (int k = 0; k <= 32; ++k) {
        // One full sine wave across x 20 to 108. It is lowest at (42, 96), highest at (86, 44) and
        // ends at (108, 70), where the head's disc covers the end of the stroke.
        float t = k / 32.0f;
        body.push_back({20 + 88 * t, 70 + 26 * std::sin(t * 2.0f * std::numbers::pi_v<float>)});
    }
    p.Stroke(body, 16, green);
    p.Circle({108, 66}, 14, green);
    p.Circle({112, 62}, 4, HOLLOW);
}

// A badger's striped face.
void BadgerFace(VectorPainter& p) {
    p.Circle({64, 68}, 50, INK);
    // The two stripes mirror each other about x 64 (30 and 98, 54 and 74, 56 and 72, 40 and 88),
    // so a change to one needs the same change to the other.
    p.Polygon({{30, 30}, {54, 40}, {56, 112}, {40, 100}}, HOLLOW);
    p.Polygon({{98, 30}, {74, 40}, {72, 112}, {88, 100}}, HOLLOW);
    p.Circle({64, 104}, 8, HOLLOW);
}

// A marker pin with a heart: where a spouse waits.
void SpouseMarker(VectorPainter& p) {
    p.Polygon({{36, 76}, {92, 76}, {64, 124}}, INK);
    p.Circle({64, 56}, 46, INK);
    Heart(p, {64, 58}, 0.62f, HEART);
}

// The tree hollow seen from outside: bark and the dark entrance.
void Hollow(VectorPainter& p) {
    // The trunk ends at x 86, which leaves the right side of the picture free for the arrows of
    // the enter and exit icons.
    p.RoundedBox({14, 10}, {86, 118}, 22, BARK);
    p.RoundedBox({28, 30}, {72, 92}, 22, HOLLOW);
}

// Only the texture is set; the sprite's other fields keep their defaults.
Sprite Picture(const VectorPainter& p) {
    Sprite sprite;
    sprite.texture = p.texture();
    return sprite;
}

// Every icon is SIZE pixels square.
class IconPainting {
public:
    // The painter is a plain function pointer, so a lambda passed here cannot capture anything.
    // What it draws with must be a constant of this file or be made inside the lambda.
    Sprite Draw(const char* name, void (*paint)(VectorPainter&)) {
        return pictures_.Draw(name, SIZE, SIZE, paint);
    }
    void Finish() { pictures_.Finish(); }

private:
    PicturePainting pictures_;
};

}  // namespace

const HudIcons& HudIcons::Shared() {
    // The lambda runs once, at the first call, and the reference returned stays valid until the
    // program ends.
    static const HudIcons icons = [] {
        HudIcons i;
        IconPainting painting;
        // Callers find a picture by its place in the list. Index 6 is also read twice further
        // down, so inserting an entry before it would change those pictures too.
        i.special = {
            painting.Draw("enter hollow",
                          [](VectorPainter& p) {
                              // The tree goes first so that the arrow stays visible on top of it.
                              // The exit icon below uses the same tree with the arrow turned
                              // round.
                              Hollow(p);
                              Arrow(p, {122, 62}, {54, 62}, 11, INK);
                          }),
            painting.Draw("exit hollow",
                          [](VectorPainter& p) {
                              Hollow(p);
                              Arrow(p, {52, 62}, {122, 62}, 11, INK);
                          }),
            painting.Draw("sleep",
                          [](VectorPainter& p) {
                              Moon(p, {56, 70}, 0.9f);
                              // A single stroke through four points draws the letter Z: top bar,
                              // diagonal, bottom bar.
                              p.Stroke({{78, 18}, {104, 18}, {78, 44}, {104, 44}}, 7, INK);
                          }),
            painting.Draw("take a spouse",
                          [](VectorPainter& p) {
                              Heart(p, {46, 58}, 0.62f, HEART);
                              Heart(p, {82, 74}, 0.62f, Color{1.0f, 0.55f, 0.62f, 1.0f});
                          }),
            painting.Draw("drink",
                          [](VectorPainter& p) {
                              Drop(p, {64, 64}, 1.0f);
                          }),
            painting.Draw("create a child",
                          [](VectorPainter& p) {
                              Heart(p, {64, 66}, 1.0f, HEART);
                              ChildHead(p, {64, 66}, 0.42f);
                          }),
            painting.Draw("feed the child",
                          [](VectorPainter& p) {
                              ChildHead(p, {50, 60}, 0.8f);
                              Acorn(p, {96, 88}, 0.45f);
                          }),
            painting.Draw("dig the snow heap",
                          [](VectorPainter& p) {
                              std::vector<Vector2> mound;
                              // The upper half of a circle of radius 54 in 5 degree steps, so the
                              // mound rises from y 112 to y 58, below the three slanted strokes
                              // that end at y 40.
                              for (int k = 0; k <= 36; ++k)
                                  mound.push_back(OnCircle({64, 112}, 54,
                                                           std::numbers::pi_v<float> * (1.0f + k / 36.0f)));
                              p.Polygon(mound, SNOW);
                              for (float x : {44.0f, 64.0f, 84.0f})
                                  p.Stroke({{x - 6, 18}, {x + 4, 40}}, 7, INK);
                              p.Circle({40, 90}, 5, Color{0.7f, 0.82f, 0.95f, 1.0f});
                              p.Circle({86, 84}, 4, Color{0.7f, 0.82f, 0.95f, 1.0f});
                          }),
        };
        // Reuses the feeding picture from `special` instead of painting it again, so `special`
        // must be filled first.
        i.childSpecial = {
            i.special[6],
            painting.Draw("the child drinks",
                          [](VectorPainter& p) {
                              ChildHead(p, {50, 60}, 0.8f);
                              Drop(p, {98, 86}, 0.45f);
                          }),
        };
        i.pick = {
            painting.Draw("pick up",
                          [](VectorPainter& p) {
                              // Smaller y is higher, so the arrow from y 44 to y 6 points up from
                              // the acorn. The drop picture is the reverse, with the acorn above
                              // and the arrow going down from y 84 to y 122.
                              Acorn(p, {64, 84}, 0.62f);
                              Arrow(p, {64, 44}, {64, 6}, 9, INK);
                          }),
            painting.Draw("drop",
                          [](VectorPainter& p) {
                              Acorn(p, {64, 44}, 0.62f);
                              Arrow(p, {64, 84}, {64, 122}, 9, INK);
                          }),
        };
        i.attack = painting.Draw("attack", [](VectorPainter& p) {
            // Three claw marks 26 apart, each leaning right and narrowing from 10 wide at the top
            // to 6 at the bottom.
            for (float dx : {-26.0f, 0.0f, 26.0f})
                p.Polygon({{50 + dx, 16}, {60 + dx, 18}, {80 + dx, 112}, {74 + dx, 112}}, INK);
        });
        i.eat = painting.Draw("eat", [](VectorPainter& p) { Acorn(p, {64, 64}, 0.95f, true); });
        i.jump = painting.Draw("jump", [](VectorPainter& p) {
            p.Stroke({{28, 66}, {64, 34}, {100, 66}}, 13, INK);
            p.Stroke({{28, 102}, {64, 70}, {100, 102}}, 13, INK);
        });
        i.menu = painting.Draw("menu", [](VectorPainter& p) {
            for (float y : {36.0f, 64.0f, 92.0f})
                p.Stroke({{30, y}, {98, y}}, 12, INK);
        });
        i.questHelp = painting.Draw("quest help", [](VectorPainter& p) {
            std::vector<Vector2> hook;
            // Three quarters of a circle, from the left over the top and the right to the bottom
            // at (64, 68). The extra point at y 78 adds the short stem above the dot.
            for (int k = 0; k <= 20; ++k)
                hook.push_back(OnCircle({64, 46}, 22, std::numbers::pi_v<float> * (1.0f + 1.5f * k / 20.0f)));
            hook.push_back({64, 78});
            p.Stroke(hook, 12, INK);
            p.Circle({64, 102}, 8, INK);
        });
        i.questCancel = painting.Draw("quest cancel", [](VectorPainter& p) {
            p.Stroke({{34, 34}, {94, 94}}, 13, INK);
            p.Stroke({{94, 34}, {34, 94}}, 13, INK);
        });
        i.childCall = painting.Draw("call the child", [](VectorPainter& p) {
            // At scale 0.75 the head's left edge is at x 50.5, so the arrow starts just clear of
            // it at x 48. The picture for sending the child away mirrors this: edge at 81.5, arrow
            // from 84.
            ChildHead(p, {76, 64}, 0.75f);
            Arrow(p, {48, 64}, {6, 64}, 8, INK);
        });
        i.childUncall = painting.Draw("let the child go", [](VectorPainter& p) {
            ChildHead(p, {56, 64}, 0.75f);
            Arrow(p, {84, 64}, {124, 64}, 8, INK);
        });
        i.childEat = i.special[6];
        i.childNeeds = {
            painting.Draw("the child wants an acorn",
                          [](VectorPainter& p) {
                              Acorn(p, {64, 62}, 1.0f);
                          }),
            painting.Draw("the child wants a berry", Berries),
            painting.Draw("the child wants a mushroom", Mushroom),
            painting.Draw("the child wants to hunt a mouse", MouseHead),
            painting.Draw("the child wants to hunt a snake", Snake),
            painting.Draw("the child wants to hunt a badger", BadgerFace),
            painting.Draw("the child wants to sleep",
                          [](VectorPainter& p) {
                              Moon(p, {64, 64}, 1.1f);
                          }),
            painting.Draw("the child wants to drink",
                          [](VectorPainter& p) {
                              Drop(p, {64, 64}, 1.0f);
                          }),
        };
        i.spouse = painting.Draw("a spouse waits", SpouseMarker);
        i.health = painting.Draw("health", [](VectorPainter& p) { Heart(p, {64, 66}, 1.0f, HEART); });
        i.satiety = painting.Draw("satiety", [](VectorPainter& p) { Acorn(p, {64, 62}, 1.0f); });
        i.goldCorn = painting.Draw("golden acorn", [](VectorPainter& p) {
            PreciousAcorn(p, {1.0f, 0.93f, 0.45f, 1.0f}, {0.85f, 0.55f, 0.08f, 1.0f},
                          {0.70f, 0.45f, 0.05f, 1.0f});
        });
        i.iceCorn = painting.Draw("ice acorn", [](VectorPainter& p) {
            PreciousAcorn(p, {0.90f, 0.98f, 1.0f, 1.0f}, {0.45f, 0.72f, 0.95f, 1.0f},
                          {0.35f, 0.55f, 0.85f, 1.0f});
        });
        i.rest = painting.Draw("rest", [](VectorPainter& p) { Moon(p, {64, 64}, 1.1f); });
        i.cold = painting.Draw("cold", [](VectorPainter& p) {
            // Six arms, 60 degrees apart. Each carries a pair of side twigs that start at radius
            // 32 and lean back towards the centre, 2.3 radians (about 132 degrees) off the arm's
            // direction. For the first arm the tip is (114, 64), and the twigs run from (96, 64)
            // to about (86, 75) and (86, 53).
            for (int k = 0; k < 6; ++k) {
                float a = std::numbers::pi_v<float> * k / 3.0f;
                Vector2 tip = OnCircle({64, 64}, 50, a);
                p.Stroke({{64, 64}, tip}, 9, SNOW);
                Vector2 mid = OnCircle({64, 64}, 32, a);
                p.Stroke({OnCircle(mid, 15, a + 2.3f), mid, OnCircle(mid, 15, a - 2.3f)}, 7, SNOW);
            }
        });
        i.experience = painting.Draw("experience", [](VectorPainter& p) {
            std::vector<Vector2> star;
            // Ten corners 36 degrees apart, with even ones at radius 56 and odd ones at 24.
            // Subtracting half of pi starts the star at the top, (64, 12), which is also where its
            // gradient begins.
            for (int k = 0; k < 10; ++k)
                star.push_back(
                    OnCircle({64, 68}, k % 2 ? 24.0f : 56.0f, std::numbers::pi_v<float> * (k / 5.0f - 0.5f)));
            p.Polygon(star, Paint::Linear(Color{1.0f, 0.93f, 0.45f, 1.0f}, {64, 12},
                                          Color{0.95f, 0.62f, 0.12f, 1.0f}, {64, 120}));
        });
        i.home = painting.Draw("home", [](VectorPainter& p) {
            p.Polygon({{64, 8}, {120, 60}, {8, 60}}, Color{1.0f, 0.85f, 0.35f, 1.0f});
            // The walls start at y 56, above the roof's lower edge at y 60, so the two pieces
            // overlap and leave no seam.
            p.RoundedBox({22, 56}, {106, 120}, 8, Color{1.0f, 0.85f, 0.35f, 1.0f});
            p.RoundedBox({48, 72}, {80, 120}, 14, HOLLOW);
        });
        // A woven nest of twigs seen from a little above: a dark hollow inside a rim of
        // straw, the bowl under it criss-crossed with twigs and a few sticking out.
        i.nest = painting.Draw("nest", [](VectorPainter& p) {
            // Returns 33 points between two angles, so the same helper gives the half bowl, the
            // full rim and the partial arc on its front.
            auto ellipse = [](Vector2 c, float rx, float ry, float from, float to) {
                std::vector<Vector2> points;
                for (int k = 0; k <= 32; ++k) {
                    float a = from + (to - from) * k / 32.0f;
                    points.push_back(c + Vector2{rx * std::cos(a), ry * std::sin(a)});
                }
                return points;
            };
            const float pi = std::numbers::pi_v<float>;
            // Drawn first, because the bowl and the rim must cover the inner ends of these loose
            // twigs. The first pair spells out its type so that the braces after it can be read as
            // the same type.
            for (auto [from, to] : {std::pair{Vector2{14, 60}, Vector2{4, 44}},
                                    {Vector2{112, 58}, Vector2{124, 40}},
                                    {Vector2{96, 92}, Vector2{120, 104}}})
                p.Stroke({from, to}, 5, TWIG_DARK);
            // Angles 0 to pi are the lower half, as y grows downwards.
            p.Polygon(ellipse({64, 62}, 54, 44, 0.0f, pi), BARK);
            // Nine crossing pairs, 11 apart. The remainders shift the ends a little, so the weave
            // looks uneven, and the two colours swap from pair to pair. For k = 3, x is 53: a
            // straw twig runs from (43, 76) to (67, 96), and a dark one from (65, 68) to (45, 88).
            for (int k = 0; k < 9; ++k) {
                float x = 20.0f + 11.0f * k;
                p.Stroke({{x - 10, 70 + (k % 2) * 6.0f}, {x + 14, 96 - (k % 3) * 5.0f}}, 4,
                         k % 2 ? STRAW : TWIG_DARK);
                p.Stroke({{x + 12, 68 + (k % 3) * 4.0f}, {x - 8, 94 - (k % 2) * 6.0f}}, 4,
                         k % 2 ? TWIG_DARK : STRAW);
            }
            // Comes after the twigs to hide their upper ends inside the opening; the rim then goes
            // over its edge.
            p.Polygon(ellipse({64, 60}, 40, 13, 0.0f, 2.0f * pi), HOLLOW);
            p.Stroke(ellipse({64, 60}, 46, 17, 0.0f, 2.0f * pi), 9, STRAW, true);
            // A thin dark line over the near side of the rim, from about 11 to 149 degrees.
            p.Stroke(ellipse({64, 61}, 47, 18, 0.2f, 2.6f), 3, TWIG_DARK);
        });
        i.wings = painting.Draw("wings", [](VectorPainter& p) {
            for (float side : {-1.0f, 1.0f}) {
                // Mirrors the wing about x 64: an offset of 58 becomes x 6 on the left and x 122
                // on the right.
                auto x = [side](float dx) { return 64.0f + side * dx; };
                p.Polygon({{x(6), 58}, {x(58), 22}, {x(50), 56}, {x(60), 60}, {x(42), 84}, {x(6), 72}}, INK);
            }
        });
        i.ok = painting.Draw("ok", [](VectorPainter& p) {
            p.Stroke({{28, 66}, {54, 92}, {102, 38}}, 14, INK);
        });
        i.disc = painting.Draw("button disc", [](VectorPainter& p) {
            // The shadow is 2 lower and 2 larger than the disc, so it shows mostly below it and
            // just reaches the picture's bottom edge at 128. The outline at radius 58 with width 4
            // stays within the disc's radius of 60.
            p.Circle({64, 66}, 62, SHADOW);
            p.Circle({64, 64}, 60,
                     Paint::Linear(Color{0.30f, 0.24f, 0.17f, 0.80f}, {64, 4},
                                   Color{0.12f, 0.09f, 0.06f, 0.80f}, {64, 124}));
            p.StrokeCircle({64, 64}, 58, 4, Color{1.0f, 0.95f, 0.85f, 0.75f});
        });
        i.stickBase = painting.Draw("joystick ring", [](VectorPainter& p) {
            p.Circle({64, 64}, 62, Color{0.05f, 0.04f, 0.03f, 0.35f});
            p.StrokeCircle({64, 64}, 60, 3, Color{1, 1, 1, 0.85f});
        });
        i.knob = painting.Draw("joystick knob", [](VectorPainter& p) {
            p.Circle({64, 66}, 62, SHADOW);
            p.Circle({64, 64}, 60, Color{0.98f, 0.96f, 0.90f, 0.9f});
            p.StrokeCircle({64, 64}, 58, 4, Color{0.3f, 0.24f, 0.17f, 0.9f});
        });
        // Has to come after the last Draw and before the icons are handed out, while `painting`
        // still exists.
        painting.Finish();
        return i;
    }();
    return icons;
}

Sprite HudIcons::Rounded(Vector2 size, float radius, float outline) {
    // The key holds whole pixels for size and radius and tenths of a pixel for the outline. Calls
    // that differ only by less than that, such as widths 100.2 and 100.7, share the picture
    // painted first. Entries stay for the whole run.
    static std::map<std::tuple<int, int, int, int>, Sprite> cache;
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    auto key = std::make_tuple(w, h, static_cast<int>(radius), static_cast<int>(outline * 10.0f));
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    VectorPainter p(w, h, "rounded box");
    // A stroke lies half on each side of its path, so the path is moved inwards by half the width
    // to keep the line within the picture. A 200 by 40 box with outline 3 is stroked from (1.5,
    // 1.5) to (198.5, 38.5).
    Vector2 half{outline * 0.5f};
    if (outline > 0.0f)
        p.StrokeRoundedBox(half, Vector2{static_cast<float>(w), static_cast<float>(h)} - half, radius,
                           outline, Color{1, 1, 1, 1});
    else
        p.RoundedBox({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, radius, Color{1, 1, 1, 1});
    return cache[key] = Picture(p);
}

}  // namespace ho
