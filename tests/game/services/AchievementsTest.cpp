/*
 * Sends gameplay events to the achievement rules and checks what a recording, file-backed games
 * service then holds. A Session sets up one signed-in game: it installs the service, loads the
 * scenes in order and leaves the player in the summer scene. Tests set the player's or item
 * manager's counters, send an event, and read the result from the service's store or from the
 * rules' own table. Those two can differ, because the table is loaded once at sign-in, and several
 * tests turn on that difference.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../GameWorld.h"
#include "../RecordingGamesService.h"
#include "../ServiceFolder.h"
#include "game/animals/AIid.h"
#include "game/services/GPGSIds.h"
#include "game/services/GamesCatalog.h"
#include "game/services/GamesService.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowMenu.h"
#include "game/world/House.h"

namespace ho::test {
namespace {

using Ids = GPGSIds;
using Event = AchievementsEvent;

// Held as plain ints because ENEMY_DEFEAT is sent with the animal's number as its value.
constexpr int MOUSE = static_cast<int>(AIid::MOUSE), WOLF = static_cast<int>(AIid::WOLF);

// The summer scene with ten hollows, the player signed in to a games service of its own
// and the achievement table loaded; with `hud`, the start scene's canvas, whose HUD is open
// in play.
struct Session {
    struct Options {
        bool offline = false;
        bool hud = false;
        std::string file{};  // the service's file as the session starts; empty: none
        bool waitForTable = true;
    };

    // Members are destroyed in reverse order, so the world goes first and the folder last, after
    // the world and this session's hold on the service.
    ServiceFolder folder;
    std::shared_ptr<RecordingGamesService> service;
    GameWorld g;

    // The order matters: the file is written before the service is made on it, the service is
    // installed before the first scene loads, and both scene builders are set before the loads
    // that use them.
    Session(const std::string& name, const Options& o) : folder(name) {
        if (!o.file.empty())
            folder.Write(o.file);
        service = std::make_shared<RecordingGamesService>(
            LocalGamesServiceDefinition{.file = folder.file(), .offline = o.offline});
        GamesService::Install(service);
        if (o.hud)
            g.world.RegisterSceneBuilder("Preload", [](Scene&) { BuildManagersWithHud(); });
        g.buildMain = [] {
            GameObject* root = GameObject::Create("Houses");
            for (int i = 0; i < 10; ++i)
                GameObject::Create("House", root)->AddComponent<House>()->houseId = i;
        };
        g.Load("Preload");
        g.Load("Menu");
        // A moment in the menu lets the achievement table arrive before play begins. Skipping it
        // gives a player who is signed in but has no table yet.
        if (o.waitForTable)
            g.Run(0.1);
        g.Load("Main");
    }
    // The service is installed through a static call and would outlive the session, so it is taken
    // out here, before the world and the folder are destroyed.
    ~Session() { GamesService::Uninstall(); }

    Achievements& rules() { return *g.player().achieveScript; }
    PlayerManager& player() { return g.player(); }
    void Send(Event e, const AchievementValue& value = {}) { rules().EventAction(e, value); }

    // The achievement as the service keeps it.
    AchievementState Stored(const std::string& id) const {
        // Reads the service's store, not the rules' table, so a test sees what was really
        // reported.
        for (const AchievementState& a : service->local().store().AchievementStates())
            if (a.definition->id == id)
                return a;
        // ADD_FAILURE marks the test as failed but does not stop it, so an empty state is returned
        // for the caller to go on with.
        ADD_FAILURE() << "no achievement " << id;
        return {};
    }
    bool Unlocked(const std::string& id) const { return Stored(id).completed; }
    int Steps(const std::string& id) const { return Stored(id).steps; }
    // Every achievement the service holds unlocked.
    std::set<std::string> AllUnlocked() const {
        std::set<std::string> out;
        for (const AchievementState& a : service->local().store().AchievementStates())
            if (a.completed)
                out.insert(a.definition->id);
        return out;
    }
};

std::string TestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// A service file with every achievement of the catalogue complete but those in `open`
// (an incremental one left one step short).
std::string FileWithAllBut(const std::set<std::string>& open) {
    std::string entries;
    for (const AchievementDefinition& def : GamesCatalog::Achievements()) {
        const bool done = !open.contains(def.id);
        if (!entries.empty())
            entries += ",";
        // An incremental entry carries a step count and no completed flag. The gatherer, which
        // takes ten meals, is written with 10 steps when done and 9 when open. The doubled braces
        // are fmt's way of writing a literal brace.
        if (def.incremental())
            entries += fmt::format(R"({{"id": "{}", "currentSteps": {}}})", def.id,
                                   done ? def.totalSteps : def.totalSteps - 1);
        else
            entries += fmt::format(R"({{"id": "{}", "percentCompleted": {}, "completed": {}}})", def.id,
                                   done ? 100 : 0, done);
    }
    return "{\"achievements\": [" + entries + "]}";
}

// ---- gliding ----------------------------------------------------------------------------

TEST(AchievementsTest, AGlideOfAtLeastFiveUnlocksTheAce) {
    struct Case {
        const char* name;
        std::optional<Vector3> start;
        Vector3 end;
        bool unlocked;
    };
    // The distances are 5 for (3, 4), about 4.92 for (3, 3.9) and 6 for the fall, so height counts
    // like any other direction. The last case ends about 51 from the origin, so a missing start
    // taken as zero would wrongly unlock the ace.
    for (const Case& c : {Case{"exactly five", Vector3{0, 10, 0}, {3, 10, 4}, true},
                          Case{"a little short", Vector3{0, 10, 0}, {3, 10, 3.9f}, false},
                          Case{"falling counts", Vector3{0, 10, 0}, {0, 4, 0}, true},
                          Case{"an end without a start", std::nullopt, {30, 10, 40}, false}}) {
        Session s(std::string("glide-") + c.name, {});
        if (c.start)
            s.Send(Event::FLY_START, *c.start);
        s.Send(Event::FLY_END, c.end);
        EXPECT_EQ(s.Unlocked(Ids::achievement_ace), c.unlocked) << c.name;
        EXPECT_EQ(s.rules().Find(Ids::achievement_ace)->completed, c.unlocked)
            << "the table follows: " << c.name;
        EXPECT_FALSE(s.rules().flyDistStarted) << c.name;
    }
}

// The timer's steps begin 0.2 s apart, the first at once. After 17.9 s the latest one began at
// 17.8 s, which makes 90; after 18.1 s the one at 18.0 s has begun too, which makes 91.
TEST(AchievementsTest, TheGliderWantsTheGlideGoingWhenThe91stStepOfTheTimerBegins) {
    struct Case {
        double glide;  // seconds from start to end
        float timed;   // secondsFly once the timer has ended
        bool unlocked;
    };
    // Each step adds 0.2 as it begins: 90 of them come to 17.999996 in single precision.
    for (const Case& c : {Case{17.9, 17.999996f, false}, Case{18.1, 18.199997f, true}}) {
        Session s(TestName() + std::to_string(c.glide), {.hud = true});
        s.Send(Event::FLY_START, Vector3{0, 10, 0});
        EXPECT_TRUE(s.rules().flyTimeStarted);
        EXPECT_FLOAT_EQ(s.rules().secondsFly, 0.2f) << "the first step at once";
        s.g.Run(c.glide);
        s.Send(Event::FLY_END, Vector3{0, 10, 1});
        // Longer than two steps, so the timer has time to notice the end of the glide. The totals
        // checked next also show that no step is added once the glide is over.
        s.g.Run(0.5);
        EXPECT_FLOAT_EQ(s.rules().secondsFly, c.timed) << c.glide;
        EXPECT_EQ(s.Unlocked(Ids::achievement_glider), c.unlocked) << c.glide;
    }
}

// Both halves keep the squirrel in the air for 20 s, more than the glider needs, so it stays
// locked only because the timing was broken off or begun again.
TEST(AchievementsTest, AGlideIsTimedOnlyWhileTheHudIsOpenAndANewStartTimesAfresh) {
    Session s(TestName(), {.hud = true});
    s.Send(Event::FLY_START, Vector3{0, 10, 0});
    s.g.Run(10.0);
    WindowGame* hud = WindowManager::Hud();
    ASSERT_TRUE(hud && hud->IsOpen());
    hud->MenuButton();  // the pause menu over the glide
    s.g.Run(0.1);
    EXPECT_FALSE(s.rules().flyTimeStarted) << "opening the menu ends the timing";
    WindowManager::Menu()->BackClose();
    s.g.Run(10.0);
    s.Send(Event::FLY_END, Vector3{0, 10, 1});
    s.g.Run(0.5);
    EXPECT_FALSE(s.Unlocked(Ids::achievement_glider)) << "20 s in the air, but the menu came between";

    // A second start stops the first timer and counts from nothing.
    s.Send(Event::FLY_START, Vector3{0, 10, 0});
    s.g.Run(10.0);
    s.Send(Event::FLY_START, Vector3{0, 10, 0});
    s.g.Run(10.0);
    s.Send(Event::FLY_END, Vector3{0, 10, 1});
    s.g.Run(0.5);
    EXPECT_FALSE(s.Unlocked(Ids::achievement_glider));
    // Ten seconds of steps come to about 10.2. Had the first timer gone on, or its sum been kept,
    // the total would be near 20.
    EXPECT_LT(s.rules().secondsFly, 11.0f);
}

// FLY_START begins two separate measurements, time and distance, and the missing HUD holds back
// just the first.
TEST(AchievementsTest, WithoutTheHudAGlideIsNotTimed) {
    Session s(TestName(), {});  // no canvas at all
    s.Send(Event::FLY_START, Vector3{0, 10, 0});
    EXPECT_FALSE(s.rules().flyTimeStarted);
    EXPECT_TRUE(s.rules().flyDistStarted) << "the distance is still held";
}

// ---- kills, food, levels, digs ----------------------------------------------------------

TEST(AchievementsTest, AWolfGivesTheCyborgAndItsSkinAndEveryKillAStepOfEachKillAchievement) {
    // The mouse is the counter-case: it adds the same steps to the three kill achievements but
    // gives neither the cyborg nor the skin.
    for (int aiId : {WOLF, MOUSE}) {
        Session s(TestName() + std::to_string(aiId), {});
        // Set to false first, so that a true value afterwards can come only from the event.
        s.player().skinsState["skin_terminator"] = false;
        s.Send(Event::ENEMY_DEFEAT, aiId);
        const bool wolf = aiId == WOLF;
        EXPECT_EQ(s.Unlocked(Ids::achievement_cyborg), wolf) << aiId;
        EXPECT_EQ(s.player().skinsState["skin_terminator"], wolf) << aiId;
        for (const char* id : {Ids::achievement_squaddie, Ids::achievement_soldier, Ids::achievement_veteran})
            EXPECT_EQ(s.Steps(id), 1) << id << " after " << aiId;
    }
}

TEST(AchievementsTest, EatingAddsAStepToEachEatingAchievementAndTheTenthUnlocksTheGatherer) {
    Session s(TestName(), {});
    for (int i = 1; i <= 10; ++i) {
        // Checked before the meal is sent, so the last pass shows that nine meals are not enough.
        EXPECT_FALSE(s.Unlocked(Ids::achievement_gatherer)) << i;
        s.Send(Event::FOOD_EATED);
    }
    EXPECT_TRUE(s.Unlocked(Ids::achievement_gatherer));
    EXPECT_EQ(s.Steps(Ids::achievement_gourmet), 10);
    EXPECT_EQ(s.Steps(Ids::achievement_guttler), 10);
}

TEST(AchievementsTest, LevelThresholdsAreReachedOnceTheirLevelIs) {
    struct Case {
        int experience;  // gained at once from level 1
        int level;
        std::set<std::string> unlocked;
    };
    // From level 1, level L needs 100(L-1) + 7.5(L-1)(L-2).
    for (const Case& c : {Case{489, 4, {}}, Case{490, 5, {Ids::achievement_newbie}},
                          Case{4465, 20, {Ids::achievement_newbie, Ids::achievement_experienced}}}) {
        Session s(TestName() + std::to_string(c.experience), {});
        // The test sends no event itself: gaining the experience has to lead to the level check.
        s.player().ExpGain(c.experience);
        ASSERT_EQ(s.player().level, c.level);
        EXPECT_EQ(s.AllUnlocked(), c.unlocked) << c.experience;
    }
}

TEST(AchievementsTest, TheTwentiethDigUnlocksTheSnowthrower) {
    Session s(TestName(), {});
    for (int dig = 1; dig <= 20; ++dig) {
        EXPECT_FALSE(s.Unlocked(Ids::achievement_snowthrower)) << dig;
        // DIGGED is sent without a value, so the count is raised first, as the rules can learn of
        // this dig only from the item manager.
        Managers::itemManager->curDigged += 1;
        s.Send(Event::DIGGED);
    }
    EXPECT_TRUE(s.Unlocked(Ids::achievement_snowthrower));
}

// ---- hollows, regions, collectibles ------------------------------------------------------

TEST(AchievementsTest, HollowsAreWalkedInListOrderUpToTheFirstNotVisited) {
    struct Case {
        const char* name;
        std::set<int> visited;
        bool home, homes;
    };
    // With only index 3 visited, the walk stops at index 0 and counts nothing. That is why one
    // visited hollow further down the list does not help.
    for (const Case& c :
         {Case{"the first three", {0, 1, 2}, true, false}, Case{"only the fourth", {3}, false, false},
          Case{"all ten", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true, true}}) {
        Session s(std::string("hollows-") + c.name, {});
        // ASSERT ends the test here if the list is short, before the loop below indexes into it.
        ASSERT_EQ(s.player().houses.size(), 10u);
        for (int i : c.visited)
            s.player().houses[static_cast<size_t>(i)]->playerVisited = true;
        s.Send(Event::HOUSE_VISITED);
        EXPECT_EQ(s.Unlocked(Ids::achievement_home_sweet_home), c.home) << c.name;
        EXPECT_EQ(s.Unlocked(Ids::achievement_homes_sweet_homes), c.homes) << c.name;
    }
}

TEST(AchievementsTest, EveryRegionUnlocksItselfAndTheTwelfthTheExplorer) {
    Session s(TestName(), {});
    s.Send(Event::REGION_EXPLORED, std::string());
    EXPECT_TRUE(s.AllUnlocked().empty()) << "a region without an identifier unlocks nothing";
    // A region's identifier is also the identifier of its own achievement, so the same string is
    // sent and then looked up. The explorer is checked before each send, which shows that all
    // regions but the last do not suffice.
    for (const char* region : Ids::explorerRegions) {
        EXPECT_FALSE(s.Unlocked(Ids::achievement_explorer)) << region;
        s.Send(Event::REGION_EXPLORED, std::string(region));
        EXPECT_TRUE(s.Unlocked(region));
    }
    EXPECT_TRUE(s.Unlocked(Ids::achievement_explorer));
}

TEST(AchievementsTest, AllGoldenOrAllIceAcornsGiveTheirAchievementAndSkin) {
    Session s(TestName(), {});
    PlayerManager& pm = s.player();
    // The two skins start differently: the gold one is present but locked, the ice one is absent.
    // For the ice skin the checks use contains and at, since operator[] would add the missing key
    // itself and hide whether the rules had done so.
    pm.skinsState["skin_gold"] = false;
    pm.skinsState.erase("skin_ice");
    // One short of each goal, which is 30 golden and 20 ice acorns.
    pm.curGoldCorns = 29;
    Managers::itemManager->curIceCorns = 19;
    s.Send(Event::GOLD_CORN);
    s.Send(Event::ICE_CORN);
    EXPECT_TRUE(s.AllUnlocked().empty());
    EXPECT_FALSE(pm.skinsState["skin_gold"]);
    EXPECT_FALSE(pm.skinsState.contains("skin_ice"));

    pm.curGoldCorns = 30;
    Managers::itemManager->curIceCorns = 20;
    s.Send(Event::GOLD_CORN);
    s.Send(Event::ICE_CORN);
    EXPECT_EQ(s.AllUnlocked(),
              (std::set<std::string>{Ids::achievement_gold_rush, Ids::achievement_ice_rush}));
    EXPECT_TRUE(pm.skinsState["skin_gold"]);
    EXPECT_TRUE(pm.skinsState.at("skin_ice")) << "added when missing";
}

TEST(AchievementsTest, FamilyChildAndWinterUnlockTheirsAtOnce) {
    Session s(TestName(), {});
    s.Send(Event::FAMILY_CREATED);
    s.Send(Event::CHILD_GROW);
    s.Send(Event::WINTER_PASSED);
    EXPECT_EQ(s.AllUnlocked(), (std::set<std::string>{Ids::achievement_family, Ids::achievement_grow_baby,
                                                      Ids::achievement_siberian_squirrel}));
}

// ---- the last achievement, the table and sign-in ------------------------------------------

TEST(AchievementsTest, TheOwnerOfTheForestCountsTheTableLoadedAtSignIn) {
    {
        // All the others are already complete in the table when the session starts, so whichever
        // event comes next is enough to set off the count.
        Session s(TestName() + "-all", {.file = FileWithAllBut({Ids::achievement_owner_of_the_forest})});
        s.Send(Event::FOOD_EATED);  // any event
        EXPECT_TRUE(s.Unlocked(Ids::achievement_owner_of_the_forest));
    }
    {
        // The gatherer completes on the service with this meal, but the table still shows
        // it one short.
        Session s(
            TestName() + "-short",
            {.file = FileWithAllBut({Ids::achievement_owner_of_the_forest, Ids::achievement_gatherer})});
        s.Send(Event::FOOD_EATED);
        EXPECT_TRUE(s.Unlocked(Ids::achievement_gatherer));
        // A step reported to the service does not mark the table, unlike the direct unlock in the
        // glide test, where the table follows at once. The count therefore still finds the
        // gatherer open.
        EXPECT_FALSE(s.Unlocked(Ids::achievement_owner_of_the_forest));
    }
}

TEST(AchievementsTest, BeforeTheTableLoadsNothingUnlocksButStepsReachTheService) {
    // Without the wait in the menu, the events below reach the rules while the player is signed in
    // but the table is still on its way.
    Session s(TestName(), {.waitForTable = false});
    ASSERT_TRUE(s.g.player().gpScript->authenticated);
    ASSERT_FALSE(s.rules().achievesLoaded);
    // The two events fare differently: the unlock is dropped for good, while the meal's step goes
    // through to the service and is found there once the table has loaded.
    s.Send(Event::WINTER_PASSED);
    s.Send(Event::FOOD_EATED);
    s.g.Run(0.1);
    ASSERT_TRUE(s.rules().achievesLoaded);
    EXPECT_FALSE(s.Unlocked(Ids::achievement_siberian_squirrel)) << "not remembered either";
    EXPECT_EQ(s.Steps(Ids::achievement_gatherer), 1);
}

TEST(AchievementsTest, OfflineNothingUnlocksNoSkinIsGivenAndNothingIsReported) {
    Session s(TestName(), {.offline = true});
    PlayerManager& pm = s.player();
    for (const char* skin : {"skin_gold", "skin_terminator", "skin_ice"})
        pm.skinsState[skin] = false;
    // The counters stand at their goals and the glide below covers 10, so these events would bring
    // unlocks and skins if the player were signed in.
    pm.curGoldCorns = 30;
    Managers::itemManager->curIceCorns = 20;
    Managers::itemManager->curDigged = 20;
    for (Event e :
         {Event::GOLD_CORN, Event::ICE_CORN, Event::DIGGED, Event::FAMILY_CREATED, Event::FOOD_EATED,
          Event::WINTER_PASSED, Event::CHILD_GROW, Event::LEVEL_UP, Event::HOUSE_VISITED})
        s.Send(e);
    s.Send(Event::ENEMY_DEFEAT, WOLF);
    s.Send(Event::REGION_EXPLORED, std::string(Ids::achievement_explorer_swamp));
    s.Send(Event::FLY_START, Vector3{0, 10, 0});
    s.Send(Event::FLY_END, Vector3{0, 10, 10});
    for (const char* skin : {"skin_gold", "skin_terminator", "skin_ice"})
        EXPECT_FALSE(pm.skinsState[skin]) << skin;
    // Both ends are checked: no report was made to the service, and its file was never created.
    EXPECT_TRUE(s.service->reports.empty());
    EXPECT_FALSE(std::filesystem::exists(s.folder.file()));
}

TEST(AchievementsTest, TheStateLivesInTheServicesFileAndReturnsWithTheNextSignIn) {
    std::string file;
    {
        // The inner scope ends this session, and with it the installed service, before the next
        // one installs its own. The second session has a different folder, so the copied file text
        // is all that passes between them.
        Session s(TestName(), {});
        s.Send(Event::WINTER_PASSED);
        s.Send(Event::ENEMY_DEFEAT, MOUSE);
        file = ServiceFolder::Read(s.folder.file());
    }
    Session next(TestName() + "-next", {.file = file});
    EXPECT_TRUE(next.rules().Find(Ids::achievement_siberian_squirrel)->completed);
    EXPECT_EQ(next.Steps(Ids::achievement_squaddie), 1);
}

}  // namespace
}  // namespace ho::test
