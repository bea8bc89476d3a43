// The seasons' plans: what each holds, in what numbers, and that the layout they share
// is the same in both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/forest/ForestPlan.h"

namespace ho::test {
namespace {

// One season's row of expectations. The item bounds are both inclusive, while the collectible,
// buried and spouse numbers must match exactly. INSTANTIATE_TEST_SUITE_P fills the rows by
// position, so the order of the fields matters.
struct Expected {
    Season season;
    int minItems, maxItems;
    int collectibles, buriedCollectibles;
    int spouses;
    bool snakes;
};

// Counts the items whose buried flag equals the argument, so false gives the number lying in the
// open.
int Count(const std::vector<ItemPlan>& items, bool buried) {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [&](const ItemPlan& i) { return i.buried == buried; }));
}

class ForestPlanTest : public ::testing::TestWithParam<Expected> {};

TEST_P(ForestPlanTest, HoldsWhatTheSeasonNeeds) {
    const Expected& e = GetParam();
    ForestPlan plan = ForestPlan::Make(e.season);
    int items = static_cast<int>(plan.items.size());
    EXPECT_GE(items, e.minItems);
    EXPECT_LE(items, e.maxItems);
    // Dividing by 3.0 keeps the fraction, and the tolerance grows with the total: 180 items allow
    // 51 to 69 buried, which is 60 give or take 9.
    if (e.season == Season::WINTER)
        EXPECT_NEAR(Count(plan.items, true), items / 3.0, items * 0.05) << "about a third lies buried";
    else
        EXPECT_EQ(Count(plan.items, true), 0);
    for (ItemKind kind :
         {ItemKind::BERRY, ItemKind::MUSHROOM, ItemKind::ACORN, ItemKind::TOADSTOOL, ItemKind::BRANCH})
        EXPECT_TRUE(std::any_of(plan.items.begin(), plan.items.end(),
                                [&](const ItemPlan& i) { return i.kind == kind; }));

    EXPECT_EQ(static_cast<int>(plan.collectibles.size()), e.collectibles);
    int buried = 0;
    for (const CollectiblePlan& c : plan.collectibles) {
        // The flag adds 0 or 1.
        buried += c.buried;
        // Secluded: not to be found by standing in the start clearing.
        EXPECT_GT(
            std::hypot(c.position.x - forest::kStartClearing.x, c.position.z - forest::kStartClearing.z),
            45.0f);
    }
    EXPECT_EQ(buried, e.buriedCollectibles);
    EXPECT_EQ(static_cast<int>(plan.spouses.size()), e.spouses);

    EXPECT_GE(plan.animals.size(), 34u);
    EXPECT_LE(plan.animals.size(), 46u);
    bool snakes = std::any_of(plan.animals.begin(), plan.animals.end(),
                              [](const AnimalPlan& a) { return a.kind == AnimalKind::SNAKE; });
    // Compared for equality, so winter fails on a single snake just as summer fails on none.
    EXPECT_EQ(snakes, e.snakes);
    int wolvesAtHome = 0;
    for (const AnimalPlan& a : plan.animals) {
        // A wolf walks its round within a walk's reach of Wolf Cliff or of Wolf Path.
        auto near = [&](forest::PlaceIndex place, float reach) {
            // Only the first way point is measured, on the ground plane, and the reach is added to
            // the place's own radius.
            const auto& region = forest::kPlaces[place];
            return std::hypot(a.wayPoints[0].x - region.center.x, a.wayPoints[0].z - region.center.z) <
                   region.radius + reach;
        };
        // The || yields one bool, so a wolf close to both places still counts once.
        if (a.kind == AnimalKind::WOLF)
            wolvesAtHome += near(forest::WOLF_CLIFF, 20.0f) || near(forest::WOLF_PATH, 30.0f);
        // Mice and squirrels may be either; an animal of another kind must be aggressive.
        EXPECT_EQ(a.aggressive || a.kind == AnimalKind::MOUSE || a.kind == AnimalKind::SQUIRREL, true);
    }
    EXPECT_GE(wolvesAtHome, 8) << "the wolves keep to Wolf Cliff and Wolf Path";
}

// A new squirrel, half fed, finds its first meals within a short run of the start, and
// food to store close to every hollow.
TEST_P(ForestPlanTest, FoodLiesNearTheStartAndEveryHollow) {
    ForestPlan plan = ForestPlan::Make(GetParam().season);
    // Counts items of the kinds numbered below 10 by horizontal distance, height ignored. Buried
    // items count too, so in winter part of this food may lie under cover.
    auto goodFoodWithin = [&](Vector3 center, float radius) {
        return std::count_if(plan.items.begin(), plan.items.end(), [&](const ItemPlan& i) {
            return static_cast<int>(i.kind) < 10 &&
                   std::hypot(i.position.x - center.x, i.position.z - center.z) < radius;
        });
    };
    EXPECT_GE(goodFoodWithin(plan.playerStart, 32.0f), 15);
    for (size_t h = 0; h < plan.hollows.size(); ++h) {
        const TreePlan& tree = plan.trees[static_cast<size_t>(plan.hollows[h].tree)];
        // The distance runs from the middle of the trunk, so its radius is added to leave a ring
        // 12 wide outside the bark. Hollows near each other may count the same item.
        EXPECT_GE(goodFoodWithin(tree.base, tree.trunkRadius + 12.0f), 5) << "hollow " << h;
    }
}

INSTANTIATE_TEST_SUITE_P(Seasons, ForestPlanTest,
                         ::testing::Values(Expected{Season::SUMMER, 290, 340, 30, 0, 6, true},
                                           Expected{Season::WINTER, 165, 200, 20, 7, 0, false}),
                         [](const auto& info) {
                             // Names the test instances; GoogleTest needs these names to be
                             // unique, and a third season would also come out as "Winter".
                             return info.param.season == Season::SUMMER ? "Summer" : "Winter";
                         });

TEST(ForestPlansTest, ShareTheGroundTreesHollowsAndPlaces) {
    ForestPlan summer = ForestPlan::Make(Season::SUMMER), winter = ForestPlan::Make(Season::WINTER);
    // Heights, bases and the start are compared exactly, without a tolerance: both seasons must
    // arrive at identical values.
    EXPECT_EQ(summer.terrain.heights(), winter.terrain.heights());
    // An assertion rather than an expectation, because the loop indexes winter's trees by summer's
    // count.
    ASSERT_EQ(summer.trees.size(), winter.trees.size());
    for (size_t i = 0; i < summer.trees.size(); ++i) {
        EXPECT_EQ(summer.trees[i].base, winter.trees[i].base) << i;
        EXPECT_EQ(summer.trees[i].hollow, winter.trees[i].hollow) << i;
    }
    ASSERT_EQ(summer.hollows.size(), 10u);
    ASSERT_EQ(winter.hollows.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        const HollowPlan& h = summer.hollows[i];
        EXPECT_EQ(h.tree, winter.hollows[i].tree);
        // The room's floor clears the ground inside the trunk, or the squirrel would stand in the terrain.
        const TreePlan& oak = summer.trees[static_cast<size_t>(h.tree)];
        // The floor's height is relative to the foot of the tree, so the base is added before
        // comparing with the terrain.
        float floor = oak.base.y + h.floorHeight;
        // Sixteen steps of pi/8, or 22.5 degrees, go once round a circle of radius 1.6 about the
        // trunk's middle, from 0 to 337.5 degrees. On a slope the uphill side is the one that
        // would break through the floor.
        for (int k = 0; k < 16; ++k) {
            float a = k * 3.14159265f / 8.0f;
            EXPECT_GT(floor, summer.terrain.HeightAt(oak.base.x + 1.6f * std::cos(a),
                                                     oak.base.z + 1.6f * std::sin(a)));
        }
    }
    EXPECT_EQ(summer.places.size(), 12u);
    EXPECT_EQ(summer.playerStart, winter.playerStart);
}

}  // namespace
}  // namespace ho::test
