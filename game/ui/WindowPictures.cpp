/*
 * Paints the symbols and backdrops of the menu, store and loading windows from code. The painters
 * draw into a VectorPainter with y growing downward and later shapes covering earlier ones, so the
 * order of calls in a painter is its layering. Make hands the painters to a PicturePainting, files
 * the sprites by role, borrows some advice pictures from the shared HUD icons, and finishes the
 * painting before it returns. Shared keeps one such set for the rest of the run.
 */
#include "game/ui/WindowPictures.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "game/ui/Advice.h"
#include "game/ui/HudIcons.h"
#include "game/ui/PicturePainting.h"
#include "game/ui/SkinPortraits.h"

namespace ho {
namespace {

constexpr int ICON = 128;  // symbols are 128 pixels square, like the HUD's icons
constexpr int BACKDROP_W = 640, BACKDROP_H = 360;
constexpr float PI = std::numbers::pi_v<float>;

const Color INK{0.99f, 0.97f, 0.90f, 1.0f};
const Color SNOW{0.92f, 0.97f, 1.0f, 1.0f};
const Color SUN{1.0f, 0.86f, 0.30f, 1.0f};
const Color BARK{0.55f, 0.36f, 0.20f, 1.0f};
const Color NEEDLES{0.22f, 0.55f, 0.30f, 1.0f};
const Color WOLF_FUR{0.55f, 0.57f, 0.62f, 1.0f};
const Color DARK{0.12f, 0.09f, 0.06f, 1.0f};

// Angles are in radians and y grows downward, so a growing angle turns clockwise on the picture
// and -PI / 2 points straight up.
Vector2 Polar(Vector2 center, float radius, float angle) {
    return center + radius * Vector2{std::cos(angle), std::sin(angle)};
}

// A round badge behind a season's symbol, so the two read apart at a glance.
void Badge(VectorPainter& p, Color top, Color bottom) {
    p.Circle({64, 64}, 60, Paint::Linear(top, {64, 4}, bottom, {64, 124}));
    p.StrokeCircle({64, 64}, 58, 4, Color{1, 1, 1, 0.8f});
}

void Summer(VectorPainter& p) {
    Badge(p, {0.55f, 0.82f, 0.40f, 1}, {0.20f, 0.52f, 0.22f, 1});
    for (int k = 0; k < 8; ++k) {
        const float a = PI * k / 4.0f;
        p.Stroke({Polar({64, 64}, 32, a), Polar({64, 64}, 46, a)}, 8, SUN);
    }
    p.Circle({64, 64}, 24, Paint::Linear(Color{1.0f, 0.95f, 0.55f, 1}, {64, 40}, SUN, {64, 88}));
}

void Winter(VectorPainter& p) {
    Badge(p, {0.55f, 0.75f, 0.98f, 1}, {0.20f, 0.38f, 0.75f, 1});
    for (int k = 0; k < 6; ++k) {
        // The extra 30 degrees stands the star upright: the arms lie at 30, 90, 150 degrees and so
        // on, so two of them are vertical.
        const float a = PI * k / 3.0f + PI / 6.0f;
        p.Stroke({{64, 64}, Polar({64, 64}, 44, a)}, 7, SNOW);
        for (float along : {22.0f, 34.0f}) {
            Vector2 at = Polar({64, 64}, along, a);
            // 2.4 radians is about 137 degrees, past a right angle, so both barbs lean back
            // towards the centre: from 34 along the arm, their ends fall about 7 pixels nearer to
            // it, near 27.
            p.Stroke({Polar(at, 10, a + 2.4f), at, Polar(at, 10, a - 2.4f)}, 5, SNOW);
        }
    }
    p.Circle({64, 64}, 8, SNOW);
}

void Play(VectorPainter& p) {
    p.Polygon({{44, 24}, {108, 64}, {44, 104}}, INK);
}

void Video(VectorPainter& p) {
    p.RoundedBox({10, 22}, {118, 98}, 12, INK);
    p.RoundedBox({18, 30}, {110, 90}, 7, Color{0.20f, 0.42f, 0.24f, 1});
    p.Polygon({{54, 42}, {84, 60}, {54, 78}}, INK);
    p.RoundedBox({44, 104}, {84, 112}, 4, INK);
}

void Skip(VectorPainter& p) {
    p.Polygon({{16, 28}, {60, 64}, {16, 100}}, INK);
    p.Polygon({{58, 28}, {102, 64}, {58, 100}}, INK);
    p.RoundedBox({100, 28}, {114, 100}, 4, INK);
}

void Quit(VectorPainter& p) {
    std::vector<Vector2> arc;
    // The arc starts 0.55 radians past the top and sweeps 2 PI - 1.1, ending 0.55 short of the top
    // again. That leaves a gap of 1.1 radians for the upright bar; 31 points make the 30 segments,
    // both ends included.
    for (int k = 0; k <= 30; ++k)
        arc.push_back(Polar({64, 68}, 40, -PI / 2.0f + 0.55f + (2.0f * PI - 1.1f) * k / 30.0f));
    p.Stroke(arc, 11, INK);
    p.Stroke({{64, 14}, {64, 62}}, 11, INK);
}

void Skins(VectorPainter& p) {
    SkinPortraits::PaintSilhouette(p, ICON, INK);
}

void Previous(VectorPainter& p) {
    p.Stroke({{80, 26}, {42, 64}, {80, 102}}, 16, INK);
}

void Next(VectorPainter& p) {
    p.Stroke({{48, 26}, {86, 64}, {48, 102}}, 16, INK);
}

void Globe(VectorPainter& p) {
    p.StrokeCircle({64, 64}, 48, 8, INK);
    std::vector<Vector2> meridian;
    for (int k = 0; k <= 30; ++k) {
        const float a = 2.0f * PI * k / 30.0f;
        meridian.push_back({64 + 20 * std::cos(a), 64 + 48 * std::sin(a)});
    }
    p.Stroke(meridian, 6, INK, true);
    p.Stroke({{64, 16}, {64, 112}}, 6, INK);
    p.Stroke({{16, 64}, {112, 64}}, 6, INK);
    p.Stroke({{24, 40}, {104, 40}}, 5, INK);
    p.Stroke({{24, 88}, {104, 88}}, 5, INK);
}

void Guide(VectorPainter& p) {
    p.Polygon({{14, 30}, {60, 38}, {60, 110}, {14, 100}}, INK);
    p.Polygon({{114, 30}, {68, 38}, {68, 110}, {114, 100}}, INK);
    for (float y : {54.0f, 68.0f, 82.0f}) {
        p.Stroke({{24, y - 6}, {52, y}}, 4, DARK);
        p.Stroke({{104, y - 6}, {76, y}}, 4, DARK);
    }
}

void Trophy(VectorPainter& p) {
    const Paint gold =
        Paint::Linear(Color{1.0f, 0.93f, 0.45f, 1}, {64, 14}, Color{0.85f, 0.55f, 0.08f, 1}, {64, 90});
    // The handles are full rings drawn first; the cup then covers their inner parts. One gradient
    // in picture coordinates serves all the shapes, so they shade as a single object.
    p.StrokeCircle({28, 44}, 14, 7, gold);
    p.StrokeCircle({100, 44}, 14, 7, gold);
    p.Polygon({{28, 18}, {100, 18}, {92, 60}, {76, 78}, {52, 78}, {36, 60}}, gold);
    p.RoundedBox({56, 76}, {72, 98}, 3, gold);
    p.RoundedBox({36, 96}, {92, 114}, 5, gold);
}

// Three steps of a podium, the winner's the tallest.
void Podium(VectorPainter& p) {
    p.RoundedBox({46, 38}, {82, 116}, 4, INK);
    p.RoundedBox({10, 62}, {44, 116}, 4, INK);
    p.RoundedBox({84, 80}, {118, 116}, 4, INK);
    p.Polygon(
        {{64, 10}, {70, 22}, {83, 23}, {73, 31}, {76, 44}, {64, 37}, {52, 44}, {55, 31}, {45, 23}, {58, 22}},
        Color{1.0f, 0.85f, 0.35f, 1.0f});
}

void Gear(VectorPainter& p) {
    for (int k = 0; k < 8; ++k) {
        const float a = PI * k / 4.0f;
        p.Stroke({Polar({64, 64}, 30, a), Polar({64, 64}, 54, a)}, 20, INK);
    }
    // The disc of radius 40 covers the spokes' inner ends and leaves teeth from 40 to 54. The
    // middle is a dark disc painted on top, not a hole.
    p.Circle({64, 64}, 40, INK);
    p.Circle({64, 64}, 16, Color{0.2f, 0.15f, 0.1f, 1.0f});
}

void Spruce(VectorPainter& p, Vector2 base, float height, const Paint& paint, const Paint& trunk) {
    const float w = height * 0.42f;
    p.RoundedBox({base.x - height * 0.04f, base.y - height * 0.3f}, {base.x + height * 0.04f, base.y}, 0,
                 trunk);
    for (int tier = 0; tier < 3; ++tier) {
        const float bottom = base.y - height * (0.15f + 0.25f * tier);
        const float half = w * (1.0f - 0.25f * tier);
        p.Polygon({{base.x - half, bottom}, {base.x + half, bottom}, {base.x, bottom - height * 0.45f}},
                  paint);
    }
}

void Tree(VectorPainter& p) {
    Spruce(p, {64, 122}, 112, NEEDLES, BARK);
}

void Climb(VectorPainter& p) {
    p.RoundedBox({18, 4}, {60, 124}, 10, BARK);
    for (float y : {24.0f, 58.0f, 92.0f})
        p.Stroke({{26, y}, {40, y + 8}}, 4, Color{0.35f, 0.22f, 0.12f, 1});
    p.Stroke({{92, 110}, {92, 40}}, 12, INK);
    p.Polygon({{92, 10}, {118, 46}, {66, 46}}, INK);
}

void Toadstool(VectorPainter& p) {
    p.Polygon({{52, 120}, {76, 120}, {72, 62}, {56, 62}}, Color{0.96f, 0.92f, 0.82f, 1});
    std::vector<Vector2> cap;
    // From PI to 2 PI the sine is negative, which is the upper half here: a dome with its flat
    // edge at y 68, six pixels below the top of the stem, so the cap hides the join.
    for (int k = 0; k <= 24; ++k)
        cap.push_back(Polar({64, 68}, 54, PI + PI * k / 24.0f));
    p.Polygon(cap, Color{0.88f, 0.15f, 0.12f, 1});
    for (Vector2 dot : {Vector2{40, 50}, Vector2{64, 32}, Vector2{88, 50}, Vector2{58, 56}, Vector2{80, 28}})
        p.Circle(dot, 6, Color{1, 1, 1, 1});
}

void Wolf(VectorPainter& p) {
    p.Polygon({{24, 16}, {52, 40}, {30, 62}}, WOLF_FUR);
    p.Polygon({{104, 16}, {76, 40}, {98, 62}}, WOLF_FUR);
    p.Polygon({{22, 48}, {64, 30}, {106, 48}, {96, 84}, {64, 120}, {32, 84}}, WOLF_FUR);
    p.Polygon({{48, 78}, {80, 78}, {64, 118}}, Color{0.85f, 0.86f, 0.88f, 1});
    p.Polygon({{38, 58}, {54, 62}, {40, 66}}, Color{1.0f, 0.8f, 0.2f, 1});
    p.Polygon({{90, 58}, {74, 62}, {88, 66}}, Color{1.0f, 0.8f, 0.2f, 1});
    p.Circle({64, 110}, 7, DARK);
}

// A row of spruce silhouettes standing on ground of the same shade.
void SpruceRow(VectorPainter& p, uint32_t seed, float ground, float tall, float spacing, Color shade) {
    // A fixed seed gives the same row on each run, and a generator of its own keeps rows painted
    // on different threads from sharing state.
    RandomGenerator random(seed);
    // Starting at -20 and running past the right edge lets the borders cut through trees. A
    // spacing of 34 plants 21 trees, a spacing of 70 plants 10.
    for (float x = -20.0f; x < BACKDROP_W + 40.0f; x += spacing)
        Spruce(p, {x + random.Range(-12.0f, 12.0f), ground}, tall * random.Range(0.75f, 1.1f), shade, shade);
    p.RoundedBox({0, ground - 6.0f}, {BACKDROP_W, BACKDROP_H}, 0, shade);
}

// A forest at dusk, far part: sky, the sun low, a ridge and the far row of spruces.
void FarForest(VectorPainter& p) {
    const float w = BACKDROP_W, h = BACKDROP_H;
    p.RoundedBox(
        {0, 0}, {w, h}, 0,
        Paint::Linear(Color{0.34f, 0.46f, 0.52f, 1}, {0, 0}, Color{0.78f, 0.70f, 0.52f, 1}, {0, h * 0.62f}));
    p.Circle({w * 0.72f, h * 0.34f}, 26, Color{1.0f, 0.92f, 0.70f, 0.85f});
    // Every pixel of an outline's box is tested against all its edges: few edges keep it quick.
    std::vector<Vector2> ridge{{0, h}};
    for (int k = 0; k <= 8; ++k) {
        const float x = w * k / 8.0f;
        ridge.push_back({x, h * 0.55f + 14.0f * std::sin(x * 0.013f) + 8.0f * std::sin(x * 0.041f + 1.0f)});
    }
    ridge.push_back({w, h});
    p.Polygon(ridge, Color{0.30f, 0.38f, 0.36f, 1});
    SpruceRow(p, 2024u, h * 0.78f, 120.0f, 34.0f, Color{0.17f, 0.26f, 0.22f, 1});
}

// The near row of spruces, darkest, on a clear picture laid over the far part.
void NearForest(VectorPainter& p) {
    // The ground lies at about y 367, below the picture's 360, so the feet of the trunks are cut
    // off.
    SpruceRow(p, 2025u, BACKDROP_H * 1.02f, 220.0f, 70.0f, Color{0.07f, 0.11f, 0.09f, 1});
}

}  // namespace

WindowPictures WindowPictures::Make() {
    WindowPictures w;
    const HudIcons& hud = HudIcons::Shared();
    PicturePainting painting;
    // Painters are plain functions without captures and run on worker threads, so keep them free
    // of shared state that changes.
    auto icon = [&](const char* name, void (*paint)(VectorPainter&)) {
        return painting.Draw(name, ICON, ICON, paint);
    };
    w.seasons = {icon("summer", Summer), icon("winter", Winter)};
    w.play = icon("play", Play);
    w.quit = icon("quit", Quit);
    w.homePage = icon("home page", Globe);
    w.guide = icon("player's guide", Guide);
    w.video = icon("rewarded video", Video);
    w.skip = icon("skip", Skip);
    w.achievements = icon("achievements", Trophy);
    w.leaderboards = icon("leaderboards", Podium);
    w.settings = icon("settings", Gear);
    w.skins = icon("skins", Skins);
    w.previous = icon("previous", Previous);
    w.next = icon("next", Next);
    // The two halves of the backdrop paint at the same time, on two threads.
    w.loadingBackdrop = painting.Draw("loading backdrop", BACKDROP_W, BACKDROP_H, FarForest);
    w.loadingTrees = painting.Draw("loading trees", BACKDROP_W, BACKDROP_H, NearForest);

    // Takes Digg as the highest value assigned below. The index is not checked on assignment, so a
    // new Advice value above Digg needs a larger size here; values that are not assigned keep an
    // empty Sprite.
    w.advice.resize(static_cast<size_t>(Advice::Digg) + 1);
    auto advise = [&](Advice advice, Sprite sprite) { w.advice[static_cast<size_t>(advice)] = sprite; };
    // Reuses a sprite made above, as the settings entry does, so both must come after the buttons
    // are drawn.
    advise(Advice::Achievements, w.achievements);
    advise(Advice::Corns_store, hud.pick[1]);
    advise(Advice::Escape, icon("tree", Tree));
    advise(Advice::Gold_acorn, hud.goldCorn);
    advise(Advice::Home_icon, hud.home);
    advise(Advice::Houses, hud.special[0]);
    advise(Advice::Hungry, hud.satiety);
    advise(Advice::Hunt, hud.attack);
    advise(Advice::Mroom_bad, icon("toadstool", Toadstool));
    advise(Advice::Nest_sleep, hud.nest);
    advise(Advice::Quest_hlp, hud.questHelp);
    advise(Advice::Settings, w.settings);
    advise(Advice::Tree_climb, icon("climbing", Climb));
    advise(Advice::Wife, hud.special[3]);
    advise(Advice::Wolf, icon("wolf", Wolf));
    advise(Advice::Digg, hud.special[7]);
    // The painters work on other threads, so this comes after the last Draw and before the set is
    // handed out.
    painting.Finish();
    return w;
}

const WindowPictures& WindowPictures::Shared() {
    // A function static is built on the first call, which therefore bears the whole cost of Make;
    // later calls return the same set.
    static const WindowPictures pictures = Make();
    return pictures;
}

}  // namespace ho
