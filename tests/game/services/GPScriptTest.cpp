/*
 * Runs the game against a local games service and checks how the start-up sign-in and the
 * achievement table follow its answers. A test installs a service, or none, before it creates the
 * GameWorld, then loads scenes or runs time so that the delayed answers can arrive. The installed
 * service is global state, so it is taken out again after each test.
 */
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "../ServiceFolder.h"
#include "game/services/GPGSIds.h"
#include "game/services/GamesService.h"
#include "game/services/LocalGamesService.h"

namespace ho::test {
namespace {

struct GPScriptTest : ::testing::Test {
    ServiceFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::shared_ptr<LocalGamesService> service;

    void Install(bool offline) {
        service = std::make_shared<LocalGamesService>(LocalGamesServiceDefinition{folder.file(), offline});
        GamesService::Install(service);
    }
    void TearDown() override { GamesService::Uninstall(); }
    // Both accessors dereference the managers unchecked, so the tests use them only after a scene
    // load or a boot.
    static GPScript& gp() { return *Managers::playerManager->gpScript; }
    static Achievements& table() { return *Managers::playerManager->achieveScript; }
};

TEST_F(GPScriptTest, TheStartUpSignInIsAskedAtOnceAndTheTableFollowsItsAnswer) {
    folder.Write(R"({"achievements": [{"id": "achievement_explorer_swamp", "percentCompleted": 100,
                                       "completed": true}]})");
    Install(false);
    GameWorld g;
    g.Load("Preload");
    EXPECT_TRUE(gp().authEnd) << "set when asked";
    EXPECT_FALSE(gp().authenticated) << "the answer comes on a later frame";
    g.Load("Menu");
    EXPECT_TRUE(gp().authenticated);
    EXPECT_FALSE(table().achievesLoaded) << "asked for on the answer, itself answered later";
    g.Run(0.04);
    ASSERT_TRUE(table().achievesLoaded);
    // The file names one achievement, yet the table holds all 34: entries the file lacks are
    // filled in as not completed.
    EXPECT_EQ(table().achieves.size(), 34u);
    ASSERT_NE(table().Find(GPGSIds::achievement_explorer_swamp), nullptr);
    EXPECT_TRUE(table().Find(GPGSIds::achievement_explorer_swamp)->completed);
    EXPECT_FALSE(table().Find(GPGSIds::achievement_ace)->completed);
    EXPECT_EQ(table().Find("achievement_none"), nullptr);
}

TEST_F(GPScriptTest, OfflineOrWithoutAServiceThePlayerIsNotSignedInAndNoTableComes) {
    // The offline pass goes first, so the Uninstall of the second pass has a service to remove.
    for (bool installed : {true, false}) {
        if (installed)
            Install(true);
        else
            GamesService::Uninstall();
        GameWorld g;
        g.Boot();
        g.Run(0.1);
        EXPECT_TRUE(gp().authEnd);
        EXPECT_FALSE(gp().authenticated);
        EXPECT_FALSE(table().achievesLoaded);
        EXPECT_EQ(table().Find(GPGSIds::achievement_ace), nullptr);
    }
}

}  // namespace
}  // namespace ho::test
