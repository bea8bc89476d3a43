#include "content/forest/ForestBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/forest/TerrainChunk.h"
#include "content/props/HeapModels.h"
#include "content/props/ItemModels.h"
#include "content/props/WaterSurface.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"

namespace ho {
namespace {

constexpr float kDecorDrawDistance = 140.0f;
constexpr float kCoverDrawDistance = 70.0f;
// Beyond these distances from the camera (to the middle of the thing) the coarse stand-ins
// are drawn: far enough that their coarser outline is a few pixels off at most. From
// kFarthestTreeDistance, deep in the fog, a crown is one shape and a trunk three sides.
constexpr float kFarTreeDistance = 60.0f;
constexpr float kFarthestTreeDistance = 110.0f;
constexpr float kFarBushDistance = 40.0f;
constexpr float kFarRockDistance = 50.0f;
// The ground is drawn in squares of kChunkCells cells, 10 x 10 of them over the map, so
// the squares out of view are skipped. Farther away coarser meshes are drawn, each of
// kFarGroundSteps (samples apart) from where its straying from the ground is at most
// kGroundErrorPerMetre of the distance to the square's nearest edge (the renderer measures
// to its middle), and none nearer than kNearestCoarseGround. Where a coarse mesh would
// rise out of the water over ground the water covers (the stream's bed, the lake's
// shore), its cells are drawn at full detail, or the far ground would cover the water.
// The view distance setting leaves these distances as they are: brought nearer, a square
// at the squirrel's feet went coarse beside a fine neighbour, the two showing the ground's
// patches of colour differently along a straight seam, and what stands on the ground
// (the squirrel first) floated or sank by the coarse mesh's straying.
constexpr int kChunkCells = 20;
constexpr std::array<int, 4> kFarGroundSteps{2, 4, 5, 10};  // finer first
constexpr float kGroundErrorPerMetre = 0.01f;
constexpr float kNearestCoarseGround = 40.0f;
const float kSquareHalfDiagonal = kChunkCells * forest::kCellSize * std::sqrt(0.5f);
// The water's waves dip this far below its level: ground no deeper may show between them.
constexpr float kWaveRoom = 0.1f;
// Nothing on the map is farther from the camera than its diagonal.
const float kFarthestView = forest::kMapSize * std::sqrt(2.0f);

const char* TreeName(TreeKind kind) {
    switch (kind) {
        case TreeKind::OAK:
            return "Oak";
        case TreeKind::SPRUCE:
            return "Spruce";
        case TreeKind::BIRCH:
            break;
    }
    return "Birch";
}

}  // namespace

GameObject* ForestBuilder::AddVisual(GameObject* parent, const char* name, const MeshRef& mesh,
                                     const MaterialRef& material, Vector3 position, Vector3 euler,
                                     Vector3 scale) {
    GameObject* o = GameObject::Create(name, parent);
    o->layer = parent ? parent->layer : 0;
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalEulerAngles(euler);
    o->transform().SetLocalScale(scale);
    auto* renderer = o->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(material);
    return o;
}

void ForestBuilder::Build() const {
    BuildTerrain();
    BuildBarrier();
    BuildTrees();
    BuildDecor();
    BuildGroundCover();
    BuildWater();
    BuildPlaces();
    BuildLandmarks();
}

void ForestBuilder::BuildTerrain() const {
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->layer = Layers::GROUND;
    terrain->AddComponent<HeightFieldCollider>()->SetHeights(forest::kSamples, forest::kSamples,
                                                             forest::kCellSize, plan_.terrain.heights());
    const std::vector<Color> colors = art_.GroundColors(plan_.terrain);
    static_assert((forest::kSamples - 1) % kChunkCells == 0);
    for (int row = 0; row + 1 < forest::kSamples; row += kChunkCells)
        for (int column = 0; column + 1 < forest::kSamples; column += kChunkCells) {
            TerrainChunkDefinition near{.firstColumn = column, .firstRow = row, .cells = kChunkCells};
            const std::vector<WetSample> wet = WetSamples(near);
            // The skirts cover the widest gap to any neighbour: its far mesh straying one way
            // and this square's the other.
            float gap = 0.0f;
            // What may be built, and from what distance.
            std::vector<std::pair<TerrainChunkDefinition, float>> candidates;
            for (int step : kFarGroundSteps) {
                TerrainChunkDefinition far = near;
                far.step = step;
                KeepWaterCovered(far, wet);
                const float error = TerrainChunk::Error(plan_.terrain, far);
                gap += error;
                const float from =
                    std::max(kNearestCoarseGround, error / kGroundErrorPerMetre + kSquareHalfDiagonal);
                if (from <= kFarthestView)
                    candidates.emplace_back(std::move(far), from);
            }
            near.skirtDepth = gap + 0.1f;
            auto nearMesh = std::make_shared<Mesh>(TerrainChunk::Build(plan_.terrain, colors, near));
            auto* renderer =
                AddVisual(terrain, "Ground", nearMesh, art_.ground)->GetComponent<MeshRenderer>();
            renderer->detailFollowsBias = false;
            for (auto& [far, from] : candidates) {
                far.skirtDepth = near.skirtDepth;
                auto mesh = std::make_shared<Mesh>(TerrainChunk::Build(plan_.terrain, colors, far));
                // Kept full by the water nearly everywhere, a level may save nothing; it
                // must not then displace the finer levels that do.
                const Mesh& finer =
                    renderer->lowDetail.empty() ? *nearMesh : *renderer->lowDetail.back().mesh;
                if (mesh->triangleCount() >= finer.triangleCount())
                    continue;
                // A coarser mesh good from as near makes the finer one pointless.
                while (!renderer->lowDetail.empty() && renderer->lowDetail.back().distance >= from)
                    renderer->lowDetail.pop_back();
                renderer->lowDetail.push_back({std::move(mesh), from});
            }
        }
}

std::vector<ForestBuilder::WetSample> ForestBuilder::WetSamples(const TerrainChunkDefinition& square) const {
    std::vector<WetSample> wet;
    const Terrain& terrain = plan_.terrain;
    for (const WaterPlan& w : plan_.water) {
        const Quaternion toWater = glm::inverse(Quat::Euler(0.0f, w.yaw, 0.0f));
        const float floor = w.center.y - kWaveRoom;
        auto isWet = [&](int column, int row) {
            if (column < 0 || row < 0 || column >= forest::kSamples || row >= forest::kSamples)
                return false;
            const Vector3 at{column * forest::kCellSize, terrain.sample(column, row),
                             row * forest::kCellSize};
            if (at.y >= floor)
                return false;
            const Vector3 local = toWater * (at - w.center);
            return w.round ? glm::length(Vector2(local.x, local.z)) <= w.size.x * 0.5f
                           : std::abs(local.x) <= w.size.x * 0.5f && std::abs(local.z) <= w.size.z * 0.5f;
        };
        for (int j = 0; j <= square.cells; ++j)
            for (int i = 0; i <= square.cells; ++i) {
                const int column = square.firstColumn + i, row = square.firstRow + j;
                if (isWet(column, row)) {
                    wet.push_back({i, j, floor});
                    continue;
                }
                // On the shore the coarse ground may not rise above the ground itself, or it
                // would cover the water's edge between this sample and the wet one beside it.
                bool shore = false;
                for (int dz = -1; dz <= 1 && !shore; ++dz)
                    for (int dx = -1; dx <= 1 && !shore; ++dx)
                        shore = isWet(column + dx, row + dz);
                if (shore)
                    wet.push_back({i, j, terrain.sample(column, row)});
            }
    }
    return wet;
}

void ForestBuilder::KeepWaterCovered(TerrainChunkDefinition& mesh, const std::vector<WetSample>& wet) const {
    // Each round makes full the cells around the samples still out of the water; a sample
    // whose cells are all full lies at its own height, under the water, so this ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (const WetSample& s : wet)
            if (TerrainChunk::CoarseHeight(plan_.terrain, mesh, s.i, s.j) > s.ceiling + 1e-4f) {
                mesh.MakeFullAround(s.i, s.j);
                changed = true;
            }
    }
}

// Four solid slabs that fill the rim from the play area's edge to well past the map's,
// higher than anything can climb or glide: on the obstacle layer, so the navigation mesh
// ends at them too. The thicket planted along the rim hides them.
void ForestBuilder::BuildBarrier() const {
    constexpr float kDepth = 40.0f, kBottom = -60.0f, kTop = 300.0f;
    GameObject* area = GameObject::Create("PlayArea");
    area->layer = Layers::ROCKS;
    const float inner = forest::kPlayMargin, size = forest::kMapSize, middle = size * 0.5f;
    const float span = size + 2.0f * kDepth, height = kTop - kBottom, y = (kTop + kBottom) * 0.5f;
    const struct {
        Vector3 center, size;
    } slabs[4] = {{{inner - kDepth * 0.5f, y, middle}, {kDepth, height, span}},
                  {{size - inner + kDepth * 0.5f, y, middle}, {kDepth, height, span}},
                  {{middle, y, inner - kDepth * 0.5f}, {span, height, kDepth}},
                  {{middle, y, size - inner + kDepth * 0.5f}, {span, height, kDepth}}};
    for (const auto& slab : slabs) {
        GameObject* barrier = GameObject::Create("Barrier", area);
        barrier->layer = Layers::ROCKS;
        barrier->transform().SetPosition(slab.center);
        barrier->AddComponent<BoxCollider>()->SetSize(slab.size);
    }
}

void ForestBuilder::BuildTrees() const {
    GameObject* trees = GameObject::Create("Trees");
    for (const TreePlan& tree : plan_.trees)
        BuildTree(trees, tree);
}

void ForestBuilder::BuildTree(GameObject* parent, const TreePlan& plan) const {
    GameObject* tree = GameObject::Create(TreeName(plan.kind), parent);
    tree->transform().SetLocalPosition(plan.base);
    tree->transform().SetLocalEulerAngles({0.0f, plan.yaw, 0.0f});

    const MeshRef& bark = plan.kind == TreeKind::BIRCH ? art_.birchTrunk : art_.trunk;
    float diameter = 2.0f * plan.trunkRadius;
    GameObject* trunk =
        AddVisual(tree, "Trunk", bark, art_.barks[static_cast<size_t>(plan.kind)],
                  {0.0f, plan.trunkHeight * 0.5f, 0.0f}, Vec3::zero, {diameter, plan.trunkHeight, diameter});
    trunk->layer = Layers::TRUNKS;
    auto* trunkRenderer = trunk->GetComponent<MeshRenderer>();
    trunkRenderer->lowDetail = {
        {plan.kind == TreeKind::BIRCH ? art_.farBirchTrunk : art_.farTrunk, kFarTreeDistance},
        {art_.farthestTrunk, kFarthestTreeDistance}};
    // A tree of the thicket beyond the barrier needs no colliders: nothing the game moves gets
    // there, and every collider costs the physics a look each step.
    if (plan.hollow >= 0) {
        BuildHollowTrunk(tree, plan);
    } else if (!plan.scenery) {
        auto* collider = trunk->AddComponent<CylinderCollider>();
        collider->SetRadius(0.5f);
        collider->SetHeight(1.0f);
    }

    GameObject* crown = AddVisual(tree, "Crown", art_.Crown(plan.kind, plan.variant), art_.crowns,
                                  {0.0f, plan.crownHeight, 0.0f}, Vec3::zero, plan.crownSize);
    crown->layer = Layers::CROWNS;
    auto* crownRenderer = crown->GetComponent<MeshRenderer>();
    crownRenderer->lowDetail = {{art_.FarCrown(plan.kind, plan.variant, 0), kFarTreeDistance},
                                {art_.FarCrown(plan.kind, plan.variant, 1), kFarthestTreeDistance}};
    if (plan.scenery)
        return;
    auto* volume = crown->AddComponent<SphereCollider>();
    volume->SetRadius(0.45f);
    volume->SetTrigger(true);
}

// A hollow oak's trunk is a ring of solid staves around the room inside, so the room's
// air is not inside a collider; from outside it climbs like any trunk.
void ForestBuilder::BuildHollowTrunk(GameObject* tree, const TreePlan& plan) const {
    constexpr int kStaves = 12;
    const float inner = HollowPlan::kRoomRadius, outer = plan.trunkRadius;
    const float middle = (inner + outer) * 0.5f;
    const float width = TAU * outer / kStaves + 0.2f;
    GameObject* walls = GameObject::Create("Walls", tree);
    walls->layer = Layers::TRUNKS;
    for (int i = 0; i < kStaves; ++i) {
        float yaw = i * 360.0f / kStaves;
        GameObject* stave = GameObject::Create("Stave", walls);
        stave->layer = Layers::TRUNKS;
        float a = glm::radians(yaw);
        stave->transform().SetLocalPosition(
            {middle * std::sin(a), plan.trunkHeight * 0.5f, middle * std::cos(a)});
        stave->transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
        stave->AddComponent<BoxCollider>()->SetSize({width, plan.trunkHeight, outer - inner});
    }
}

void ForestBuilder::BuildDecor() const {
    GameObject* bushes = GameObject::Create("Bushes");
    GameObject* rocks = GameObject::Create("Rocks");
    rocks->layer = Layers::ROCKS;
    GameObject* logs = GameObject::Create("Logs");
    logs->layer = Layers::TRUNKS;
    GameObject* heaps = nullptr;
    for (const DecorPlan& d : plan_.decor) {
        switch (d.kind) {
            case DecorKind::BUSH: {
                GameObject* bush = AddVisual(bushes, "Bush", art_.bushes[d.variant % 3], art_.plants,
                                             d.position, {0.0f, d.yaw, 0.0f}, d.scale);
                auto* renderer = bush->GetComponent<MeshRenderer>();
                renderer->maxDrawDistance = kDecorDrawDistance;
                renderer->lowDetail = {{art_.farBushes[d.variant % 3], kFarBushDistance}};
                break;
            }
            case DecorKind::ROCK: {
                // Half sunk, as boulders lie.
                Vector3 at = d.position + Vector3{0.0f, d.scale.y * 0.22f, 0.0f};
                GameObject* rock = AddVisual(rocks, "Rock", art_.rocks[d.variant % 3], art_.stone, at,
                                             {0.0f, d.yaw, 0.0f}, d.scale);
                rock->GetComponent<MeshRenderer>()->lowDetail = {
                    {art_.farRocks[d.variant % 3], kFarRockDistance}};
                auto* collider = rock->AddComponent<SphereCollider>();
                collider->SetRadius(0.42f);
                break;
            }
            case DecorKind::LOG: {
                GameObject* log = GameObject::Create("Log", logs);
                log->layer = Layers::TRUNKS;
                log->transform().SetLocalPosition(d.position);
                log->transform().SetRotation(Quat::LookRotation(d.axis));
                GameObject* wood =
                    AddVisual(log, "Wood", art_.log, art_.bark, Vec3::zero, {90.0f, 0.0f, 0.0f}, d.scale);
                auto* collider = wood->AddComponent<CylinderCollider>();
                collider->SetRadius(0.5f);
                collider->SetHeight(1.0f);
                break;
            }
            case DecorKind::SNOW_HEAP: {
                if (!heaps)
                    heaps = GameObject::Create("Snowdrifts");
                BuildSnowHeap({.name = "Snowdrift",
                               .parent = heaps,
                               .position = d.position,
                               .yaw = d.yaw,
                               .scale = d.scale.x * 1.4f});
                break;
            }
            case DecorKind::GRASS:
            case DecorKind::FLOWER:
                break;  // merged per patch of ground below
        }
    }
}

void ForestBuilder::BuildGroundCover() const {
    constexpr float kPatch = 25.0f;  // small patches, so the ones out of view or far away are skipped
    GameObject* cover = nullptr;
    for (float z = 0.0f; z < forest::kMapSize; z += kPatch)
        for (float x = 0.0f; x < forest::kMapSize; x += kPatch) {
            // Grass and flowers of a patch in one renderer: the renderer walks every renderer
            // of the scene each frame, drawn or not.
            Mesh grass = art_.GroundCover(plan_.decor, DecorKind::GRASS, {x, z}, {x + kPatch, z + kPatch});
            Mesh flowers = art_.GroundCover(plan_.decor, DecorKind::FLOWER, {x, z}, {x + kPatch, z + kPatch});
            if (grass.vertexCount() + flowers.vertexCount() == 0)
                continue;
            if (!cover)
                cover = GameObject::Create("Ground Cover");
            std::vector<MeshPart> parts;
            for (const Mesh* m : {&grass, &flowers})
                if (m->vertexCount() > 0)
                    parts.push_back({m});
            Mesh plants = MeshGenerator::Merge(parts);
            GameObject* patch =
                AddVisual(cover, "Plants", std::make_shared<Mesh>(std::move(plants)), art_.plants);
            patch->GetComponent<MeshRenderer>()->maxDrawDistance = kCoverDrawDistance;
        }
}

// Each stretch of water is a volume (a trigger) with its surface, and a floor just under
// the surface that holds a swimmer up, so the squirrel swims with its back out of the
// water rather than walking along the bed. Where the bed rises above that floor, toward
// the shore, the floor lies buried and the squirrel wades out on the ground.
void ForestBuilder::BuildWater() const {
    constexpr float kSwimDepth = 0.2f, kFloorThickness = 0.2f;
    const Vector3 floorAt{0.0f, -kSwimDepth - kFloorThickness * 0.5f, 0.0f};
    GameObject* water = GameObject::Create("Water Areas");
    water->layer = Layers::WATER;
    for (const WaterPlan& w : plan_.water) {
        GameObject* area = GameObject::Create(w.name, water);
        area->layer = Layers::WATER;
        area->transform().SetLocalPosition(w.center);
        area->transform().SetLocalEulerAngles({0.0f, w.yaw, 0.0f});
        GameObject* floor = GameObject::Create("SwimFloor", area);
        floor->layer = Layers::WATER;
        floor->transform().SetLocalPosition(floorAt);
        if (w.round) {
            ho::BuildWater({.name = "Surface", .parent = area, .size = {w.size.x, w.size.z}, .cells = 30});
            auto* volume = area->AddComponent<CylinderCollider>();
            volume->SetRadius(w.size.x * 0.5f);
            volume->SetHeight(w.size.y);
            volume->SetTrigger(true);
            auto* slab = floor->AddComponent<CylinderCollider>();
            slab->SetRadius(w.size.x * 0.5f);
            slab->SetHeight(kFloorThickness);
        } else {
            ho::BuildWater(
                {.name = "Surface", .parent = area, .size = {w.size.x * 0.85f, w.size.z}, .cells = 8});
            auto* volume = area->AddComponent<BoxCollider>();
            volume->SetSize(w.size);
            volume->SetTrigger(true);
            floor->AddComponent<BoxCollider>()->SetSize({w.size.x, kFloorThickness, w.size.z});
        }
    }
}

void ForestBuilder::BuildPlaces() const {
    GameObject* regions = GameObject::Create("Regions");
    regions->layer = Layers::TRIGGERS;
    for (const PlacePlan& p : plan_.places) {
        GameObject* region = GameObject::Create(p.name, regions);
        region->layer = Layers::TRIGGERS;
        region->transform().SetLocalPosition(p.center);
        auto* volume = region->AddComponent<BoxCollider>();
        volume->SetSize(p.size);
        volume->SetTrigger(true);
    }
}

void ForestBuilder::BuildLandmarks() const {
    GameObject* landmarks = GameObject::Create("Landmarks");

    // Dead Actor: a bare grey snag in its glade, two limbs flung out like an actor's arms.
    const auto& actor = forest::kPlaces[forest::DEAD_ACTOR];
    Vector3 base = plan_.terrain.GroundPoint(actor.center.x, actor.center.z) - Vector3{0.0f, 0.3f, 0.0f};
    GameObject* snag = GameObject::Create("Dead Actor Snag", landmarks);
    snag->transform().SetLocalPosition(base);
    GameObject* trunk =
        AddVisual(snag, "Trunk", art_.log, art_.stone, {0.0f, 5.0f, 0.0f}, Vec3::zero, {1.5f, 10.0f, 1.5f});
    trunk->layer = Layers::TRUNKS;
    auto* collider = trunk->AddComponent<CylinderCollider>();
    collider->SetRadius(0.5f);
    collider->SetHeight(1.0f);
    AddVisual(snag, "Left Arm", art_.log, art_.stone, {-1.6f, 7.6f, 0.0f}, {0.0f, 0.0f, 55.0f},
              {0.5f, 4.0f, 0.5f});
    AddVisual(snag, "Right Arm", art_.log, art_.stone, {1.4f, 6.4f, 0.0f}, {0.0f, 0.0f, -65.0f},
              {0.45f, 3.4f, 0.45f});
    AddVisual(snag, "Head", art_.rocks[0], art_.stone, {0.0f, 10.4f, 0.0f}, Vec3::zero, {1.3f, 1.1f, 1.3f});

    // Mushroom Hollow: a fairy ring of giant mushrooms; Amanita Valley: giant toadstools.
    const auto& hollow = forest::kPlaces[forest::MUSHROOM_HOLLOW];
    for (int i = 0; i < 11; ++i) {
        float a = glm::radians(i * 360.0f / 11.0f);
        float x = hollow.center.x + 9.0f * std::cos(a), z = hollow.center.z + 9.0f * std::sin(a);
        AddVisual(landmarks, "Giant Mushroom", ItemMesh(ItemModel::MUSHROOM),
                  ItemMaterial(ItemModel::MUSHROOM), plan_.terrain.GroundPoint(x, z), {0.0f, i * 40.0f, 0.0f},
                  Vector3{5.0f + (i % 3)});
    }
    const auto& valley = forest::kPlaces[forest::AMANITA_VALLEY];
    for (int i = 0; i < 5; ++i) {
        float a = glm::radians(i * 72.0f + 20.0f);
        float x = valley.center.x + 14.0f * std::cos(a), z = valley.center.z + 14.0f * std::sin(a);
        AddVisual(landmarks, "Giant Toadstool", ItemMesh(ItemModel::TOADSTOOL),
                  ItemMaterial(ItemModel::TOADSTOOL), plan_.terrain.GroundPoint(x, z),
                  {0.0f, i * 50.0f, 0.0f}, Vector3{6.0f + (i % 2) * 2.0f});
    }
}

}  // namespace ho
