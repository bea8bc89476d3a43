// The quests of the games service: golden and ice acorns and exploring are offered only
// to a signed-in player whose achievement is not yet complete, and the finds complete them.
#include <gtest/gtest.h>

#include "../world/FindsFixture.h"
#include "QuestDraw.h"
#include "engine/core/Transform.h"
#include "game/seasons/SeasonManager.h"

namespace ho::test {
namespace {

// The quests are tried from both ends: whether the quest's own condition offers it, and whether
// the matching find finishes it once drawn. A test calls Enter first, since that builds the scene,
// installs the quests and sets the player up. Offered then asks one quest by its index, DrawOnly
// makes it the current one, and a trigger entered by the player's body stands for the find. The
// derived fixtures change only the conditions Enter starts from, being offline or having stored
// achievements.
constexpr int GOLD_CORN = 8, EXPLORE = 9, ICE_CORN = 21;

struct ServiceQuests : FindsFixture {
    // A signed-in player with a home, at level 3.
    void Enter(const std::string& scene) {
        // The scene is played and run briefly before the quests are installed, and the player's
        // fields are set last.
        PlayFinds(scene);
        g.Run(0.1);
        InstallQuests();
        player().house = house;
        player().level = 3;
        player().maxExp = 100000;  // rewards show in curExp, without level-ups
    }
    bool Offered(int index) { return Managers::questManager->Helper(index)->IsSatisfies(); }
};

TEST_F(ServiceQuests, AGoldenAcornFoundCompletesTheGoldenAcornQuest) {
    Enter("Main");
    ASSERT_TRUE(player().achieveScript->achievesLoaded);
    EXPECT_TRUE(Offered(GOLD_CORN));
    EXPECT_FALSE(Offered(ICE_CORN)) << "a winter quest";
    ASSERT_TRUE(DrawOnly(g.world, GOLD_CORN));
    // Read after the draw, so the difference is the acorn's own expForGoldCorn plus 60 for the
    // quest.
    const int exp = player().curExp;
    goldCorns[0]->OnTriggerEnter(Body());
    EXPECT_FALSE(QuestSpawner::Current()->curQuest);
    EXPECT_EQ(player().curExp, exp + player().expForGoldCorn + 60);
}

TEST_F(ServiceQuests, AnIceAcornFoundCompletesTheIceAcornQuest) {
    Enter("Winter");
    Managers::seasonManager->curSeason = Season::WINTER;
    EXPECT_TRUE(Offered(ICE_CORN));
    EXPECT_FALSE(Offered(GOLD_CORN)) << "a summer quest";
    ASSERT_TRUE(DrawOnly(g.world, ICE_CORN));
    const int exp = player().curExp;
    PlaceSquirrel(freeIceCornAt);
    g.Run(1.1);  // it shows, and can be taken, once the squirrel is near
    freeIceCorn->OnTriggerEnter(Body());
    EXPECT_FALSE(QuestSpawner::Current()->curQuest);
    EXPECT_EQ(player().curExp, exp + player().expForGoldCorn + 100);

    // It is still winter here, so only the full count can withdraw the offer.
    Managers::itemManager->curIceCorns = Managers::itemManager->maxIceCorns;
    EXPECT_FALSE(Offered(ICE_CORN)) << "all found";
}

TEST_F(ServiceQuests, ANewRegionCompletesTheExploringQuest) {
    Enter("Main");
    EXPECT_TRUE(Offered(EXPLORE));
    // Level 2 is refused and level 3 accepted, which pins both sides of the limit.
    player().level = 2;
    EXPECT_FALSE(Offered(EXPLORE));
    player().level = 3;
    ASSERT_TRUE(DrawOnly(g.world, EXPLORE));
    const int exp = player().curExp;
    swamp->OnTriggerEnter(Body());
    EXPECT_FALSE(QuestSpawner::Current()->curQuest);
    EXPECT_EQ(player().curExp, exp + 40);
}

struct OfflineQuests : ServiceQuests {
    // Set in the constructor, so it holds before the test body calls Enter.
    OfflineQuests() { offline = true; }
};

TEST_F(OfflineQuests, APlayerNotSignedInIsOfferedNoneOfThem) {
    Enter("Main");
    EXPECT_FALSE(Offered(GOLD_CORN));
    EXPECT_FALSE(Offered(EXPLORE));
    // With winter set, the season cannot be what refuses the ice acorn quest.
    Managers::seasonManager->curSeason = Season::WINTER;
    EXPECT_FALSE(Offered(ICE_CORN));
}

struct GoldRushDone : ServiceQuests {
    GoldRushDone() {
        storeText = R"({"achievements": [{"id": "achievement_gold_rush", "percentCompleted": 100,
                                          "completed": true},
                                         {"id": "achievement_explorer", "percentCompleted": 40,
                                          "completed": false}]})";
    }
};

TEST_F(GoldRushDone, AQuestWhoseAchievementIsCompleteIsNotOffered) {
    Enter("Main");
    // Without loaded achievements the refusal below would prove nothing about the completed one.
    ASSERT_TRUE(player().achieveScript->achievesLoaded);
    EXPECT_FALSE(Offered(GOLD_CORN));
    EXPECT_TRUE(Offered(EXPLORE)) << "40 % of the explorer's regions";
}

}  // namespace
}  // namespace ho::test
