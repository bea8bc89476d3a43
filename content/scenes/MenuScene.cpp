/*
 * Lays out a round glade from one height function and one seeded random stream. GladeHeight shapes
 * the ground mesh and also sets the height of the trees, plants, props and camera pivot, so they
 * follow when it changes. Light and fog come first, then the ground, the oak with a ring of trees
 * round it, the undergrowth, and last the camera on its circle. The seed is fixed, so the same
 * glade comes out each time.
 */
#include "content/scenes/MenuScene.h"

#include <cmath>

#include "content/forest/ForestArt.h"
#include "content/forest/ForestBuilder.h"
#include "content/forest/ValueNoise.h"
#include "content/props/ItemModels.h"
#include "content/scenes/MenuCameraDrift.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace ho {
namespace {

constexpr uint32_t kGladeSeed = 4711u;
constexpr float kGladeSize = 160.0f;

// Gently rolling ground, rising towards the edge so the trees round it close the view.
float GladeHeight(const ValueNoise& noise, float x, float z) {
    // The edge starts to rise 35 units from the middle: at 80 units it adds 45 * 0.12 = 5.4 to the
    // noise, which by itself is scaled by only 1.2.
    float r = std::hypot(x, z);
    return 1.2f * (noise.Fractal(x / 25.0f + 5.0f, z / 25.0f + 5.0f, 3) - 0.5f) +
           std::max(0.0f, r - 35.0f) * 0.12f;
}

// `base` is the foot of the trunk and `crownHeight` the height of the crown's origin above it. The
// trunk is raised by half its height because its mesh is centred on its origin. The turn depends
// on the variant alone, so trees of one variant all face the same way.
void AddTree(GameObject* parent, const ForestArt& art, TreeKind kind, int variant, Vector3 base,
             float trunkHeight, float trunkRadius, float crownHeight, Vector3 crownSize) {
    GameObject* tree = GameObject::Create("Tree", parent);
    tree->transform().SetPosition(base);
    tree->transform().SetEulerAngles({0.0f, variant * 77.0f, 0.0f});
    ForestBuilder::AddVisual(tree, "Trunk", kind == TreeKind::BIRCH ? art.birchTrunk : art.trunk,
                             art.barks[static_cast<size_t>(kind)], {0.0f, trunkHeight * 0.5f, 0.0f},
                             Vec3::zero, {2.0f * trunkRadius, trunkHeight, 2.0f * trunkRadius});
    ForestBuilder::AddVisual(tree, "Crown", art.Crown(kind, variant), art.crowns, {0.0f, crownHeight, 0.0f},
                             Vec3::zero, crownSize);
}

}  // namespace

void BuildMenuScene(Scene&) {
    ForestArt art(Season::SUMMER);
    ValueNoise noise(kGladeSeed);
    // Everything below draws from this one stream in turn, so a draw added, removed or moved
    // shifts whatever is placed after it.
    RandomGenerator random(kGladeSeed);

    RenderSettings& settings = RenderSystem::Of(World::Current()).settings;
    settings.fog = true;
    settings.fogColor = {0.66f, 0.76f, 0.66f, 1.0f};
    settings.fogStartDistance = 30.0f;
    settings.fogEndDistance = 110.0f;
    settings.ambientLight = {0.45f, 0.46f, 0.42f, 1.0f};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({32.0f, 120.0f, 0.0f});
    sun->AddComponent<Light>()->color = {1.0f, 0.9f, 0.72f, 1.0f};

    // 81 samples a side enclose 80 cells, which makes a cell 160 / 80 = 2 units wide. Dividing by
    // the sample count instead would leave the ground short of its full size.
    constexpr int kSamples = 81;
    const float cell = kGladeSize / (kSamples - 1);
    std::vector<float> heights(kSamples * kSamples);
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x)
            heights[z * kSamples + x] =
                GladeHeight(noise, x * cell - kGladeSize * 0.5f, z * cell - kGladeSize * 0.5f);
    Mesh groundMesh = MeshGenerator::HeightField(heights, kSamples, kSamples, {cell, cell});
    groundMesh.colors.resize(groundMesh.vertexCount());
    for (size_t i = 0; i < groundMesh.vertexCount(); ++i) {
        // These are the mesh's own coordinates, counted from its corner; the move by half the
        // glade's size comes only when the visual is added below.
        Vector3 v = groundMesh.vertices[i];
        float n = noise.Fractal(v.x / 7.0f, v.z / 7.0f, 2);
        // Tints of the grass texture: lighter and darker patches.
        groundMesh.colors[i] = glm::mix(Color{1.0f, 1.0f, 0.95f, 1.0f}, Color{0.75f, 0.82f, 0.7f, 1.0f}, n);
    }
    ForestBuilder::AddVisual(nullptr, "Ground", std::make_shared<Mesh>(std::move(groundMesh)), art.ground,
                             {-kGladeSize * 0.5f, 0.0f, -kGladeSize * 0.5f});
    // Takes the height from the function, not from the mesh, so between samples 2 units apart it
    // can differ a little from the ground drawn. Sinking the trees by 0.3 keeps the feet of their
    // trunks from showing above it.
    auto groundAt = [&](float x, float z) { return Vector3{x, GladeHeight(noise, x, z), z}; };

    GameObject* trees = GameObject::Create("Trees");
    // The old oak in the middle of the glade.
    AddTree(trees, art, TreeKind::OAK, 0, groundAt(0.0f, 0.0f) - Vector3{0.0f, 0.3f, 0.0f}, 12.0f, 1.6f,
            12.5f, {17.0f, 10.0f, 17.0f});
    // The ring starts at 28 units, outside the camera's default circle of 16 and the bushes' limit
    // of 26, so no trunk stands in the camera's path.
    for (int i = 0; i < 46; ++i) {
        float a = random.Range(0.0f, 6.2832f), r = random.Range(28.0f, 70.0f);
        Vector3 base = groundAt(r * std::cos(a), r * std::sin(a)) - Vector3{0.0f, 0.3f, 0.0f};
        int variant = random.Range(0, 3);
        float pick = random.Value();
        // With even draws this gives 45% spruces, 30% birches and 25% oaks. Crowns scale with the
        // trunk: a spruce of height 20 has its crown's origin at 11.6 and a crown scale of 17.2.
        if (pick < 0.45f) {
            float h = random.Range(15.0f, 21.0f);
            AddTree(trees, art, TreeKind::SPRUCE, variant, base, h, 0.5f, h * 0.58f, {7.5f, h * 0.86f, 7.5f});
        } else if (pick < 0.75f) {
            float h = random.Range(11.0f, 15.0f);
            AddTree(trees, art, TreeKind::BIRCH, variant, base, h, 0.32f, h * 0.76f, {5.5f, 8.0f, 5.5f});
        } else {
            float h = random.Range(8.5f, 11.0f);
            AddTree(trees, art, TreeKind::OAK, variant, base, h, 0.75f, h * 0.88f, {10.5f, 7.0f, 10.5f});
        }
    }

    GameObject* plants = GameObject::Create("Plants");
    std::vector<DecorPlan> cover;
    for (int i = 0; i < 1400; ++i) {
        // The square root spreads the plants evenly over the disc: a draw of 0.25 gives radius 20,
        // the circle holding a quarter of the area. Without it they would crowd towards the
        // middle.
        float a = random.Range(0.0f, 6.2832f), r = 40.0f * std::sqrt(random.Value());
        DecorPlan d;
        d.kind = random.Value() < 0.3f ? DecorKind::FLOWER : DecorKind::GRASS;
        d.position = groundAt(r * std::cos(a), r * std::sin(a));
        d.yaw = random.Range(0.0f, 360.0f);
        d.scale = Vector3{random.Range(0.8f, 1.4f)};
        d.variant = random.Range(0, 3);
        // Leaves the oak's foot bare, its trunk having a radius of 1.6. The test comes after all
        // the draws, so changing the limit doesn't move the other plants.
        if (r > 2.5f)
            cover.push_back(d);
    }
    // One mesh for each kind, so the whole cover is two visuals, not over a thousand. The
    // rectangle spans the full glade and so takes in every plant.
    for (DecorKind kind : {DecorKind::GRASS, DecorKind::FLOWER})
        ForestBuilder::AddVisual(
            plants, kind == DecorKind::GRASS ? "Grass" : "Flowers",
            std::make_shared<Mesh>(art.GroundCover(cover, kind, {-80.0f, -80.0f}, {80.0f, 80.0f})),
            art.plants);
    for (int i = 0; i < 14; ++i) {
        float a = random.Range(0.0f, 6.2832f), r = random.Range(8.0f, 26.0f);
        float s = random.Range(1.0f, 1.8f);
        ForestBuilder::AddVisual(plants, "Bush", art.bushes[i % 3], art.plants,
                                 groundAt(r * std::cos(a), r * std::sin(a)),
                                 {0.0f, random.Range(0.0f, 360.0f), 0.0f}, {s, s * 0.8f, s});
    }
    ForestBuilder::AddVisual(plants, "Rock", art.rocks[1], art.stone, groundAt(5.0f, 4.0f),
                             {0.0f, 30.0f, 0.0f}, {1.6f, 1.0f, 1.3f});
    ForestBuilder::AddVisual(plants, "Log", art.log, art.bark,
                             groundAt(-7.0f, 6.0f) + Vector3{0.0f, 0.35f, 0.0f}, {90.0f, 60.0f, 0.0f},
                             {0.8f, 6.0f, 0.8f});
    // Steps of 1.1 radians put the six at 0 to 5.5, nearly a full circle round the oak, just
    // outside its trunk.
    for (int i = 0; i < 6; ++i)
        ForestBuilder::AddVisual(plants, "Mushroom",
                                 ItemMesh(i % 2 ? ItemModel::TOADSTOOL : ItemModel::MUSHROOM),
                                 ItemMaterial(i % 2 ? ItemModel::TOADSTOOL : ItemModel::MUSHROOM),
                                 groundAt(2.2f * std::cos(i * 1.1f), 2.2f * std::sin(i * 1.1f)),
                                 {0.0f, i * 60.0f, 0.0f}, Vector3{1.6f});

    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>()->backgroundColor = {0.62f, 0.78f, 0.9f, 1.0f};
    auto* drift = camera->AddComponent<MenuCameraDrift>();
    drift->pivot = groundAt(0.0f, 0.0f);
    // Needs the pivot set first. Placing the camera here gives it a proper pose even before the
    // component's Start runs.
    drift->Place();
}

}  // namespace ho
