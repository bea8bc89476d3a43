// The two play scenes as the game loads them: complete, repeatable, sharing their hollows,
// and laid out so that everything the squirrel and the animals need can be reached.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "LoadedScene.h"
#include "content/forest/ForestMap.h"
#include "content/scenes/ContentScenes.h"
#include "content/scenes/SceneCheck.h"
#include "content/scenes/SceneTuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/services/GamesCatalog.h"
#include "game/world/ExploreRegion.h"
#include "game/world/House.h"
#include "tests/content/MeshTop.h"

namespace ho::test {
namespace {

// Loads the summer and winter play scenes and checks them from outside: by the names of their root
// objects, by rays and height samples, and by queries to the navigation mesh. The helpers come
// first and turn a World into things that can be compared, such as text lines of its hierarchy or
// the ground's height under a point. Most tests share the World held by LoadedScene and only read
// it; those that compare builds, watch the loading or change the tuning folder make their own.
// Root records a failure for a missing object but still returns null, so the caller has to stop
// there itself.
GameObject* Root(World& world, const char* name) {
    GameObject* root = world.activeScene().FindRoot(name);
    EXPECT_NE(root, nullptr) << "no root object \"" << name << "\"";
    return root;
}

// Every object in hierarchy order, inactive ones too: depth, name, tag, layer, whether
// active, and the world position to a millimetre.
std::vector<std::string> Hierarchy(const GameObject& top) {
    std::vector<std::string> lines;
    top.VisitSubtree(true, [&](const GameObject& o) {
        int depth = 0;
        // Counts up to the scene's root, not to `top`: a root object has depth 0 and its child 1,
        // wherever the listing began.
        for (const GameObject* p = o.parent(); p; p = p->parent())
            ++depth;
        Vector3 p = o.transform().position();
        lines.push_back(fmt::format("{} {} [{}] {} {} ({:.3f}, {:.3f}, {:.3f})", depth, o.name, o.tag,
                                    o.layer, o.activeSelf(), p.x, p.y, p.z));
        return true;
    });
    return lines;
}

// Joins the listings of the roots in scene order, so two builds that hold the same roots in
// another order differ as well.
std::vector<std::string> Hierarchy(World& world) {
    std::vector<std::string> lines;
    Scene& scene = world.activeScene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        for (std::string& line : Hierarchy(*scene.root(i)))
            lines.push_back(std::move(line));
    return lines;
}

// The terrain's height field is sampled in its own space, so the terrain's position is taken off
// before and its height added back after. Rocks, trunks and other props do not count. The height
// starts as NaN, which compares false with everything: one left unset fails an EXPECT_GE or
// EXPECT_LE instead of passing by chance.
float GroundAt(World& world, Vector3 p) {
    GameObject* terrain = world.activeScene().FindRoot("Terrain");
    float h = NAN;
    Vector3 local = p - terrain->transform().position();
    terrain->GetComponent<HeightFieldCollider>()->SampleLocalHeight(local.x, local.z, h);
    return h + terrain->transform().position().y;
}

// The distance from `p` down to the first solid surface (not a trigger), or infinity.
float DropToSolid(Vector3 p) {
    // The ray starts a little above `p`, so that a surface exactly at `p` or just over it is still
    // met from above. The lift is taken off again: a thing resting on its surface is hit at 0.3
    // and gives 0, a surface 0.1 above it gives -0.1. The ray is 3 long, so a drop of more than
    // 2.7 counts as infinite.
    constexpr float kLift = 0.3f;
    // The first solid hit is returned, which is the nearest one only as long as the hits are
    // listed from near to far.
    for (const RaycastHit& hit : Physics::RaycastAll(p + Vector3{0.0f, kLift, 0.0f}, -Vec3::up, 3.0f))
        if (!hit.collider->isTrigger())
            return hit.distance - kLift;
    return INFINITY;
}

// Looks at x and z alone, whatever the height, and counts the border itself as inside.
bool InsidePlayArea(Vector3 p) {
    const float low = forest::kPlayMargin, high = forest::kMapSize - forest::kPlayMargin;
    return p.x >= low && p.z >= low && p.x <= high && p.z <= high;
}

// Throws instead of asserting: gtest's fatal assertions work only in functions that return void,
// and there is no mesh to refer to. The exception fails the test that asked.
const NavMeshData& Mesh(World& world) {
    const NavMeshData* mesh = world.GetOrAddSystem<NavigationWorld>(world).activeMesh();
    if (!mesh)
        throw std::runtime_error("the scene has no navigation mesh");
    return *mesh;
}

// The parameter is the scene's name, "Main" or "Winter"; the tests also use it to choose what they
// expect of the season.
class PlaySceneTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PlaySceneTest, HoldsEverythingTheGameLooksUp) {
    World& world = LoadedScene::Get(GetParam());
    // Compared with an empty list, not just asked whether it is empty, so that a failure prints
    // the entries found.
    EXPECT_EQ(SceneCheck::Check(world.activeScene()), std::vector<std::string>{});
    EXPECT_NE(world.GetOrAddSystem<NavigationWorld>(world).activeMesh(), nullptr);
}

TEST_P(PlaySceneTest, BuildsTheSameHierarchyEveryTime) {
    // Both builds are fresh, since the shared World would be the same build twice. Each is
    // destroyed at the end of its own statement, once its lines are taken, so the two never exist
    // together.
    std::vector<std::string> first = Hierarchy(*LoadedScene::Fresh(GetParam()));
    std::vector<std::string> second = Hierarchy(*LoadedScene::Fresh(GetParam()));
    // Two scenes that both came out empty would be equal too; this floor rules that out.
    ASSERT_GT(first.size(), 2000u);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "object " << i;
}

TEST_P(PlaySceneTest, HasTheForestsTreesPlacesAndCreatures) {
    World& world = LoadedScene::Get(GetParam());
    GameObject* trees = Root(world, "Trees");
    ASSERT_TRUE(trees);
    // About 520 in the forest and 220 in the thicket along the rim.
    EXPECT_GE(trees->childCount(), 700u);
    // The two groups make about 740 trees, so the range leaves room for changes to the layout but
    // not for the loss of the whole thicket (520) or a second copy of it (960).
    EXPECT_LE(trees->childCount(), 900u);
    GameObject* animals = Root(world, "Animals");
    ASSERT_TRUE(animals);
    EXPECT_GE(animals->childCount(), 34u);
    bool snakes = false;
    for (size_t i = 0; i < animals->childCount(); ++i) {
        EXPECT_EQ(animals->child(i)->layer, Layers::ANIMALS) << animals->child(i)->name;
        EXPECT_NE(animals->child(i)->name, "Squirrel") << "an animal would be taken for the player";
        snakes |= animals->child(i)->name == "Snake";
    }
    EXPECT_EQ(snakes, GetParam() == "Main") << "snakes live in summer only";
}

// The regions are looked at as the scene loads: without a signed-in player (there is
// none here) they are gone once they start.
TEST_P(PlaySceneTest, HoldsTheTwelvePlacesEachWithItsExplorerAchievement) {
    World world;
    RegisterContentScenes(world);
    // Copied out as strings inside the handler, because the region objects themselves are gone by
    // the end of the test.
    std::vector<std::string> names, achievements;
    // Subscribed before the load is asked for, so that the handler is there when the scene is
    // announced.
    world.SubscribeSceneLoaded([&](Scene& scene, LoadSceneMode) {
        GameObject* regions = scene.FindRoot("Regions");
        ASSERT_TRUE(regions);
        for (size_t i = 0; i < regions->childCount(); ++i) {
            names.push_back(regions->child(i)->name);
            const auto* region = regions->child(i)->GetComponent<ExploreRegion>();
            achievements.push_back(region ? region->achieveId : "");
        }
    });
    world.LoadSceneAsync(GetParam());
    world.Frame(1.0 / 60.0);
    std::vector<std::string> expected;
    for (const auto& place : forest::kPlaces)
        expected.push_back(place.name);
    // The order counts as well: the regions must stand in the order of forest::kPlaces.
    EXPECT_EQ(names, expected);
    // A set drops duplicates, so its size falls short of the number of places when two of them
    // share an achievement. A region without its component gave an empty id, which already fails
    // the prefix check.
    std::set<std::string> distinct;
    for (const std::string& id : achievements) {
        EXPECT_EQ(id.rfind("achievement_explorer_", 0), 0u) << id;
        EXPECT_NE(GamesCatalog::FindAchievement(id), nullptr) << id;
        distinct.insert(id);
    }
    EXPECT_EQ(distinct.size(), forest::kPlaces.size());
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(world.activeScene().FindRoot("Regions")->childCount(), 0u) << "no places without sign-in";
}

TEST_P(PlaySceneTest, EveryTrunkIsClimbableAndReachableFromTheGround) {
    World& world = LoadedScene::Get(GetParam());
    const NavMeshData& mesh = Mesh(world);
    GameObject* squirrel = Root(world, "Squirrel");
    ASSERT_TRUE(squirrel);
    // Paths are asked for between points on the mesh, so the squirrel's position is first snapped
    // to it, at most 2 units away. All the trees below are tested from this one start.
    auto start = mesh.SamplePosition(squirrel->transform().position(), 2.0f);
    ASSERT_TRUE(start) << "the squirrel's start is off the walkable ground";
    GameObject* trees = Root(world, "Trees");
    ASSERT_TRUE(trees);
    int unreachable = 0;
    for (size_t i = 0; i < trees->childCount(); ++i) {
        GameObject* tree = trees->child(i);
        GameObject* trunk = tree->FindChild("Trunk");
        ASSERT_TRUE(trunk) << tree->name << " " << i;
        EXPECT_EQ(trunk->layer, Layers::TRUNKS);
        if (!InsidePlayArea(tree->transform().position()))
            continue;  // the thicket beyond the barrier is scenery
        int solid = 0;
        // Counts the tree's solid colliders on the TRUNKS layer, each true adding 1. A tree whose
        // trunk has triggers alone, or whose solid parts lie on another layer, ends at 0 and
        // fails.
        tree->VisitSubtree(false, [&](const GameObject& o) {
            for (Collider* c : o.GetComponents<Collider>())
                solid += !c->isTrigger() && o.layer == Layers::TRUNKS;
            return true;
        });
        EXPECT_GT(solid, 0) << tree->name << " " << i << " has no solid trunk";
        Vector3 base = tree->transform().position();
        float radius = trunk->transform().localScale().x * 0.5f;
        EXPECT_LE(base.y, GroundAt(world, base)) << "the trunk floats above the ground";
        // The search starts at the trunk's axis, where there may be nothing to walk on, so it has
        // to reach past the bark: a trunk scaled to 1.6 across has a radius of 0.8 and is searched
        // to 2.8. The foot must then be joined to the start by a complete path; a partial one does
        // not count.
        auto foot = mesh.SamplePosition(base, radius + 2.0f);
        bool reached = foot && mesh.CalculatePath(start->position, foot->position).status ==
                                   NavMeshPathStatus::PATH_COMPLETE;
        if (!reached) {
            // ADD_FAILURE lets the test go on, so one run names several trees; the count ends the
            // loop at the sixth.
            ++unreachable;
            ADD_FAILURE() << tree->name << " " << i << " at (" << base.x << ", " << base.z
                          << ") cannot be walked to";
        }
        if (unreachable > 5)
            break;  // enough to show the pattern
    }
}

TEST_P(PlaySceneTest, PickupsAndWayPointsRestOnTheGroundInsideThePlayArea) {
    World& world = LoadedScene::Get(GetParam());
    std::vector<const GameObject*> things;
    const char* collectibles = GetParam() == "Main" ? "GoldCorns" : "IceCorns";
    for (const char* root : {"SlotToDrop", collectibles, "WayPoints"}) {
        GameObject* top = Root(world, root);
        ASSERT_TRUE(top);
        top->VisitSubtree(true, [&](const GameObject& o) {
            // A pickup is told by its layer and its collider together; the halo is left out by
            // name, as it is not the thing that has to rest on the ground. Way points are taken by
            // name alone, whatever their layer.
            bool item = o.layer == Layers::ITEMS && o.GetComponent<Collider>() && o.name != "Halo";
            if (item || o.name == "WayPoint")
                things.push_back(&o);
            return true;
        });
    }
    // Guards the filter above: if a renamed layer or root let it find little or nothing, the loop
    // below would pass without checking much.
    ASSERT_GT(things.size(), GetParam() == "Main" ? 400u : 250u);
    for (const GameObject* o : things) {
        Vector3 p = o->transform().position();
        SCOPED_TRACE(fmt::format("{} at ({:.2f}, {:.2f}, {:.2f})", o->name, p.x, p.y, p.z));
        EXPECT_TRUE(InsidePlayArea(p)) << "beyond the barrier";
        // The two checks measure against different things. A pickup may lie at most 0.02 below the
        // terrain, but its drop is measured to any solid surface, so an acorn on a tree top passes
        // although the ground is far beneath it.
        EXPECT_GE(p.y + 0.02f, GroundAt(world, p)) << "buried in the terrain";
        EXPECT_LE(DropToSolid(p), 0.3f) << "floating";
    }
}

// What walks the navigation mesh stays inside the play area: the mesh ends at the barrier.
TEST_P(PlaySceneTest, TheNavigationMeshEndsAtTheBarrier) {
    World& world = LoadedScene::Get(GetParam());
    const NavMeshData& mesh = Mesh(world);
    // The probes run 2 units outside the play area on all four sides. With a search radius of 1.5,
    // a mesh that ends exactly at the barrier is missed by half a unit, while one that runs on
    // past it by more than that comes within reach.
    const float beyond = forest::kPlayMargin - 2.0f, far = forest::kMapSize - beyond;
    int inside = 0;
    for (float t = 40.0f; t <= forest::kMapSize - 40.0f; t += 20.0f) {
        for (Vector2 p : {Vector2{beyond, t}, Vector2{far, t}, Vector2{t, beyond}, Vector2{t, far}}) {
            // The 2D point's y is the map's z; the height comes from the terrain, so that the
            // search starts at ground level.
            Vector3 at{p.x, GroundAt(world, {p.x, 0.0f, p.y}), p.y};
            EXPECT_FALSE(mesh.SamplePosition(at, 1.5f))
                << "walkable beyond the barrier at (" << p.x << ", " << p.y << ")";
        }
        // The counter-check, along a line across the middle of the map's inside: without it a
        // scene whose mesh was empty would pass every check above.
        Vector3 in{t, GroundAt(world, {t, 0.0f, 200.0f}), 200.0f};
        inside += mesh.SamplePosition(in, 1.5f).has_value();
    }
    EXPECT_GT(inside, 5) << "the mesh inside is there to be found";
}

TEST_P(PlaySceneTest, NavigationMeshConnectsEachAnimalsWayPoints) {
    World& world = LoadedScene::Get(GetParam());
    const NavMeshData& mesh = Mesh(world);
    GameObject* ways = Root(world, "WayPoints");
    ASSERT_TRUE(ways);
    GameObject* animals = Root(world, "Animals");
    ASSERT_TRUE(animals);
    EXPECT_EQ(ways->childCount(), animals->childCount()) << "one way-point parent per animal";
    for (size_t i = 0; i < ways->childCount(); ++i) {
        GameObject* way = ways->child(i);
        // With fewer than two points there would be no pair to join, and the path check below
        // would pass without asking anything.
        ASSERT_GE(way->childCount(), 2u) << way->name;
        std::vector<Vector3> snapped;
        for (size_t k = 0; k < way->childCount(); ++k) {
            // The animals snap each way point to the mesh within one unit.
            auto hit = mesh.SamplePosition(way->child(k)->transform().position(), 1.0f);
            ASSERT_TRUE(hit) << way->name << " point " << k << " is off the navigation mesh";
            snapped.push_back(hit->position);
        }
        // Joins neighbours in order: three points give the paths 0 to 1 and 1 to 2. The way from
        // the last back to the first is not asked for.
        for (size_t k = 0; k + 1 < snapped.size(); ++k)
            EXPECT_EQ(mesh.CalculatePath(snapped[k], snapped[k + 1]).status, NavMeshPathStatus::PATH_COMPLETE)
                << way->name << " from point " << k;
    }
}

TEST_P(PlaySceneTest, EachHollowsEntranceReachesTheGroundAtTheFootOfItsTrunk) {
    World& world = LoadedScene::Get(GetParam());
    GameObject* houses = Root(world, "Houses");
    ASSERT_TRUE(houses);
    for (size_t i = 0; i < houses->childCount(); ++i) {
        GameObject* house = houses->child(i);
        Vector3 min, max;
        // The entrance counts as touched when the point at its foot lies inside the world-space
        // box round the hollow's collider, on all three axes.
        ASSERT_TRUE(house->GetComponent<Collider>() &&
                    house->GetComponent<Collider>()->GetWorldBounds(min, max));
        // A squirrel standing on the ground just outside the hole, body half a unit up.
        Vector3 foot = house->transform().position() + house->transform().forward() * 0.7f;
        foot.y = GroundAt(world, foot) + 0.25f;
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(foot, min)) && glm::all(glm::lessThanEqual(foot, max)))
            << house->name << ": the entrance cannot be touched from the ground";
        // And the point inside the room is above the ground under it.
        Vector3 enter = house->FindChild("HouseEnter")->transform().position();
        EXPECT_GT(enter.y, GroundAt(world, enter)) << house->name;
    }
}

// The ground is drawn in squares that tile the map once over, most with a coarse mesh
// for far away; that mesh, and every other stand-in for far away, keeps inside the
// bounds of the mesh it replaces (which decide whether and how far away it is seen) and
// is cheaper to draw.
TEST_P(PlaySceneTest, DrawsFarThingsCoarselyInsideTheirBounds) {
    World& world = LoadedScene::Get(GetParam());
    GameObject* terrain = Root(world, "Terrain");
    ASSERT_TRUE(terrain);
    std::set<std::pair<int, int>> squares;
    float area = 0.0f;
    size_t coarse = 0;
    int stood = 0;
    for (size_t i = 0; i < terrain->childCount(); ++i) {
        auto* renderer = terrain->child(i)->GetComponent<MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh) << "square " << i;
        coarse += !renderer->lowDetail.empty();
        Bounds b = renderer->mesh->CalculateBounds();
        // A square is known by its lowest corner in whole units. Two squares in one place leave
        // the set one short, which the summed area would not show if a hole of the same size lay
        // elsewhere; the area in turn shows a hole that the count of corners does not.
        squares.insert({static_cast<int>(b.min.x), static_cast<int>(b.min.z)});
        area += (b.max.x - b.min.x) * (b.max.z - b.min.z);
    }
    EXPECT_EQ(squares.size(), terrain->childCount()) << "two squares in one place";
    EXPECT_NEAR(area, forest::kMapSize * forest::kMapSize, 1.0f) << "the squares leave a hole";
    EXPECT_GT(coarse, terrain->childCount() / 2) << "most of the ground is smooth enough for a far mesh";

    for (MeshRenderer* r : RenderList<MeshRenderer>::All()) {
        // The list is not kept per World, so renderers of any other World are passed over, as are
        // those drawn from a single mesh.
        if (&r->gameObject().world() != &world || r->lowDetail.empty())
            continue;
        ++stood;
        SCOPED_TRACE(fmt::format("{} of {}", r->gameObject().name, r->mesh->name));
        const Bounds near = r->mesh->CalculateBounds();
        // Coarser meshes may stray a little: 2 percent of the near mesh's extents, plus a
        // thousandth so that a flat mesh has some slack along its thin axis too.
        const Vector3 slack = near.extents() * 0.02f + 1e-3f;
        // Both values move along with the levels, each being compared with the one before it. A
        // mesh of 1000 triangles with levels of 300 and 80 passes; levels of 300 and 300 fail, and
        // so do two levels at the same distance.
        float nearer = 0.0f;
        size_t triangles = r->mesh->triangleCount();
        for (const MeshRenderer::DetailLevel& level : r->lowDetail) {
            ASSERT_TRUE(level.mesh);
            EXPECT_GT(level.distance, nearer) << "levels go nearest first";
            EXPECT_LT(level.mesh->triangleCount(), triangles) << "each level is coarser than the one before";
            nearer = level.distance;
            triangles = level.mesh->triangleCount();
            Bounds far = level.mesh->CalculateBounds();
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(far.min, near.min - slack)) &&
                        glm::all(glm::lessThanEqual(far.max, near.max + slack)))
                << "far (" << far.min.x << ", " << far.min.y << ", " << far.min.z << ")..(" << far.max.x
                << ", " << far.max.y << ", " << far.max.z << ") near (" << near.min.x << ", " << near.min.y
                << ", " << near.min.z << ")..(" << near.max.x << ", " << near.max.y << ", " << near.max.z
                << ")";
        }
    }
    // Without a count, a scene in which no renderer had a far mesh would pass the loop unchecked.
    EXPECT_GT(stood, 1000) << "the trees, bushes and ground all have far meshes";
}

// Wherever a water surface lies over the ground, every far mesh of the ground there stays
// under it: coarse banks must not cover the lake or the stream. Only the cells that would
// stay fine, so a square by the water still has far meshes.
TEST_P(PlaySceneTest, FarGroundStaysUnderTheWater) {
    World& world = LoadedScene::Get(GetParam());
    GameObject* water = Root(world, "Water Areas");
    GameObject* terrain = Root(world, "Terrain");
    ASSERT_TRUE(water && terrain);
    std::vector<Vector3> wet;  // points of the water surfaces, at their level, with ground under them
    for (size_t i = 0; i < water->childCount(); ++i) {
        GameObject* surface = water->child(i)->FindChild("Surface");
        ASSERT_TRUE(surface) << water->child(i)->name;
        const auto* renderer = surface->GetComponent<MeshRenderer>();
        const Matrix4x4 model = surface->transform().localToWorldMatrix();
        const float level = surface->transform().position().y;
        for (const Vector3& v : renderer->mesh->vertices) {
            // The vertex's own height is replaced by 0, so the point lies on the surface's plane.
            // Its level is then taken from the object's position, the same for the whole surface.
            Vector3 p = model * Vector4(v.x, 0.0f, v.z, 1.0f);
            // Ground nearer the surface than its waves go shows through the finest mesh too.
            if (GroundAt(world, p) < level - 0.1f)
                wet.push_back({p.x, level, p.z});
        }
    }
    ASSERT_GT(wet.size(), 100u);
    size_t checked = 0;
    for (size_t i = 0; i < terrain->childCount(); ++i) {
        const auto* renderer = terrain->child(i)->GetComponent<MeshRenderer>();
        const Bounds square = renderer->mesh->CalculateBounds();  // world space, as the ground's meshes are
        const Matrix4x4 model = renderer->transform().localToWorldMatrix();
        auto inSquare = [&](const Vector3& p) {
            // Borders belong to both neighbours, so a water point on the line between two squares
            // is tested against the far meshes of each.
            return p.x >= square.min.x && p.x <= square.max.x && p.z >= square.min.z && p.z <= square.max.z;
        };
        if (std::any_of(wet.begin(), wet.end(), inSquare)) {
            EXPECT_FALSE(renderer->lowDetail.empty()) << "no far mesh for the square by the water at ("
                                                      << square.min.x << ", " << square.min.z << ")";
        }
        for (const MeshRenderer::DetailLevel& level : renderer->lowDetail)
            for (const Vector3& p : wet) {
                if (!inSquare(p))
                    continue;
                float top = TopOf(*level.mesh, model, p.x, p.z);
                // Minus infinity stands for no ground of this mesh over the point. It would pass
                // the comparison below and be counted as checked, so it is skipped first.
                if (top == -INFINITY)
                    continue;
                ++checked;
                ASSERT_LT(top, p.y) << "far ground of " << level.mesh->triangleCount() << " triangles above ("
                                    << p.x << ", " << p.z << ")";
            }
    }
    // Shows that the comparison really took place: far meshes that missed all the water points
    // would otherwise pass.
    EXPECT_GT(checked, 100u);
}

TEST_P(PlaySceneTest, TakesItsTuningValues) {
    World& world = LoadedScene::Get(GetParam());
    GameObject* houses = Root(world, "Houses");
    ASSERT_TRUE(houses);
    std::vector<int> capacities;
    for (size_t i = 0; i < houses->childCount(); ++i) {
        const House* house = houses->child(i)->GetComponent<House>();
        ASSERT_TRUE(house) << houses->child(i)->name;
        capacities.push_back(house->maxFood);
    }
    // Compared as one list, so the number of hollows and their order count as well as the values:
    // the first hollow must hold 20, the second 30.
    EXPECT_EQ(capacities, (std::vector<int>{20, 30, 25, 40, 35, 50, 30, 45, 60, 40}));
    const PlayerMove* move = Root(world, "Squirrel")->GetComponent<PlayerMove>();
    ASSERT_TRUE(move);
    EXPECT_FLOAT_EQ(move->jumpSpeed, 0.27f);
}

TEST(PlaySceneTuningTest, AMissingTuningFileIsReportedAndTheSceneStillLoads) {
    // The folder is a setting shared by all scenes loaded in this process. It is put back straight
    // after the load, before anything is checked, so later tests find their tuning again whatever
    // the outcome here.
    std::string folder = SceneTuning::folder();
    SceneTuning::SetFolder("/nonexistent/tuning");
    // Must exist before the scene is loaded, as the message is written during the load.
    LogCapture log;
    std::unique_ptr<World> world = LoadedScene::Fresh("Winter");
    SceneTuning::SetFolder(folder);
    EXPECT_TRUE(log.Contains(
        "Tuning of scene \"Winter\": cannot read tuning file '/nonexistent/tuning/forest.json'"));
    EXPECT_NE(world->activeScene().FindRoot("Squirrel"), nullptr);
    // Measured against a House made on the spot, so the expectation follows the class's default if
    // that is changed.
    EXPECT_EQ(world->activeScene().FindRoot("Houses")->child(0)->GetComponent<House>()->maxFood,
              House().maxFood);
}

TEST(SceneTuningTest, TheManagersTakeTheirValuesWhenTheStartSceneLoads) {
    World world;
    RegisterContentScenes(world);
    world.LoadSceneAsync("Preload");
    world.Frame(1.0 / 60.0);
    const GameObject* managerObject = GameObject::Find("PlayerManager");
    ASSERT_TRUE(managerObject);
    const PlayerManager* player = managerObject->GetComponent<PlayerManager>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->foodFromHeapMultiplier, 3);
    // Only the cooling value is tuned: the rest of the cold record keeps its defaults.
    EXPECT_FLOAT_EQ(player->freezeStats.freezeIncValue, -2.0f);
    // Taken from a default FreezeStats, to show that tuning one member of the record does not
    // reset or replace the others.
    EXPECT_FLOAT_EQ(player->freezeStats.maxFreeze, FreezeStats().maxFreeze);
    const ChildManager* child = GameObject::Find("ChildManager")->GetComponent<ChildManager>();
    ASSERT_TRUE(child);
    // Fatal, since the loop indexes the list by need and a shorter one would be read past its end.
    ASSERT_EQ(child->progressForNeeds.size(), static_cast<size_t>(CHILD_NEED_KINDS));
    for (int i = 0; i < CHILD_NEED_KINDS; ++i)
        EXPECT_EQ(child->progressForNeeds[static_cast<size_t>(i)] > 0.0f, i != static_cast<int>(ChildNeed::SLEEP))
            << "every need that can be reported grows the child; need " << i;
}

// Runs each test of the fixture once per scene; the lambda ends the test's name with the scene's
// name instead of a number.
INSTANTIATE_TEST_SUITE_P(Seasons, PlaySceneTest, ::testing::Values("Main", "Winter"),
                         [](const auto& info) { return info.param; });

// The hollows are kept as text, because loading the winter scene destroys the summer one before
// the two can be compared. Positions are written to a millimetre, so smaller differences do not
// count.
TEST(PlayScenesTest, ListTheSameHollowsInTheSameOrder) {
    std::vector<std::string> summer, winter;
    for (auto [scene, out] : {std::pair{"Main", &summer}, std::pair{"Winter", &winter}}) {
        World& world = LoadedScene::Get(scene);
        GameObject* houses = world.activeScene().FindRoot("Houses");
        ASSERT_TRUE(houses) << scene;
        for (size_t i = 0; i < houses->childCount(); ++i) {
            const GameObject* house = houses->child(i);
            Vector3 p = house->transform().position();
            out->push_back(fmt::format("{} ({:.3f}, {:.3f}, {:.3f})", house->name, p.x, p.y, p.z));
            // The number in the name is the place in the list: the third hollow must be House_2 in
            // both scenes.
            EXPECT_EQ(house->name, fmt::format("House_{}", i));
            for (const char* part :
                 {"HouseExit", "HouseEnter", "ExitTrigger", "NestTrigger", "Nest", "FoodHeap", "Wife"})
                EXPECT_TRUE(house->FindChild(part)) << scene << " " << house->name << " lacks " << part;
        }
    }
    // Needed beside the comparison below, which two empty lists would also satisfy.
    EXPECT_EQ(summer.size(), 10u);
    EXPECT_EQ(summer, winter);
}

}  // namespace
}  // namespace ho::test
