// Frame time of a full forest at 1280 x 720: 500 trees, 300 items, 40 walking figures,
// 200 snow particles and the HUD on the UI canvas (bars, buttons, joystick, texts). Run it under a display
// for the real-window figure
// (`xvfb-run -a bench_render`); without one it uses SDL's offscreen driver.
// Reports the median and 95th percentile frame time and the draw calls of one frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/render/FrameTiming.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VectorPainter.h"

namespace ho {
namespace {

MaterialRef MakeMaterial(Color c, TextureRef texture = nullptr) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->mainTexture = texture;
    return m;
}

// The seed is passed by value and advanced once per pixel, so the same size and seed give the same
// picture on every run.
TextureRef Noise(int size, uint32_t seed) {
    auto t = std::make_shared<Texture2D>(size, size, "noise");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Unsigned arithmetic wraps at 32 bits, which this generator relies on.
            seed = seed * 1664525u + 1013904223u;
            // Takes the top byte, since the low bits of such a generator repeat after short
            // periods. A byte of 0 gives 0.8 and 255 gives 1.0, a light grain that barely darkens
            // the material's colour.
            float v = 0.8f + 0.2f * static_cast<float>(seed >> 24) / 255.0f;
            t->SetPixel(x, y, {v, v, v, 1.0f});
        }
    return t;
}

// The position is local to the parent, so a crown or limb is given as an offset from its tree or
// figure. Mesh and material are shared references, so many objects can use one of each.
GameObject* Place(const char* name, const MeshRef& mesh, const MaterialRef& material, Vector3 at,
                  GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(material);
    return o;
}

// Swings a figure's limbs and walks it in a circle, so its transforms change every frame.
class Walker final : public Component {
    HO_COMPONENT(Walker)
public:
    // Transforms of the figure's child objects, filled in by BuildForest and not owned here.
    std::vector<Transform*> limbs;
    Vector3 centre{0.0f};
    float phase = 0.0f;
    void Update() override {
        phase += Time::deltaTime();
        // The figure circles its centre at a radius of 3 and 0.3 radians per second, one round in
        // about 21 seconds.
        transform().SetPosition(centre +
                                Vector3(std::cos(phase * 0.3f), 0.0f, std::sin(phase * 0.3f)) * 3.0f);
        // 0.3 radians are about 17 degrees, so the body turns at nearly the pace at which it goes
        // round. The angle is negative because the position runs the other way about the vertical
        // axis.
        transform().SetEulerAngles({0.0f, -phase * 17.0f, 0.0f});
        // Adding half a turn per index makes neighbouring limbs swing in opposite directions, up
        // to 30 degrees each way.
        for (size_t i = 0; i < limbs.size(); ++i)
            limbs[i]->SetLocalEulerAngles({std::sin(phase * 6.0f + i * 3.14159f) * 30.0f, 0.0f, 0.0f});
    }
};

// A UI element at `at` (canvas units from the bottom left) of `size`.
GameObject* Element(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    // With both anchors and the pivot on the parent's bottom left corner, anchoredPosition is the
    // offset from that corner and sizeDelta is the full size.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return o;
}

Text* Label(GameObject* parent, const std::string& text, int size, TextAnchor alignment) {
    GameObject* o = GameObject::Create("Label", parent);
    // Fills the parent's whole rectangle, so the alignment alone decides where in it the text
    // appears.
    o->AddComponent<RectTransform>()->Stretch();
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = alignment;
    return t;
}

// Counters change every frame, as health, satiety and the quest progress do in play.
class HudTicker final : public Component {
    HO_COMPONENT(HudTicker)
public:
    std::vector<Text*> counters;
    std::vector<Image*> bars;
    int frame = 0;
    void Update() override {
        ++frame;
        // Each counter runs 7 ahead of the one before and wraps after 99: in frame 1 the first
        // shows 1 and the fifth 29. The strings differ from frame to frame, so no text can be kept
        // from the last one.
        for (size_t i = 0; i < counters.size(); ++i)
            counters[i]->text = std::to_string((frame + i * 7) % 100);
        // Half plus half a sine keeps the fill between 0 and 1, and one swing takes about 628
        // frames.
        for (size_t i = 0; i < bars.size(); ++i)
            bars[i]->fillAmount = 0.5f + 0.5f * std::sin(frame * 0.01f + i);
    }
};

// The game's HUD on the UI canvas: four bars with counters, eight icon buttons, the
// joystick, the quest panel and the level-up banner.
void BuildHud() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // The same size as the benchmark's window, so one canvas unit is one pixel there.
    canvas->AddComponent<CanvasScaler>()->referenceResolution = {1280, 720};
    // Its lists start empty and are filled below as the bars and labels are made.
    auto* ticker = canvas->AddComponent<HudTicker>();

    for (int i = 0; i < 4; ++i) {
        // Bars stack downward every 34 units from y = 680; at 24 high they leave gaps of 10.
        GameObject* bar = Element("Bar", canvas, {20.0f, 680.0f - i * 34.0f}, {240, 24});
        bar->AddComponent<Image>()->color = {0.1f, 0.1f, 0.1f, 0.7f};
        GameObject* fill = GameObject::Create("Fill", bar);
        fill->AddComponent<RectTransform>()->Stretch(2, 2, 2, 2);
        Image* image = fill->AddComponent<Image>();
        image->color = {0.2f, 0.8f, 0.3f, 1.0f};
        ticker->bars.push_back(image);
        ticker->counters.push_back(Label(bar, "0", 18, TextAnchor::MIDDLE_CENTER));
    }
    // Painted once, before the loop, and used by all eight buttons.
    VectorPainter icon(64, 64, "icon");
    icon.Circle({32, 32}, 26, Color{0.95f, 0.7f, 0.3f, 1.0f});
    icon.Stroke({{18, 40}, {32, 20}, {46, 40}}, 5, Color{1.0f, 1.0f, 1.0f, 1.0f});
    // The remainder steps columns to the left and the quotient steps rows upward. Button 5 is in
    // column 1 of row 1, at (1100, 100).
    for (int i = 0; i < 8; ++i) {
        GameObject* button =
            Element("Button", canvas, {1190.0f - (i % 4) * 90.0f, 10.0f + (i / 4) * 90.0f}, {80, 80});
        button->AddComponent<Image>()->color = {0.3f, 0.4f, 0.7f, 0.9f};
        button->AddComponent<Button>();
        // A margin of 12 on each side of a 56 unit icon fills the 80 unit button, so the icon is
        // centred.
        Element("Icon", button, {12, 12}, {56, 56})->AddComponent<Image>()->sprite = {icon.texture(), {}};
    }
    VectorPainter stick(128, 128, "joystick");
    // The wide faint disc is painted first, so the smaller, denser knob lies over its middle.
    stick.Circle({64, 64}, 60, Color{1.0f, 1.0f, 1.0f, 0.25f});
    stick.Circle({64, 64}, 26, Color{1.0f, 1.0f, 1.0f, 0.6f});
    Element("Joystick", canvas, {40, 40}, {160, 160})->AddComponent<Image>()->sprite = {stick.texture(), {}};

    GameObject* quest = Element("Quest", canvas, {880, 560}, {380, 140});
    quest->AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.4f};
    // Two lines in Cyrillic and Latin letters, so both alphabets are laid out and drawn.
    Label(quest, "Соберите 10 жёлудей и отнесите их в дупло\nCollect 10 acorns and carry them home", 20,
          TextAnchor::UPPER_LEFT);
    GameObject* banner = Element("Banner", canvas, {340, 300}, {600, 80});
    Label(banner, "Вы достигли 5 Уровня!\n(Здоровье и урон увеличены)", 28, TextAnchor::MIDDLE_CENTER);
    GameObject* acorns = Element("Acorns", canvas, {280, 680}, {120, 30});
    // A fifth counter without a bar, which is why HudTicker walks its two lists separately.
    ticker->counters.push_back(Label(acorns, "0", 24, TextAnchor::MIDDLE_LEFT));
}

// A rolling ground 192 m square, drawn as the game draws its own: in squares of 16 cells,
// each with meshes of every 2nd and every 4th sample for farther away.
void BuildGround() {
    constexpr int kCells = 96, kSquare = 16;
    constexpr float kCell = 2.0f;
    // Takes sample numbers, not metres, so every level of detail reads the same surface at the
    // samples it keeps.
    auto height = [](int x, int z) { return 1.5f * std::sin(x * 0.2f) * std::cos(z * 0.17f); };
    auto material = MakeMaterial({0.35f, 0.55f, 0.25f, 1}, Noise(128, 1));
    auto square = [&](int x0, int z0, int step) {
        // One sample more than the cells, 17, 9 or 5 for steps 1, 2 and 4, so a square repeats its
        // neighbour's edge samples and the two meet. The step has to divide 16, or the last sample
        // would miss the edge.
        const int n = kSquare / step + 1;
        std::vector<float> heights;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                heights.push_back(height(x0 + i * step, z0 + j * step));
        // Cells widen with the step, so each version spans the same 32 m: 16 cells of 2, 8 of 4 or
        // 4 of 8.
        return std::make_shared<Mesh>(
            MeshGenerator::HeightField(heights, n, n, Vector2(kCell * step), {.flat = true}));
    };
    // Makes 6 by 6 squares with corners from -96 to 64, which centres the ground on the origin.
    // The nearest version is the renderer's own mesh, and the coarser ones take over from 40 and
    // 80 m.
    for (int z0 = 0; z0 < kCells; z0 += kSquare)
        for (int x0 = 0; x0 < kCells; x0 += kSquare)
            Place("Ground", square(x0, z0, 1), material, {x0 * kCell - 96.0f, 0.0f, z0 * kCell - 96.0f})
                ->GetComponent<MeshRenderer>()
                ->lowDetail = {{square(x0, z0, 2), 40.0f}, {square(x0, z0, 4), 80.0f}};
}

void BuildForest(World& world) {
    RenderSettings& settings = RenderSystem::Of(world).settings;
    settings.fogStartDistance = 40.0f;
    settings.fogEndDistance = 160.0f;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    // Ten metres outside the first row of trees, which starts at z = -60, and above the crowns.
    cam->transform().SetPositionAndRotation({0.0f, 12.0f, -70.0f}, Quat::Euler(12.0f, 0.0f, 0.0f));
    cam->AddComponent<Camera>()->farClipPlane = 400.0f;
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});

    BuildGround();

    // These meshes and the two materials are made once and shared by all 500 trees; a tree adds
    // only its objects and transforms.
    auto trunk = std::make_shared<Mesh>(MeshGenerator::Cylinder(0.3f, 4.0f, 8, {.flat = true}));
    auto crown = std::make_shared<Mesh>(MeshGenerator::Sphere(2.0f, 10, 6, {.flat = true}));
    auto farCrown = std::make_shared<Mesh>(MeshGenerator::Sphere(2.0f, 6, 4, {.flat = true}));
    auto farthestCrown = std::make_shared<Mesh>(MeshGenerator::Sphere(2.0f, 4, 3, {.flat = true}));
    auto farTrunk = std::make_shared<Mesh>(MeshGenerator::Cylinder(0.3f, 4.0f, 4, {.flat = true}));
    auto bark = MakeMaterial({0.45f, 0.3f, 0.2f, 1}, Noise(64, 2));
    auto leaves = MakeMaterial({0.2f, 0.5f, 0.2f, 1}, Noise(64, 3));
    for (int i = 0; i < 500; ++i) {
        // A grid of 25 columns and 20 rows, 7 m apart, loosened by remainders of up to 4 m in x
        // and 3 m in z. The layout is irregular yet identical on every run: tree 26 has offsets 2
        // and 2 and stands at (-75, -51).
        Vector3 at{(i % 25) * 7.0f - 84.0f + (i * 37 % 5), 0.0f, (i / 25) * 7.0f - 60.0f + (i * 53 % 4)};
        // Raised by half the trunk's height of 4, which puts its foot at y = 0. The rolling ground
        // is not consulted.
        GameObject* tree = Place("Tree", trunk, bark, at + Vector3(0, 2, 0));
        tree->GetComponent<MeshRenderer>()->lowDetail = {{farTrunk, 45.0f}};
        // The offset is from the trunk's middle, so the crown's centre is 5.5 above y = 0 and its
        // lower part covers the trunk's top.
        GameObject* c = Place("Crown", crown, leaves, {0.0f, 3.5f, 0.0f}, tree);
        // Past 45 m a crown is a few dozen pixels: a coarser ball looks the same there,
        // and past 90 m, deep in the fog, a coarser one still.
        c->GetComponent<MeshRenderer>()->lowDetail = {{farCrown, 45.0f}, {farthestCrown, 90.0f}};
        // Sets a cutout on every seventh crown, 72 in all, so the frame mixes both kinds of
        // leaves.
        if (i % 7 == 0)
            c->GetComponent<MeshRenderer>()->material().cutout = 0.4f;
    }
    MeshRef items[] = {std::make_shared<Mesh>(MeshGenerator::Sphere(0.2f, 8, 6)),
                       std::make_shared<Mesh>(MeshGenerator::Box({0.6f, 0.1f, 0.1f})),
                       std::make_shared<Mesh>(MeshGenerator::Cone(0.2f, 0.3f, 8))};
    auto itemMaterial = MakeMaterial({0.8f, 0.2f, 0.3f, 1});
    // Items drop out beyond 70 m, as the game's do (smaller than a pixel there anyway).
    for (int i = 0; i < 300; ++i)
        Place("Item", items[i % 3], itemMaterial, {(i % 20) * 8.0f - 80.0f, 0.3f, (i / 20) * 9.0f - 55.0f})
            ->GetComponent<MeshRenderer>()
            ->maxDrawDistance = 70.0f;

    auto body = std::make_shared<Mesh>(MeshGenerator::Capsule(0.3f, 1.0f, 10));
    auto limb = std::make_shared<Mesh>(MeshGenerator::Box({0.12f, 0.5f, 0.12f}));
    auto fur = MakeMaterial({0.7f, 0.4f, 0.2f, 1});
    for (int i = 0; i < 40; ++i) {
        GameObject* figure = Place("Figure", body, fur, {});
        auto* walker = figure->AddComponent<Walker>();
        walker->centre = {(i % 8) * 10.0f - 40.0f, 0.8f, (i / 8) * 10.0f - 40.0f};
        // A different starting phase for each figure keeps the 40 from walking and swinging in
        // step.
        walker->phase = static_cast<float>(i);
        // Reuses the crown's ball of radius 2; scaled by 0.12 it becomes a head of radius 0.24.
        Place("Head", crown, fur, {0.0f, 0.7f, 0.1f}, figure)->transform().SetLocalScale(Vector3(0.12f));
        // Odd limbs go on one side and even ones on the other, with the first two in front. As
        // Walker alternates the swing by index, the limbs of one side move together.
        for (int l = 0; l < 4; ++l)
            walker->limbs.push_back(
                &Place("Limb", limb, fur, {(l % 2 ? 0.2f : -0.2f), -0.5f, (l < 2 ? 0.15f : -0.15f)}, figure)
                     ->transform());
    }
    auto* snow = GameObject::Create("Snow")->AddComponent<ParticleSystem>();
    snow->definition = ParticleSystemDefinition::Snowfall({40.0f, 1.0f, 30.0f});
    // The overrides have to follow the Snowfall assignment, which replaces the whole definition.
    // At 200 / 6, about 33 particles a second, emission needs six seconds to reach the cap.
    snow->definition.maxParticles = 200;
    snow->definition.emissionRate = 200.0f / 6.0f;
    snow->transform().SetPosition({0.0f, 14.0f, -45.0f});
    for (int i = 0; i < 3; ++i) {
        auto* sign = GameObject::Create("Billboard")->AddComponent<SpriteRenderer>();
        sign->transform().SetPosition({i * 6.0f - 6.0f, 3.0f, -50.0f});
        // Each call makes a texture of its own, so the three billboards share no texture although
        // their pixels are equal.
        sign->sprite = Noise(32, 9);
    }
    BuildHud();
}

void BM_ForestFrame(benchmark::State& state) {
    World world;
    WindowDriver driver(bench::FrameBenchWindow());
    // Opening comes before the forest is built, so a machine without a usable window skips the
    // benchmark with the driver's message and does no further work.
    if (std::string error = driver.Open(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    BuildForest(world);
    // The snow fills up and every texture and mesh is uploaded before timing starts.
    bench::TimeFrames(state, driver, world, 400);
}
// A fixed count means the forest is built and warmed up once, without trial runs to find a number
// of iterations. Of the 600 sorted times, the median is entry 300 and the 95th percentile entry
// 570.
BENCHMARK(BM_ForestFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ho
