/*
 * Works out one season's forest as data: where the trees, water, rocks, logs, plants, items and
 * animals go. ForestPlan::Make hands a fresh plan to a Planner, which fills its lists in two
 * passes, Layout for what the seasons share and Seasonal for the rest. Scattered things are placed
 * by rejection: a random point is drawn, tested against the terrain and the footprints of trunks,
 * rocks and logs, and kept or dropped, with a cap on tries that can leave a list short. The steps
 * share one random sequence and the growing lists, so a draw added or removed shifts what follows
 * it in that pass.
 */
#include "content/forest/ForestPlan.h"

#include <algorithm>
#include <cmath>

#include "content/forest/ValueNoise.h"
#include "engine/core/Random.h"

namespace ho {
namespace {

using forest::kPlaces;

// The count includes the ten hollow oaks and the giant spruce, so PlanTrees adds at most 509. The
// thicket's spruces are planted afterwards and come on top of it.
constexpr int kTreeTarget = 520;
// Used both for way points and for the legs between them, so a walk keeps the same distance from
// trunks, rocks and logs along its whole length.
constexpr float kAnimalClearance = 1.5f;

// Measured on the ground plane to the place's centre, not to the edge of its radius; callers
// compare it with distances of their own.
float PlaceDistance(int place, float x, float z) {
    return std::hypot(x - kPlaces[place].center.x, z - kPlaces[place].center.z);
}

// Drops the height, so that lengths and directions are taken on the ground plane and a slope
// between two points doesn't count.
Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// Works out one season's plan step by step; each step reads what the earlier ones made.
class Planner {
public:
    // The planner keeps references into the plan and must not outlive it. The noise gets a seed of
    // its own, so its pattern of clumps and glades doesn't depend on how many random numbers the
    // layout draws.
    explicit Planner(ForestPlan& plan)
        : plan_(plan),
          terrain_(plan.terrain),
          random_(ForestPlan::kLayoutSeed),
          noise_(ForestPlan::kLayoutSeed + 7) {}

    // Never looks at the season, so the trees, water, rocks, logs and bushes are the same in each.
    // The order matters: the landmark spruce must follow the hollow oaks directly because it is
    // found by index later, rocks and logs need the trees' footprints, and the bushes are grown
    // beside random trees before the thicket adds its own, which keeps those 150 off the rim.
    void Layout() {
        PlanHollowOaks();
        PlanLandmarkTrees();
        PlanTrees();
        PlanWater();
        PlanPlaces();
        PlanRocks();
        PlanLogs();
        PlanBushes();
        PlanThicket();
        // Four units along Z from the middle of the clearing, at (200, 204), on the ground.
        plan_.playerStart = terrain_.GroundPoint(forest::kStartClearing.x, forest::kStartClearing.z + 4.0f);
    }

    // Needs a finished Layout, whose trees, rocks and bushes it picks from. A season other than
    // summer gets the snow heaps and the winter counts.
    void Seasonal(ho::Season season) {
        // A fresh seed for each season cuts the sequence off from the layout's: a change in how
        // many numbers Layout draws doesn't by itself reshuffle the random numbers used here.
        random_.InitState(ForestPlan::kLayoutSeed + 101u + static_cast<uint32_t>(season));
        bool summer = season == Season::SUMMER;
        if (summer) {
            PlanGroundCover(DecorKind::GRASS, 3200);
            PlanGroundCover(DecorKind::FLOWER, 900);
        } else {
            PlanSnowHeaps(40);
        }
        PlanItems(summer);
        PlanCollectibles(summer);
        PlanAnimals(summer);
        if (summer)
            PlanSpouses();
    }

private:
    // Open forest floor: dry, not too steep, off the paths and the clearing, in the map.
    bool OpenGround(float x, float z, float margin, float maxSlope = 30.0f) const {
        // The margin is a distance from the map's edge, not from the barrier. A caller that needs
        // a place the squirrel can get to has to ask Reachable as well.
        if (!Terrain::InsideMap(x, z, margin))
            return false;
        if (terrain_.IsWet(x, z))
            return false;
        if (terrain_.SlopeAt(x, z) > maxSlope)
            return false;
        // The path's half width is 1.8, so with the 0.6 of verge a point has to lie at least 2.4
        // from the middle line.
        if (Terrain::DistanceToPath(x, z) < forest::kPathHalfWidth + 0.6f)
            return false;
        return true;
    }

    // Where the squirrel can get to: inside the barrier, with room to stand beside a thing.
    static bool Reachable(float x, float z) { return Terrain::InsideMap(x, z, forest::kPlayMargin + 1.0f); }

    // Trunks, rocks and logs as footprints on the ground plane (a segment with a radius),
    // filed in coarse cells so that a placement asks only its own cell. Each footprint is
    // filed in every cell within kReach of it, which bounds the gaps that can be asked for.
    struct Footprint {
        // The ground plane in two dimensions: the y of these vectors is the world's Z. A round
        // thing such as a trunk or a rock has a equal to b; a log has its two ends.
        Vector2 a, b;
        float radius;
        // Lets NearTree measure the spacing between trees without rocks and logs counting.
        bool tree;
    };
    // Larger cells would mean longer lists to walk for each question, smaller ones would file each
    // footprint in more cells.
    static constexpr float kCell = 10.0f;
    // The largest gap asked for is the 5.5 between forest trees. A gap above 7.5 would miss
    // footprints, since they are not filed in cells that far away; raise this first if a wider one
    // is needed.
    static constexpr float kReach = 7.5f;
    static constexpr int kCells = static_cast<int>(forest::kMapSize / kCell);

    // The clamp puts anything past the map's edge into the outermost cell, so a footprint whose
    // reach runs over the edge still gets valid indices. For example 237 gives cell 23, and both
    // -3 and 4 give cell 0.
    static int CellOf(float v) { return std::clamp(static_cast<int>(v / kCell), 0, kCells - 1); }

    // Files the index in each cell touched by the box around the segment, widened by the radius
    // and kReach. A trunk of radius 0.5 at (100, 100) reaches 8 units, from 92 to 108, so it goes
    // into cells 9 and 10 on both axes, four in all. A slanting log also lands in some cells its
    // box covers but the log doesn't, which costs a little time and changes no answer.
    void AddFootprint(Vector2 a, Vector2 b, float radius, bool tree) {
        int index = static_cast<int>(footprints_.size());
        footprints_.push_back({a, b, radius, tree});
        float reach = radius + kReach;
        for (int cz = CellOf(std::min(a.y, b.y) - reach); cz <= CellOf(std::max(a.y, b.y) + reach); ++cz)
            for (int cx = CellOf(std::min(a.x, b.x) - reach); cx <= CellOf(std::max(a.x, b.x) + reach); ++cx)
                cells_[static_cast<size_t>(cz * kCells + cx)].push_back(index);
    }

    // Distance from the point to the nearest spot of the segment, less the radius, so it is
    // negative inside the footprint. A footprint of zero length would divide by zero, hence t = 0
    // for it.
    static float DistanceToFootprint(const Footprint& f, float x, float z) {
        Vector2 ab = f.b - f.a, p{x, z};
        float len2 = glm::dot(ab, ab);
        float t = len2 > 0.0f ? std::clamp(glm::dot(p - f.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (f.a + ab * t)) - f.radius;
    }

    // Clear of every trunk, rock and log by `gap` (at most kReach).
    bool ClearOfSolids(float x, float z, float gap, bool treesOnly = false) const {
        // The gap is measured from the bare point to the surface of the footprint, so a caller
        // placing something wide has to add its own radius to the gap, as ScatterRocks does.
        for (int index : cells_[static_cast<size_t>(CellOf(z) * kCells + CellOf(x))]) {
            const Footprint& f = footprints_[static_cast<size_t>(index)];
            if ((f.tree || !treesOnly) && DistanceToFootprint(f, x, z) < gap)
                return false;
        }
        return true;
    }

    bool NearTree(float x, float z, float spacing) const { return !ClearOfSolids(x, z, spacing, true); }

    // Trees should enter the plan through here: a tree pushed straight into the list would have no
    // footprint, and later things could be placed inside its trunk. The copy is taken now, so the
    // fields have to be final before the call.
    void AddTree(const TreePlan& t) {
        plan_.trees.push_back(t);
        AddFootprint({t.base.x, t.base.z}, {t.base.x, t.base.z}, t.trunkRadius, true);
    }

    // Gives a tree the usual measures of its kind without adding it. The landmark trees call it
    // too and then overwrite the sizes, keeping the random yaw and variant.
    TreePlan MakeTree(TreeKind kind, float x, float z) {
        TreePlan t;
        t.kind = kind;
        t.yaw = random_.Range(0.0f, 360.0f);
        t.variant = random_.Range(0, 3);
        switch (kind) {
            case TreeKind::OAK:
                t.trunkRadius = random_.Range(0.6f, 0.9f);
                t.trunkHeight = random_.Range(8.5f, 11.0f);
                // The crown's height is counted up from the tree's base and follows the trunk's,
                // so tall and short trees keep the same shape: an oak trunk of 10 puts it at 8.8.
                t.crownHeight = t.trunkHeight * 0.88f;
                t.crownSize = {random_.Range(9.0f, 12.0f), random_.Range(7.5f, 9.5f), 0.0f};
                break;
            case TreeKind::SPRUCE:
                t.trunkRadius = random_.Range(0.4f, 0.55f);
                t.trunkHeight = random_.Range(14.0f, 20.0f);
                t.crownHeight = t.trunkHeight * 0.58f;
                // A spruce's crown follows the trunk in height as well, so it covers most of it: a
                // trunk of 20 gets a crown 17.2 high, placed 11.6 above the base.
                t.crownSize = {random_.Range(6.5f, 8.5f), t.trunkHeight * 0.86f, 0.0f};
                break;
            case TreeKind::BIRCH:
                t.trunkRadius = random_.Range(0.28f, 0.36f);
                t.trunkHeight = random_.Range(11.0f, 15.0f);
                t.crownHeight = t.trunkHeight * 0.76f;
                t.crownSize = {random_.Range(4.5f, 6.0f), random_.Range(7.0f, 9.0f), 0.0f};
                break;
        }
        // Makes the crown round seen from above; the zeros given in the cases are only
        // placeholders until here.
        t.crownSize.z = t.crownSize.x;
        // Sunk a little, so no gap shows under the trunk on sloping ground.
        t.base = terrain_.GroundPoint(x, z) - Vector3{0.0f, 0.4f, 0.0f};
        return t;
    }

    // These have to be the first trees in the plan, in the order of kHollowOaks: other steps use
    // the number of hollow oaks as the index of the tree that comes next.
    void PlanHollowOaks() {
        for (size_t i = 0; i < forest::kHollowOaks.size(); ++i) {
            auto [x, z] = forest::kHollowOaks[i];
            TreePlan t = MakeTree(TreeKind::OAK, x, z);
            t.trunkRadius = 3.0f;
            t.trunkHeight = 13.0f;
            t.crownHeight = 13.5f;
            t.crownSize = {16.0f, 9.0f, 16.0f};
            t.base = terrain_.GroundPoint(x, z) - Vector3{0.0f, 0.4f, 0.0f};
            // The hole looks at the start clearing, where a newcomer begins.
            Vector3 out =
                Flat(terrain_.GroundPoint(forest::kStartClearing.x, forest::kStartClearing.z) - t.base);
            HollowPlan h;
            // The tree and its hollow point at each other by index. Both indices are the sizes of
            // the lists before the additions, so each must be read before its own push, and
            // t.hollow must be set before AddTree copies the tree.
            h.tree = static_cast<int>(plan_.trees.size());
            h.outward = glm::normalize(out);
            // The floor clears the ground everywhere inside the trunk.
            float highest = terrain_.HeightAt(x, z);
            // Samples the ground at the middle and at eight points 45 degrees apart on the room's
            // edge, and keeps the highest.
            for (int k = 0; k < 8; ++k) {
                float a = k * PI / 4.0f;
                highest = std::max(highest, terrain_.HeightAt(x + HollowPlan::kRoomRadius * std::cos(a),
                                                              z + HollowPlan::kRoomRadius * std::sin(a)));
            }
            // Counted from the tree's base, which is sunk 0.4 into the ground. With ground at 5.0
            // in the middle and 5.4 at the highest sample, the base is at 4.6 and the floor 1.1
            // above it, at 5.7. On level ground it comes to 0.7.
            h.floorHeight = highest - t.base.y + 0.3f;
            t.hollow = static_cast<int>(plan_.hollows.size());
            AddTree(t);
            plan_.hollows.push_back(h);
        }
    }

    void PlanLandmarkTrees() {
        // Road to Heaven: the tallest spruce of the forest, with a fallen trunk leaning on it.
        const auto& road = kPlaces[forest::ROAD_TO_HEAVEN];
        TreePlan giant = MakeTree(TreeKind::SPRUCE, road.center.x + 7.0f, road.center.z);
        giant.trunkRadius = 1.3f;
        giant.trunkHeight = 34.0f;
        giant.crownHeight = 21.0f;
        giant.crownSize = {13.0f, 28.0f, 13.0f};
        // This becomes tree number kHollowOaks.size(). PlanLogs and PlanCollectibles find the
        // spruce by that index, so no tree may be added between the hollow oaks and this one.
        AddTree(giant);
    }

    // Draws points until the target or 40000 attempts are reached. The tests for the named places
    // keep their glades open; the lake's is 44 because its radius is 38.
    void PlanTrees() {
        int attempts = 0;
        while (static_cast<int>(plan_.trees.size()) < kTreeTarget && attempts++ < 40000) {
            float x = random_.Range(4.0f, forest::kMapSize - 4.0f),
                  z = random_.Range(4.0f, forest::kMapSize - 4.0f);
            if (!OpenGround(x, z, 4.0f, 30.0f) ||
                Terrain::DistanceToPath(x, z) < forest::kPathHalfWidth + 2.5f)
                continue;
            // Keeps trunks off the low ground by the shore, which IsWet alone would let through
            // wherever it is dry.
            if (terrain_.HeightAt(x, z) < forest::kWaterLevel + 0.6f)
                continue;
            if (std::hypot(x - forest::kStartClearing.x, z - forest::kStartClearing.z) <
                forest::kStartClearingRadius + 3)
                continue;
            if (PlaceDistance(forest::DEAD_GIANT, x, z) < 16.0f ||
                PlaceDistance(forest::DEAD_ACTOR, x, z) < 12.0f ||
                PlaceDistance(forest::ROAD_TO_HEAVEN, x, z) < 14.0f ||
                PlaceDistance(forest::WATER, x, z) < 44.0f)
                continue;
            // Clumps and glades: the noise thins the forest in places.
            if (random_.Value() > 0.25f + 0.9f * noise_.Fractal(x / 45.0f, z / 45.0f, 2))
                continue;
            // The spacing runs from the new trunk's middle to the bark of the old one, so a
            // neighbour of radius 0.9 ends up at least 6.4 away, middle to middle.
            if (NearTree(x, z, 5.5f))
                continue;
            AddTree(MakeTree(ChooseKind(x, z), x, z));
        }
    }

    // One random number picks the kind from shares that depend on the ground: high ground and the
    // rim are 70 percent spruce, wet ground 55 percent birch, the rest half oak. A roll of 0.6
    // therefore gives a spruce on high ground, an oak on wet ground and a spruce elsewhere.
    TreeKind ChooseKind(float x, float z) {
        float r = random_.Value();
        float edge = std::min({x, z, forest::kMapSize - x, forest::kMapSize - z});
        bool wet = PlaceDistance(forest::WATER, x, z) < 75.0f || PlaceDistance(forest::SWAMP, x, z) < 60.0f ||
                   Terrain::DistanceToStream(x, z) < 18.0f;
        bool high = terrain_.HeightAt(x, z) > 13.0f || edge < 45.0f ||
                    PlaceDistance(forest::TWINS_HILL, x, z) < 40.0f;
        // High is asked before wet, so a tree that is both, such as one by the stream near the
        // map's edge, follows the shares for high ground.
        if (high)
            return r < 0.7f ? TreeKind::SPRUCE : r < 0.85f ? TreeKind::OAK : TreeKind::BIRCH;
        if (wet)
            return r < 0.55f ? TreeKind::BIRCH : r < 0.85f ? TreeKind::OAK : TreeKind::SPRUCE;
        return r < 0.5f ? TreeKind::OAK : r < 0.75f ? TreeKind::SPRUCE : TreeKind::BIRCH;
    }

    // The height of each centre is the water's surface, and the volume reaches half its height
    // above and below it: the lake's runs from -3 to 9 around a level of 3.
    void PlanWater() {
        const auto& lake = kPlaces[forest::WATER];
        // Deep enough to hold the whole lake bed, so no dry ground is left under the water.
        plan_.water.push_back({"Lake",
                               {lake.center.x, forest::kWaterLevel, lake.center.z},
                               {2.0f * lake.radius + 2.0f, 12.0f, 2.0f * lake.radius + 2.0f},
                               0.0f,
                               true});
        const auto& swamp = kPlaces[forest::SWAMP];
        plan_.water.push_back({"Swamp Pools",
                               {swamp.center.x, forest::kWaterLevel + 0.45f, swamp.center.z},
                               {2.0f * swamp.radius + 8.0f, 2.0f, 2.0f * swamp.radius + 8.0f},
                               0.0f,
                               true});
        AddStream(forest::kStreamIn.data(), forest::kStreamIn.size());
        AddStream(forest::kStreamOut.data(), forest::kStreamOut.size());
    }

    // The stream in pieces of about ten units, each a water volume over its bed; the
    // pieces over a ford are left out.
    void AddStream(const forest::MapPoint* points, size_t count) {
        for (size_t i = 0; i + 1 < count; ++i) {
            Vector2 a{points[i].x, points[i].z}, b{points[i + 1].x, points[i + 1].z};
            float length = glm::length(b - a);
            // The division is cut down to a whole number, so pieces come out ten units long or
            // somewhat more, and a short stretch is still one piece. The first stretch of the
            // inflow is 39.4 long and gives three pieces of 13.1.
            int pieces = std::max(1, static_cast<int>(length / 10.0f));
            for (int k = 0; k < pieces; ++k) {
                Vector2 p0 = a + (b - a) * (static_cast<float>(k) / pieces);
                Vector2 p1 = a + (b - a) * (static_cast<float>(k + 1) / pieces);
                Vector2 mid = (p0 + p1) * 0.5f;
                // Only the middle of a piece is tested, so a piece is kept or left out as a whole.
                if (Terrain::DistanceToFord(mid.x, mid.y) < forest::kFordRadius + 3.0f)
                    continue;
                // Inside the lake's radius the lake's own volume already holds the water; a stream
                // piece there would lay a second surface over it.
                if (PlaceDistance(forest::WATER, mid.x, mid.y) < kPlaces[forest::WATER].radius)
                    continue;
                Vector2 d = p1 - p0;
                float bed = terrain_.HeightAt(mid.x, mid.y);
                // The surface lies 0.8 above the bed at the middle of the piece, and the volume,
                // 1.6 high, starts at the bed there. The extra unit of length makes neighbouring
                // pieces overlap, so no gap opens where the stream bends. The yaw turns the box's
                // Z side along the stream: zero is +Z and 90 degrees is +X.
                plan_.water.push_back({"Stream",
                                       {mid.x, bed + 0.8f, mid.y},
                                       {6.4f, 1.6f, glm::length(d) + 1.0f},
                                       glm::degrees(std::atan2(d.x, d.y)),
                                       false});
            }
        }
    }

    void PlanPlaces() {
        for (const auto& place : kPlaces) {
            Vector3 c = terrain_.GroundPoint(place.center.x, place.center.z);
            // The volume is centred on the ground, so it reaches 20 above and 20 below it. It is a
            // square around the place's circle, so its corners lie outside the radius.
            plan_.places.push_back({place.name, c, {2.0f * place.radius, 40.0f, 2.0f * place.radius}});
        }
    }

    void AddRock(float x, float z, float size) {
        DecorPlan d;
        d.kind = DecorKind::ROCK;
        d.position = terrain_.GroundPoint(x, z);
        d.yaw = random_.Range(0.0f, 360.0f);
        d.scale = {size, size * random_.Range(0.55f, 0.8f), size * random_.Range(0.8f, 1.1f)};
        d.variant = random_.Range(0, 3);
        plan_.decor.push_back(d);
        // The depth can be 1.1 times the size, so half of the widest scale is 0.55 of it; a circle
        // of 0.6 covers that with a little to spare.
        AddFootprint({x, z}, {x, z}, size * 0.6f, false);
    }

    // Gives up after 40 tries for each rock wanted, so a steep or crowded area may end with fewer
    // than `count`.
    void ScatterRocks(int count, Vector2 center, float radius, float minSize, float maxSize) {
        for (int placed = 0, tries = 0; placed < count && tries < count * 40; ++tries) {
            // The square root spreads the points evenly over the disc. Without it half of them
            // would fall within half the radius, which is only a quarter of the area.
            float a = random_.Range(0.0f, 2.0f * PI), r = radius * std::sqrt(random_.Value());
            float x = center.x + r * std::cos(a), z = center.y + r * std::sin(a);
            // The size is drawn before the tests because the gap depends on it: a rock of 4 needs
            // 3.4 from its middle to the nearest solid, its own 2.4 and one unit to walk through.
            float size = random_.Range(minSize, maxSize);
            if (!OpenGround(x, z, 5.0f, 40.0f) || !ClearOfSolids(x, z, size * 0.6f + 1.0f))
                continue;
            AddRock(x, z, size);
            ++placed;
        }
    }

    void PlanRocks() {
        const auto& lair = kPlaces[forest::SNAKE_LAIR];
        ScatterRocks(22, {lair.center.x, lair.center.z}, lair.radius, 1.5f, 4.0f);
        const auto& cliff = kPlaces[forest::WOLF_CLIFF];
        ScatterRocks(14, {cliff.center.x + 30.0f, cliff.center.z - 20.0f}, 18.0f, 1.2f, 3.5f);
        ScatterRocks(10, {kPlaces[forest::TWINS_HILL].center.x, kPlaces[forest::TWINS_HILL].center.z}, 30.0f,
                     1.0f, 2.5f);
        // The scatter over the whole map comes last, so the landmarks get their rocks while there
        // is still room.
        ScatterRocks(50, {200.0f, 200.0f}, 190.0f, 0.7f, 2.4f);
    }

    // The two ends must differ, as the axis is normalized from them. The length goes into the Y
    // scale, since the log's mesh stands upright until it is turned along the axis. The footprint
    // is the log's shadow on the ground, so the space under a leaning trunk counts as taken too.
    void AddLog(Vector3 from, Vector3 to, float diameter) {
        DecorPlan d;
        d.kind = DecorKind::LOG;
        d.position = (from + to) * 0.5f;
        d.axis = glm::normalize(to - from);
        d.scale = {diameter, glm::length(to - from), diameter};
        plan_.decor.push_back(d);
        AddFootprint({from.x, from.z}, {to.x, to.z}, diameter * 0.5f, false);
    }

    void PlanLogs() {
        // The Dead Giant: a fallen tree as thick as a hollow oak, lying across its glade.
        const auto& giant = kPlaces[forest::DEAD_GIANT];
        Vector3 g0 = terrain_.GroundPoint(giant.center.x - 17.0f, giant.center.z - 6.0f);
        Vector3 g1 = terrain_.GroundPoint(giant.center.x + 17.0f, giant.center.z + 6.0f);
        // The middle line lies 1.3 above the ground at both ends and the radius is 1.7, so the
        // trunk is sunk 0.4 there.
        AddLog(g0 + Vector3{0.0f, 1.3f, 0.0f}, g1 + Vector3{0.0f, 1.3f, 0.0f}, 3.4f);
        // Road to Heaven: a trunk leaning from the ground up into the giant spruce's lowest
        // branches. Its head stays a climber's body clear of the bark: resting on the bark,
        // it stopped a squirrel climbing the spruce on that side.
        const TreePlan& spruce = plan_.trees[forest::kHollowOaks.size()];
        Vector3 foot = terrain_.GroundPoint(spruce.base.x - 22.0f, spruce.base.z + 3.0f);
        // The log's end is 1.2 outside the bark: with a trunk radius of 1.3 it lies 2.5 from the
        // spruce's middle line, 15 up from its base.
        Vector3 head = spruce.base + Vector3{-spruce.trunkRadius - 1.2f, 15.0f, 0.3f};
        AddLog(foot + Vector3{0.0f, 0.3f, 0.0f}, head, 0.9f);

        for (int placed = 0, tries = 0; placed < 22 && tries < 2000; ++tries) {
            float x = random_.Range(20.0f, 380.0f), z = random_.Range(20.0f, 380.0f);
            float yaw = random_.Range(0.0f, 2.0f * PI), length = random_.Range(5.0f, 9.0f);
            Vector2 dir{std::cos(yaw), std::sin(yaw)};
            Vector2 a = Vector2{x, z} - dir * (length * 0.5f), b = Vector2{x, z} + dir * (length * 0.5f);
            // Both ends and the middle are tested. A log is at most 9 long, so no part of its
            // middle line is more than 2.25 from a tested point.
            if (!OpenGround(a.x, a.y, 6.0f, 18.0f) || !OpenGround(b.x, b.y, 6.0f, 18.0f) ||
                !OpenGround(x, z, 6.0f, 18.0f))
                continue;
            if (!ClearOfSolids(a.x, a.y, 1.5f) || !ClearOfSolids(b.x, b.y, 1.5f) ||
                !ClearOfSolids(x, z, 1.5f))
                continue;
            float diameter = random_.Range(0.6f, 1.0f);
            // Less than half the diameter, so the log sinks in a little: one of diameter 1.0 has
            // its middle line at 0.4 and 0.1 of it below the ground at the ends.
            float lift = diameter * 0.4f;
            AddLog(terrain_.GroundPoint(a.x, a.y) + Vector3{0.0f, lift, 0.0f},
                   terrain_.GroundPoint(b.x, b.y) + Vector3{0.0f, lift, 0.0f}, diameter);
            ++placed;
        }
    }

    void PlanBushes() {
        for (int placed = 0, tries = 0; placed < 150 && tries < 6000; ++tries) {
            // Bushes grow at the edges: near a trunk, or along the paths.
            const TreePlan& t =
                plan_.trees[static_cast<size_t>(random_.Range(0, static_cast<int>(plan_.trees.size())))];
            float a = random_.Range(0.0f, 2.0f * PI), r = t.trunkRadius + random_.Range(2.0f, 5.0f);
            float x = t.base.x + r * std::cos(a), z = t.base.z + r * std::sin(a);
            if (!OpenGround(x, z, 5.0f, 28.0f) || !ClearOfSolids(x, z, 1.5f))
                continue;
            AddBush(x, z, 1.0f, 1.7f, 0.7f);
            ++placed;
        }
    }

    // A bush of a random width between the two and a height of at least `flattest` of it.
    void AddBush(float x, float z, float narrowest, float widest, float flattest) {
        DecorPlan d;
        d.kind = DecorKind::BUSH;
        d.position = terrain_.GroundPoint(x, z);
        d.yaw = random_.Range(0.0f, 360.0f);
        float s = random_.Range(narrowest, widest);
        d.scale = {s, s * random_.Range(flattest, 1.0f), s};
        d.variant = random_.Range(0, 3);
        // Bushes leave no footprint, so ClearOfSolids doesn't see them, and berries and other
        // small things may lie right beside one.
        plan_.decor.push_back(d);
    }

    // The rim of the map closes in a hedge of spruces with bushes at their feet, just
    // beyond the barrier: a squirrel at the edge of the play area meets a thicket, not the
    // end of the ground, and sees its crowns rather than the sky behind the rim.
    void PlanThicket() {
        // With the jitter of one unit either way the spruces stand 6 to 8 from the edge and the
        // bushes 9.5 to 11.5, all short of the barrier at 12. Wider jitter or rows farther in
        // would put spruces without colliders inside the play area.
        constexpr float kTreeRow = 7.0f, kBushRow = 10.5f;  // from the map's edge
        constexpr float kTreeSpacing = 5.5f, kBushSpacing = 4.0f;
        const float size = forest::kMapSize;
        auto alongRim = [&](float inset, float spacing, auto place) {
            for (int side = 0; side < 4; ++side)
                for (float t = inset; t < size - inset; t += spacing) {
                    // Walks round the rim, each side starting at its own corner and stopping short
                    // of the next. For the trees t runs 7, 12.5 and so on to 392, 71 points a
                    // side; the last is one unit from the next corner, and NearTree then lets only
                    // one of the two stand.
                    float x = side == 0 ? t : side == 1 ? size - inset : side == 2 ? size - t : inset;
                    float z = side == 0 ? inset : side == 1 ? t : side == 2 ? size - inset : size - t;
                    place(x + random_.Range(-1.0f, 1.0f), z + random_.Range(-1.0f, 1.0f));
                }
        };
        alongRim(kTreeRow, kTreeSpacing, [&](float x, float z) {
            if (NearTree(x, z, 3.5f))
                return;
            TreePlan t = MakeTree(TreeKind::SPRUCE, x, z);
            // Marks the tree as mere backdrop: the builder gives such a tree no colliders.
            t.scenery = true;
            AddTree(t);
        });
        alongRim(kBushRow, kBushSpacing, [&](float x, float z) { AddBush(x, z, 1.6f, 2.4f, 0.8f); });
    }

    // Takes up to six tries for each plant wanted. Cover isn't tested against solids or the
    // barrier, so it also grows among the thicket and close to trunks.
    void PlanGroundCover(DecorKind kind, int count) {
        for (int placed = 0, tries = 0; placed < count && tries < count * 6; ++tries) {
            float x = random_.Range(3.0f, forest::kMapSize - 3.0f),
                  z = random_.Range(3.0f, forest::kMapSize - 3.0f);
            // Flowers like the open glades; grass is everywhere the ground is soft.
            float want = kind == DecorKind::FLOWER ? 1.0f - noise_.Fractal(x / 30.0f, z / 30.0f, 2)
                                                   : noise_.Fractal(x / 25.0f + 3.0f, z / 25.0f, 2);
            // Squaring sharpens the patches: a want of 0.5 is accepted four times in ten, one of
            // 0.25 once in ten, and from about 0.8 up each point passes.
            if (random_.Value() > want * want * 1.6f)
                continue;
            if (!OpenGround(x, z, 3.0f, 30.0f))
                continue;
            DecorPlan d;
            d.kind = kind;
            d.position = terrain_.GroundPoint(x, z);
            d.yaw = random_.Range(0.0f, 360.0f);
            float s = random_.Range(0.7f, 1.3f);
            d.scale = Vector3{s};
            d.variant = random_.Range(0, 3);
            plan_.decor.push_back(d);
            ++placed;
        }
    }

    void PlanSnowHeaps(int count) {
        for (int placed = 0, tries = 0; placed < count && tries < count * 40; ++tries) {
            float x = random_.Range(10.0f, 390.0f), z = random_.Range(10.0f, 390.0f);
            if (!Reachable(x, z) || !OpenGround(x, z, 8.0f, 25.0f) || !ClearOfSolids(x, z, 1.5f))
                continue;
            DecorPlan d;
            d.kind = DecorKind::SNOW_HEAP;
            d.position = terrain_.GroundPoint(x, z);
            d.yaw = random_.Range(0.0f, 360.0f);
            d.scale = Vector3{random_.Range(1.0f, 1.6f)};
            plan_.decor.push_back(d);
            ++placed;
        }
    }

    // A random spot on the ground within `radius` of `center`, fit for a small thing.
    bool SpotNear(Vector2 center, float minRadius, float maxRadius, Vector3& out, float maxSlope = 30.0f,
                  float clearance = 0.4f) {
        // Thirty draws, then false with `out` untouched, so a caller must not read the spot after
        // a failure. The radius is drawn evenly, which makes spots denser toward the centre than
        // an even spread over the ring would.
        for (int tries = 0; tries < 30; ++tries) {
            float a = random_.Range(0.0f, 2.0f * PI), r = random_.Range(minRadius, maxRadius);
            float x = center.x + r * std::cos(a), z = center.y + r * std::sin(a);
            if (!Reachable(x, z) || !OpenGround(x, z, 5.0f, maxSlope) || !ClearOfSolids(x, z, clearance))
                continue;
            out = terrain_.GroundPoint(x, z);
            return true;
        }
        return false;
    }

    // Draws until a tree fits, so there must be at least one of the kind that isn't a hollow oak,
    // or the loop never ends. The result points into plan_.trees and is good only until a tree is
    // added.
    const TreePlan& RandomTree(TreeKind kind) {
        for (;;) {
            const TreePlan& t =
                plan_.trees[static_cast<size_t>(random_.Range(0, static_cast<int>(plan_.trees.size())))];
            if (t.kind == kind && t.hollow < 0)
                return t;
        }
    }

    // Has the same need as RandomTree: the plan must already hold a piece of this kind. All kinds
    // share one list, so in summer many draws land on grass and are repeated.
    const DecorPlan& RandomDecor(DecorKind kind) {
        for (;;) {
            const DecorPlan& d =
                plan_.decor[static_cast<size_t>(random_.Range(0, static_cast<int>(plan_.decor.size())))];
            if (d.kind == kind)
                return d;
        }
    }

    void AddItems(ItemKind kind, int count, bool buriedEveryThird) {
        // Both a thing to grow by and a spot near it are drawn anew on each try, so one hemmed in
        // by rocks or the barrier doesn't hold up the rest.
        for (int placed = 0, tries = 0; placed < count && tries < count * 30; ++tries) {
            Vector3 spot;
            bool found = false;
            switch (kind) {
                case ItemKind::BERRY: {
                    const DecorPlan& bush = RandomDecor(DecorKind::BUSH);
                    found = SpotNear({bush.position.x, bush.position.z}, bush.scale.x * 0.8f,
                                     bush.scale.x * 1.3f, spot);
                    break;
                }
                case ItemKind::MUSHROOM: {
                    const TreePlan& t =
                        RandomTree(random_.Value() < 0.5f ? TreeKind::SPRUCE : TreeKind::BIRCH);
                    found = SpotNear({t.base.x, t.base.z}, t.trunkRadius + 0.5f, t.trunkRadius + 1.6f, spot);
                    break;
                }
                case ItemKind::ACORN: {
                    const TreePlan& t = RandomTree(TreeKind::OAK);
                    // The ring ends at 0.4 of the crown's width, inside its edge at 0.5: under a
                    // crown 10 wide the acorns lie within 4 of the trunk's middle.
                    found = SpotNear({t.base.x, t.base.z}, t.trunkRadius + 0.8f, t.crownSize.x * 0.4f, spot);
                    break;
                }
                case ItemKind::TOADSTOOL: {
                    // Most grow in Amanita Valley; the rest hide by trunks among the good mushrooms.
                    const auto& valley = kPlaces[forest::AMANITA_VALLEY];
                    // Goes by the number placed, not tried, so a failed spot is tried again for
                    // the same group. Of 34 toadstools, numbers 3, 7 and on to 31 go by spruces,
                    // eight in all, and 26 into the valley.
                    if (placed % 4 != 3) {
                        found = SpotNear({valley.center.x, valley.center.z}, 0.0f, valley.radius, spot);
                    } else {
                        const TreePlan& t = RandomTree(TreeKind::SPRUCE);
                        found =
                            SpotNear({t.base.x, t.base.z}, t.trunkRadius + 0.6f, t.trunkRadius + 2.0f, spot);
                    }
                    break;
                }
                case ItemKind::BRANCH: {
                    const TreePlan& t = plan_.trees[static_cast<size_t>(
                        random_.Range(0, static_cast<int>(plan_.trees.size())))];
                    found = SpotNear({t.base.x, t.base.z}, t.trunkRadius + 1.5f, t.trunkRadius + 4.0f, spot,
                                     22.0f);
                    break;
                }
            }
            if (!found)
                continue;
            // Buries numbers 0, 3, 6 and so on, so the first of each kind is always buried: 12 of
            // 36 acorns, 7 of 20 mushrooms.
            AddItem(kind, spot, buriedEveryThird && placed % 3 == 0);
            ++placed;
        }
    }

    void AddItem(ItemKind kind, Vector3 spot, bool buried) {
        ItemPlan item;
        item.kind = kind;
        item.position = spot;
        item.yaw = random_.Range(0.0f, 360.0f);
        item.buried = buried;
        plan_.items.push_back(item);
    }

    // A nest takes twenty branches carried home one at a time, so every hollow has a few
    // lying within a short run of its tree; the rest are spread through the forest.
    void AddBranchesByHollows(int perHollow, bool buriedEveryThird) {
        // Counts across the hollows, so the buried ones are not the same branch at each tree. With
        // two at each hollow, numbers 0, 3 and 6 are buried, at the first, second and fourth
        // hollow.
        int placed = 0;
        for (const HollowPlan& hollow : plan_.hollows) {
            const TreePlan& t = plan_.trees[static_cast<size_t>(hollow.tree)];
            for (int n = 0, tries = 0; n < perHollow && tries < 30; ++tries) {
                Vector3 spot;
                if (!SpotNear({t.base.x, t.base.z}, t.trunkRadius + 3.0f, t.trunkRadius + 15.0f, spot, 22.0f))
                    continue;
                AddItem(ItemKind::BRANCH, spot, buriedEveryThird && placed % 3 == 0);
                ++n;
                ++placed;
            }
        }
    }

    void PlanItems(bool summer) {
        if (summer) {
            AddItems(ItemKind::BERRY, 70, false);
            AddItems(ItemKind::MUSHROOM, 60, false);
            AddItems(ItemKind::ACORN, 55, false);
            AddItems(ItemKind::TOADSTOOL, 34, false);
            AddBranchesByHollows(2, false);
            AddItems(ItemKind::BRANCH, 16, false);
        } else {
            AddItems(ItemKind::ACORN, 36, true);
            AddItems(ItemKind::MUSHROOM, 20, true);
            AddItems(ItemKind::BERRY, 20, true);
            AddBranchesByHollows(2, true);
            AddItems(ItemKind::BRANCH, 14, true);
            AddItems(ItemKind::TOADSTOOL, 10, true);
        }
        AddFoodForTheFirstMinutes(!summer);
    }

    // A new squirrel starts half fed and has a few minutes before hunger bites: food lies
    // within a short run of the start, for the first meals, and of every hollow, for the
    // first stores in a heap. Only about half of it has grown in at any time.
    void AddFoodForTheFirstMinutes(bool buriedEveryThird) {
        const Vector2 start{forest::kStartClearing.x, forest::kStartClearing.z};
        // The ring begins at 6 to leave the middle of the clearing free. These come on top of the
        // counts in PlanItems.
        AddFoodNear(start, 6.0f, 30.0f, {{ItemKind::BERRY, 6}, {ItemKind::ACORN, 6}, {ItemKind::MUSHROOM, 3}},
                    buriedEveryThird);
        for (const HollowPlan& hollow : plan_.hollows) {
            const TreePlan& t = plan_.trees[static_cast<size_t>(hollow.tree)];
            AddFoodNear({t.base.x, t.base.z}, t.trunkRadius + 2.0f, t.trunkRadius + 12.0f,
                        {{ItemKind::ACORN, 2}, {ItemKind::BERRY, 2}, {ItemKind::MUSHROOM, 1}},
                        buriedEveryThird);
        }
    }

    void AddFoodNear(Vector2 center, float minRadius, float maxRadius,
                     std::initializer_list<std::pair<ItemKind, int>> kinds, bool buriedEveryThird) {
        // One count runs over all the kinds: around a hollow the two acorns are 0 and 1, the
        // berries 2 and 3, the mushroom 4, so in winter one acorn and one berry are buried and
        // three things stay in sight.
        int placed = 0;
        for (auto [kind, count] : kinds)
            for (int n = 0, tries = 0; n < count && tries < count * 20; ++tries) {
                Vector3 spot;
                if (!SpotNear(center, minRadius, maxRadius, spot))
                    continue;
                AddItem(kind, spot, buriedEveryThird && placed % 3 == 0);
                ++n;
                ++placed;
            }
    }

    // Far from the start clearing: the secluded spots worth searching for.
    bool Secluded(Vector3 p) const {
        return std::hypot(p.x - forest::kStartClearing.x, p.z - forest::kStartClearing.z) > 45.0f;
    }

    void PlanCollectibles(bool summer) {
        // With enough room this makes 30 in summer and 20 in winter, seven of those buried.
        int onTrees = summer ? 10 : 5, byRocks = summer ? 10 : 4, inCorners = summer ? 10 : 4,
            buried = summer ? 0 : 7;
        if (summer) {
            // The reward at the top of the Road to Heaven.
            const TreePlan& spruce = plan_.trees[forest::kHollowOaks.size()];
            plan_.collectibles.push_back(OnTop(spruce));
            --onTrees;
        }
        for (int placed = 0, tries = 0; placed < onTrees && tries < 2000; ++tries) {
            const TreePlan& t =
                plan_.trees[static_cast<size_t>(random_.Range(0, static_cast<int>(plan_.trees.size())))];
            // The hollow oaks are homes and are left out. Reachable also rules out the thicket's
            // spruces, which stand beyond the barrier and have nothing to climb on.
            if (t.hollow >= 0 || !Reachable(t.base.x, t.base.z) || !Secluded(t.base) || Taken(t.top(), 20.0f))
                continue;
            plan_.collectibles.push_back(OnTop(t));
            ++placed;
        }
        for (int placed = 0, tries = 0; placed < byRocks && tries < 2000; ++tries) {
            const DecorPlan& rock = RandomDecor(DecorKind::ROCK);
            // Only a rock at least 1.4 wide hides something. Secluded also keeps the direction
            // computed below from being that of a zero vector, as the rock is then more than 45
            // from the clearing.
            if (rock.scale.x < 1.4f || !Secluded(rock.position) || Taken(rock.position, 20.0f))
                continue;
            // Behind the rock as seen from the start clearing.
            Vector3 away = glm::normalize(Flat(
                rock.position - terrain_.GroundPoint(forest::kStartClearing.x, forest::kStartClearing.z)));
            // The rock's footprint reaches 0.6 of its size and the spot is 0.7 past that, enough
            // for the gap of 0.4 asked for below. For a rock of 2 it lies 1.9 from the middle.
            Vector3 p = rock.position + away * (rock.scale.x * 0.6f + 0.7f);
            if (!Reachable(p.x, p.z) || !OpenGround(p.x, p.z, 5.0f, 35.0f) || !ClearOfSolids(p.x, p.z, 0.4f))
                continue;
            plan_.collectibles.push_back({terrain_.GroundPoint(p.x, p.z), false, false});
            ++placed;
        }
        const Vector2 corners[4] = {{30.0f, 30.0f}, {370.0f, 30.0f}, {30.0f, 370.0f}, {370.0f, 370.0f}};
        // Takes the corners in turn by the number placed and stays at one until it succeeds, so
        // ten come out as 3, 3, 2 and 2.
        for (int placed = 0, tries = 0; placed < inCorners && tries < 4000; ++tries) {
            Vector3 p;
            if (!SpotNear(corners[placed % 4], 0.0f, 30.0f, p, 34.0f) || Taken(p, 12.0f))
                continue;
            plan_.collectibles.push_back({p, false, false});
            ++placed;
        }
        for (int placed = 0, tries = 0; placed < buried && tries < 4000; ++tries) {
            Vector3 p;
            if (!SpotNear({200.0f, 200.0f}, 60.0f, 180.0f, p, 25.0f) || Taken(p, 25.0f))
                continue;
            plan_.collectibles.push_back({p, true, false});
            ++placed;
        }
    }

    static CollectiblePlan OnTop(const TreePlan& t) {
        return {t.top() + Vector3{0.0f, 0.25f, 0.0f}, false, true, t.trunkRadius + 0.35f};
    }

    // Compares on the ground plane, so one at a treetop also keeps others away from the ground
    // around that tree.
    bool Taken(Vector3 p, float distance) const {
        for (const CollectiblePlan& c : plan_.collectibles)
            if (glm::length(Flat(c.position - p)) < distance)
                return true;
        return false;
    }

    // A walk of way points around `home`: each leg over dry ground a creature can walk.
    bool PlanWalk(Vector2 home, float radius, int count, std::vector<Vector3>& out) {
        // Returns true only with exactly `count` points. After a false the list may hold part of a
        // walk, which the next call clears. Legs are tested between successive points only, so the
        // walk is a line with two ends, not a ring.
        out.clear();
        for (int tries = 0; tries < 200 && static_cast<int>(out.size()) < count; ++tries) {
            Vector3 p;
            // Clear of trunks and rocks by more than an animal's girth, so the point lies
            // on the walkable mesh and not in the margin cut around an obstacle.
            if (!SpotNear(home, out.empty() ? 0.0f : 4.0f, radius, p, 28.0f, kAnimalClearance))
                continue;
            if (!out.empty() && !WalkableLeg(out.back(), p))
                continue;
            out.push_back(p);
        }
        return static_cast<int>(out.size()) == count;
    }

    bool WalkableLeg(Vector3 a, Vector3 b) const {
        // Samples the straight leg at most 1.5 apart: a leg of 10 is cut in 7 and tested at the 6
        // points between. The ends are left out because SpotNear has already tested them.
        // OpenGround isn't used here, as it would forbid a leg to cross a footpath.
        int steps = static_cast<int>(glm::length(Flat(b - a)) / 1.5f) + 1;
        for (int i = 1; i < steps; ++i) {
            Vector3 p = a + (b - a) * (static_cast<float>(i) / steps);
            if (terrain_.IsWet(p.x, p.z) || terrain_.SlopeAt(p.x, p.z) > 32.0f ||
                !ClearOfSolids(p.x, p.z, kAnimalClearance))
                return false;
        }
        return true;
    }

    void AddAnimals(AnimalKind kind, int count, bool aggressive, Vector2 center, float spread, float walk) {
        // A failed home, walk or distance test throws the whole animal away and starts again from
        // a new home.
        for (int placed = 0, tries = 0; placed < count && tries < count * 50; ++tries) {
            Vector3 home;
            if (!SpotNear(center, 0.0f, spread, home, 28.0f, kAnimalClearance))
                continue;
            AnimalPlan a;
            a.kind = kind;
            a.aggressive = aggressive;
            if (!PlanWalk({home.x, home.z}, walk, 4, a.wayPoints))
                continue;
            // The animal's stops are the two ends of its walk. PlanWalk has returned true, so
            // there are four points and front and back exist.
            a.stopHere.assign(a.wayPoints.size(), false);
            a.stopHere.front() = a.stopHere.back() = true;
            // Keep the start clearing a safe place to begin.
            if (aggressive &&
                std::hypot(home.x - forest::kStartClearing.x, home.z - forest::kStartClearing.z) < 60.0f)
                continue;
            // The distance of 60 is asked of the home only; way points lie up to `walk` from it,
            // so a badger, with 20, may come within 40 of the clearing's middle.
            plan_.animals.push_back(std::move(a));
            ++placed;
        }
    }

    void PlanAnimals(bool summer) {
        const Vector2 middle{200.0f, 200.0f};
        const auto& cliff = kPlaces[forest::WOLF_CLIFF];
        const auto& path = kPlaces[forest::WOLF_PATH];
        AddAnimals(AnimalKind::MOUSE, 10, false, middle, 170.0f, 14.0f);
        if (summer) {
            const auto& lair = kPlaces[forest::SNAKE_LAIR];
            const auto& swamp = kPlaces[forest::SWAMP];
            AddAnimals(AnimalKind::SNAKE, 4, true, {lair.center.x, lair.center.z}, lair.radius, 10.0f);
            AddAnimals(AnimalKind::SNAKE, 2, true, {swamp.center.x - 25.0f, swamp.center.z + 20.0f}, 14.0f,
                       10.0f);
        }
        AddAnimals(AnimalKind::SQUIRREL, 4, false, middle, 160.0f, 18.0f);
        AddAnimals(AnimalKind::SQUIRREL, summer ? 4 : 6, true, middle, 170.0f, 18.0f);
        AddAnimals(AnimalKind::BADGER, summer ? 6 : 8, true, middle, 160.0f, 20.0f);
        int wolves = summer ? 8 : 10;
        AddAnimals(AnimalKind::WOLF, wolves / 2, true, {cliff.center.x, cliff.center.z}, cliff.radius * 0.6f,
                   16.0f);
        // Takes what the integer half left over, so an odd number of wolves would still add up to
        // the total.
        AddAnimals(AnimalKind::WOLF, wolves - wolves / 2, true, {path.center.x, path.center.z},
                   path.radius + 10.0f, 18.0f);
    }

    void PlanSpouses() {
        for (int placed = 0, tries = 0; placed < 6 && tries < 4000; ++tries) {
            const TreePlan& t = RandomTree(TreeKind::OAK);
            float fromStart =
                std::hypot(t.base.x - forest::kStartClearing.x, t.base.z - forest::kStartClearing.z);
            // Not on the doorstep, but not too far either, and close enough to a path to be come
            // upon while following it.
            if (fromStart < 30.0f || fromStart > 150.0f ||
                Terrain::DistanceToPath(t.base.x, t.base.z) > 12.0f)
                continue;
            bool crowded = false;
            // Keeps the trees about 40 apart. It also rules out drawing the same oak twice, since
            // its seat is hardly more than a trunk's radius from its own base.
            for (const SpousePlan& s : plan_.spouses)
                crowded |= glm::length(Flat(s.seat - t.base)) < 40.0f;
            if (crowded)
                continue;
            SpousePlan s;
            // The index is worked out from the reference's place in the list, which holds because
            // no tree is added in the seasonal pass.
            s.tree = static_cast<int>(&t - plan_.trees.data());
            s.yaw = random_.Range(0.0f, 360.0f);
            Vector3 out{std::sin(glm::radians(s.yaw)), 0.0f, std::cos(glm::radians(s.yaw))};
            // The branch leaves the bark 3.6 above the sunk base, so about 3.2 above the ground,
            // in the direction of the yaw, where zero faces +Z. The seat is 0.9 farther out along
            // it and 0.2 higher.
            s.branchBase = t.base + Vector3{0.0f, 3.6f, 0.0f} + out * t.trunkRadius;
            s.seat = s.branchBase + out * 0.9f + Vector3{0.0f, 0.2f, 0.0f};
            plan_.spouses.push_back(s);
            ++placed;
        }
    }

    ForestPlan& plan_;
    const Terrain& terrain_;
    std::vector<Footprint> footprints_;
    // One list of footprint indices for each of the 40 x 40 cells, row by row along Z. Indices are
    // stored rather than pointers because footprints_ moves its elements as it grows.
    std::vector<std::vector<int>> cells_ =
        std::vector<std::vector<int>>(static_cast<size_t>(kCells * kCells));
    RandomGenerator random_;
    ValueNoise noise_;
};

}  // namespace

// Seasonal must come after Layout, since it reads the trees, rocks and bushes made there.
ForestPlan ForestPlan::Make(ho::Season season) {
    ForestPlan plan;
    plan.season = season;
    Planner planner(plan);
    planner.Layout();
    planner.Seasonal(season);
    return plan;
}

}  // namespace ho
