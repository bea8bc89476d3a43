/*
 * Drives the achievements and leaderboards windows, and the toast that announces unlocks, through
 * the buttons, keys and events that a player would cause. The fixture puts a recording service in
 * place before the scene comes up and then opens the pause menu, so its tests begin paused; those
 * about the toast close the menu first. Answers from the service arrive some ticks after a call,
 * so results are read after Ticks(2), and a check before that shows that nothing appears early.
 * The toast queues its notes and runs on real time, but its clock stops while something else takes
 * its place.
 */
#include <memory>
#include <string>
#include <vector>

#include "../../RecordingGamesService.h"
#include "../../ServiceFolder.h"
#include "HudFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/services/GPGSIds.h"
#include "game/services/GamesCatalog.h"
#include "game/services/GamesService.h"
#include "game/ui/AchievementToast.h"
#include "game/ui/GamesScreenTexts.h"
#include "game/ui/WindowAchievements.h"
#include "game/ui/WindowLeaderboards.h"
#include "game/ui/WindowLoading.h"
#include "game/ui/WindowMenu.h"

namespace ho::test {
namespace {

using Ids = GPGSIds;

// The games service's screens over the pause menu of a play scene, with a service of the
// test's own; `offline` before SetUp leaves the player signed out.
struct GamesScreensTest : HudFixture {
    // Named after the running test, so that tests do not share a service file.
    ServiceFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::shared_ptr<RecordingGamesService> service;
    bool offline = false;

    // The service is made here and not in a constructor because the derived fixture sets `offline`
    // in its own constructor, which runs after this struct's.
    void SetUp() override {
        service = std::make_shared<RecordingGamesService>(
            LocalGamesServiceDefinition{.file = folder.file(), .offline = offline});
        // Installed before the scene is set up, so the scene starts with the test's service
        // already in place.
        GamesService::Install(service);
        HudFixture::SetUp();
        Ticks(4);  // signed in, the table loaded
        hud().MenuButton();
    }
    // The installed service is global and would otherwise stay in place after the test that owns
    // it.
    void TearDown() override { GamesService::Uninstall(); }

    WindowMenu& menu() { return *wm().windowMenu; }
    WindowAchievements& achievements() { return *wm().windowAchievements; }
    WindowLeaderboards& leaderboards() { return *wm().windowLeaderboards; }
    AchievementToast& toast() { return *wm().achievementToast; }
    // Reads the window's own active flag, whatever the state of its parents.
    bool Open(const Component& window) { return window.gameObject().activeSelf(); }
    // The tick lets the windows see the injected key, so a caller can check the outcome straight
    // away.
    void Press(Key key) {
        Input::system()->InjectKeyPress(key);
        Ticks(1);
    }
    // The names on the achievements window's page, in order.
    std::vector<std::string> PageNames() {
        // Tiles are reused from page to page, and a short page leaves the rest inactive; those are
        // skipped because their text does not belong to the page.
        std::vector<std::string> names;
        for (const WindowAchievements::Tile& tile : achievements().tiles)
            if (tile.root->activeSelf())
                names.push_back(tile.name->text);
        return names;
    }
};

// The flag is set at construction, in time for SetUp to build a service that is offline.
struct SignedOutScreensTest : GamesScreensTest {
    SignedOutScreensTest() { offline = true; }
};

TEST_F(GamesScreensTest, TheAchievementsScreenListsEveryAchievementOverTheMenuAndGivesItBack) {
    menu().AchievementsButton();
    ASSERT_TRUE(Open(achievements()));
    EXPECT_FALSE(Open(menu())) << "the menu rests under the screen";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the game stays paused";
    EXPECT_EQ(achievements().summaryText->text, "0 of 34 unlocked");

    std::vector<std::string> listed;
    // The key is pressed after the last page too, so the loop goes round once: pages 1, 2, 3 and
    // back to 1. The 34 achievements fill 12 + 12 + 10 tiles.
    for (int page = 0; page < achievements().PageCount(); ++page) {
        EXPECT_EQ(achievements().pageText->text, std::to_string(page + 1) + " / 3");
        for (const std::string& name : PageNames())
            listed.push_back(name);
        Press(Key::RIGHT);
    }
    std::vector<std::string> catalogue;
    for (const AchievementDefinition& def : GamesCatalog::Achievements())
        catalogue.push_back(def.name[0]);
    EXPECT_EQ(listed, catalogue) << "twelve to a page, in the service's order";
    EXPECT_EQ(achievements().page, 0) << "past the last page comes the first";
    // Wraps the other way, from the first page to the last, where 34 - 24 = 10 tiles are in use.
    Press(Key::LEFT);
    EXPECT_EQ(achievements().page, 2);
    EXPECT_EQ(PageNames().size(), 10u);

    // The language is changed behind the open window's back, so Refresh is called to write the
    // texts again. The page stays the last one, so the final name is that of the last achievement.
    wm().windowSettings->curLanguage = LanguageScript::RUSSIAN;
    achievements().Refresh();
    EXPECT_EQ(PageNames().back(), "Хозяин леса");
    EXPECT_EQ(achievements().tiles[0].state->text, "Не получено");

    // One key press must close a single layer; if the menu handled the same press, it would close
    // too and the game would resume.
    Press(Key::ESCAPE);
    EXPECT_FALSE(Open(achievements()));
    EXPECT_TRUE(Open(menu())) << "Esc closes the screen, not the menu under it as well";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

// The state holds the definition, the steps done, whether it is unlocked and when. With 3 of its 5
// steps the squaddie reads "3 / 5", but once unlocked the date replaces the steps, and without a
// time only the word remains.
TEST(WindowAchievementsTest, EachStateReadsAsLockedStepsOrUnlockedWithItsDate) {
    const AchievementDefinition& ace = *GamesCatalog::FindAchievement(Ids::achievement_ace);
    const AchievementDefinition& squaddie = *GamesCatalog::FindAchievement(Ids::achievement_squaddie);
    struct Case {
        AchievementState state;
        const char* text;
    };
    // Noon UTC is the same date in nearly every time zone.
    for (const Case& c : {Case{{&ace, 0, false, ""}, "Locked"}, Case{{&squaddie, 3, false, ""}, "3 / 5"},
                          Case{{&ace, 0, true, "2025-03-14T12:00:00Z"}, "Unlocked 2025-03-14"},
                          Case{{&squaddie, 5, true, "2025-03-14T12:00:00Z"}, "Unlocked 2025-03-14"},
                          Case{{&ace, 0, true, ""}, "Unlocked"}})
        EXPECT_EQ(WindowAchievements::StateText(c.state), c.text);
    // A text that is not wholly a time comes back unchanged, even when it begins with a valid one.
    EXPECT_EQ(GamesScreenTexts::Date("not a time"), "not a time");
    EXPECT_EQ(GamesScreenTexts::Date("2025-03-14T12:00:00Z and more"), "2025-03-14T12:00:00Z and more");
}

TEST_F(GamesScreensTest, TheLeaderboardsButtonReportsBothScoresAndTheScreenFollowsTheExperience) {
    // Two different values, so that a score landing in the wrong column is noticed.
    player().totalCornForGame = 515;
    player().totalExp = 2210;
    menu().LeaderbordButton();
    // Both reports have gone out by the time the button's call returns, the points before the
    // experience; only the window waits.
    EXPECT_EQ(service->reports, (std::vector<std::string>{Ids::leaderboard_leaderboard_points,
                                                          Ids::leaderboard_leaderboard_xp}));
    EXPECT_FALSE(Open(leaderboards())) << "not before the service has answered";
    Ticks(2);
    ASSERT_TRUE(Open(leaderboards()));
    EXPECT_FALSE(Open(menu()));
    ASSERT_EQ(leaderboards().columns.size(), 2u);
    // These refer to the window's own columns and are read again after it has been closed and
    // reopened.
    const WindowLeaderboards::Column& points = leaderboards().columns[0];
    const WindowLeaderboards::Column& xp = leaderboards().columns[1];
    EXPECT_EQ(points.name->text, "Acorn points");
    EXPECT_EQ(points.rows[0].score->text, "515");
    EXPECT_EQ(xp.rows[0].score->text, "2210");
    // A single score has been reported to this board, so the second row is hidden, and so is the
    // text for an empty board.
    EXPECT_FALSE(points.rows[1].root->activeSelf());
    EXPECT_FALSE(points.empty->gameObject().activeSelf());

    leaderboards().BackClose();
    player().totalExp = 3000;  // the points stay: one entry each
    // Both scores are reported again. The unchanged 515 adds no second row, while 3000 is a new
    // experience entry and pushes 2210 down to the second row.
    menu().LeaderbordButton();
    Ticks(2);
    EXPECT_EQ(xp.rows[0].score->text, "3000") << "best first";
    EXPECT_EQ(xp.rows[1].score->text, "2210");
    EXPECT_FALSE(points.rows[1].root->activeSelf());
}

TEST_F(SignedOutScreensTest, WithoutSignInBothButtonsOnlyStartTheSignIn) {
    // The scene's start may already have counted a sign-in, so only the two added by the buttons
    // are compared.
    const int before = service->signIns;
    menu().LeaderbordButton();
    menu().AchievementsButton();
    Ticks(2);
    EXPECT_EQ(service->signIns, before + 2);
    EXPECT_TRUE(service->reports.empty()) << "nothing reported";
    // The service was never asked for a screen, so the windows are closed because no request was
    // made and not because an answer is late.
    EXPECT_EQ(service->achievementScreens + service->leaderboardScreens, 0);
    EXPECT_FALSE(Open(leaderboards()));
    EXPECT_FALSE(Open(achievements()));
    EXPECT_TRUE(Open(menu()));
}

TEST_F(GamesScreensTest, AnUnlockIsNotedOverTheGameAndNotesComeOneAfterAnother) {
    menu().BackClose();  // back in play
    Achievements& rules = *player().achieveScript;
    // Two different unlocks are raised within one frame, which makes the second note queue behind
    // the first.
    rules.EventAction(AchievementsEvent::WINTER_PASSED);
    rules.EventAction(AchievementsEvent::WINTER_PASSED);  // already unlocked: no second note
    // Nine events would leave the achievement short of its last step and the queue with one note.
    for (int i = 0; i < 10; ++i)
        rules.EventAction(AchievementsEvent::FOOD_EATED);  // the tenth completes the gatherer
    EXPECT_FALSE(toast().isShowing()) << "the note comes with the service's answer";
    Ticks(2);
    ASSERT_TRUE(toast().isShowing());
    EXPECT_EQ(toast().nameText->text, "Siberian Squirrel");
    EXPECT_EQ(toast().captionText->text, "Achievement unlocked");

    hud().MenuButton();  // paused: the note runs on real time
    // A note's whole life: fading in, holding and fading out. After one such span the second note
    // must be up, and after another the queue is empty.
    const float up = 2.0f * toast().fadeSeconds + toast().holdSeconds;
    Seconds(up);
    ASSERT_TRUE(toast().isShowing());
    EXPECT_EQ(toast().nameText->text, "Gatherer");
    Seconds(up);
    EXPECT_FALSE(toast().isShowing()) << "nothing else waits";
}

// A kill or a level reached brings the level-up banner and often an unlock at once: they
// share a place, and the note waits hidden while the banner shows, its time standing still.
TEST_F(GamesScreensTest, AnUnlockNoteGivesWayToTheLevelUpBannerAndGoesOnAfterIt) {
    // Play has to be running, since the menu opened by the fixture pauses the game.
    menu().BackClose();
    player().achieveScript->EventAction(AchievementsEvent::WINTER_PASSED);
    Ticks(2);
    ASSERT_TRUE(toast().isShowing());
    ASSERT_TRUE(toast().panel->activeSelf());
    // Lets the note get partly through its time, so that a clock that restarts can be told from
    // one that stands still.
    Seconds(1.0);
    const float before = toast().shownFor;
    // Enough experience for a new level, which raises the banner at once; the toast gives way on
    // the next tick.
    player().ExpGain(100);
    ASSERT_TRUE(hud().levelUpPanel->activeSelf());
    Ticks(1);
    EXPECT_FALSE(toast().panel->activeSelf()) << "hidden behind the banner's place";
    EXPECT_TRUE(toast().isShowing());
    // Stops shortly before the banner's clip ends; the 0.6 seconds that follow carry the game past
    // its end.
    Seconds(hud().levelUpAnim->clipLength() - 0.5);
    EXPECT_FLOAT_EQ(toast().shownFor, before) << "its time stood still";
    Seconds(0.6);
    ASSERT_FALSE(hud().levelUpPanel->activeSelf());
    EXPECT_TRUE(toast().panel->activeSelf()) << "back once the banner is gone";
    // What remains of the note's life after the interruption. It must be more than 2 seconds, so
    // the time behind the banner was not counted.
    const float left = 2.0f * toast().fadeSeconds + toast().holdSeconds - toast().shownFor;
    EXPECT_GT(left, 2.0f);
    // The small margin carries the clock past the end in spite of rounding to whole ticks.
    Seconds(left + 0.05);
    EXPECT_FALSE(toast().isShowing());
    EXPECT_FALSE(toast().panel->activeSelf());
}

// The winter passed is unlocked as the summer loads, behind the loading screen, whose advice
// sits where the note shows: the note waits hidden, its time standing still, until the
// player goes on into the game.
TEST_F(GamesScreensTest, AnUnlockNoteWaitsBehindTheLoadingScreenUntilThePlayerGoesOn) {
    menu().BackClose();
    WindowLoading& loading = *wm().windowLoading;
    // Opened before the unlock, so the note arrives while the screen already covers its place.
    loading.Open(nullptr);
    ASSERT_TRUE(loading.loadingScreen->activeInHierarchy());
    player().achieveScript->EventAction(AchievementsEvent::WINTER_PASSED);
    Ticks(2);
    ASSERT_TRUE(toast().isShowing());
    EXPECT_FALSE(toast().panel->activeSelf()) << "not over the advice";
    // One second longer than a note's whole life: if its clock ran while hidden, the note would be
    // gone by now.
    Seconds(2.0f * toast().fadeSeconds + toast().holdSeconds + 1.0f);
    EXPECT_TRUE(toast().isShowing()) << "its time stood still while the player read";
    // The note has not been visible yet, so its clock is still at the start, unlike the one the
    // banner interrupts midway.
    EXPECT_FLOAT_EQ(toast().shownFor, 0.0f);
    // Closing the screen stands for the player going on; the toast notices on the following tick.
    loading.BackClose();
    Ticks(1);
    EXPECT_TRUE(toast().panel->activeSelf()) << "shown once the game goes on";
    EXPECT_EQ(toast().nameText->text, "Siberian Squirrel");
}

}  // namespace
}  // namespace ho::test
