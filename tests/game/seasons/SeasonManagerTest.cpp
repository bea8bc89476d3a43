/*
 * Checks the season clock and what hangs on it: how fast it runs, when it stops, how sleeping
 * turns one season into the other, and how a saved or absent record sets it up. Tests put the
 * season manager's fields straight into the state they need, let simulated time pass, and read the
 * same fields back. The managers, the HUD windows and the stored preferences are shared with the
 * running game, so the fixture clears the preferences and boots the game before a test touches
 * them. Waits are chosen around the clock's 30 s step: a wait meant to move it lasts a whole step,
 * and the sleeping tests stay well below one.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowLoading.h"
#include "game/ui/WindowMenu.h"
#include "tests/game/ui/windows/HudFixture.h"

namespace ho::test {
namespace {

using Pause = PlayerManager::ActionPauseType;
using Record = SeasonManager::SaveDataClass;

// The game booted into "Main" with the HUD open, frames of 0.01 s. The season clock was
// started at the boot, so every 30 s of game time from here holds exactly one of its steps.
struct SeasonTest : HudFixture {
    // The preferences go first, because the boot and the loading window would otherwise meet an
    // advice position left by an earlier test.
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        HudFixture::SetUp();
    }
    // Looked up on each call and usable only once SetUp has booted the game.
    SeasonManager& seasons() { return *Managers::seasonManager; }
    WindowLoading& loading() { return *wm().windowLoading; }
    // The season minutes one step of the clock adds.
    float OneTick() {
        // Returns the change rather than the new value, so a stopped clock shows as 0 wherever it
        // stands.
        const float before = seasons().curSeason_Cooldown_Mins;
        Seconds(30.0);
        return seasons().curSeason_Cooldown_Mins - before;
    }
    // Sleeps and lets the block run past its hold (about 4 s), and a load after it.
    void SleepThroughTheBlock(bool insideAHollow) {
        // Sets the state of being at home by hand instead of entering the hollow. The house is
        // assigned in both cases, so sleeping outside differs just in the inside flag and the nest
        // panel.
        player().insideHouse = insideAHollow;
        hud().houseNestPanel->SetActive(insideAHollow);
        player().house = hollow;
        hud().BlockScreen(Pause::SLEEP);
        Seconds(4.3);
    }
};

TEST_F(SeasonTest, TheClockRunsByLevelAndSeason) {
    struct Case {
        Season season;
        int level;
        float perTick;  // season minutes per 30 s step
        float speed;
    };
    // A step covers half a minute of game time, so the minutes it adds are half the speed: 2.9
    // gives 1.45. The summer rows fit level / 20 with a ceiling of 1, and the row for level 35
    // pins that ceiling. The winter rows fall from 2.9 at level 1 to 1 at level 20, so a low level
    // makes the summer long and the winter short.
    for (const Case& c : {Case{Season::SUMMER, 1, 0.025f, 0.05f}, Case{Season::SUMMER, 10, 0.25f, 0.5f},
                          Case{Season::SUMMER, 20, 0.5f, 1.0f}, Case{Season::SUMMER, 35, 0.5f, 1.0f},
                          Case{Season::WINTER, 1, 1.45f, 2.9f}, Case{Season::WINTER, 10, 1.0f, 2.0f},
                          Case{Season::WINTER, 20, 0.5f, 1.0f}}) {
        seasons().curSeason = c.season;
        // Starting from 0 in each round keeps the sum far from the season's length, where clamping
        // would cut the measured step.
        seasons().curSeason_Cooldown_Mins = 0.0f;
        player().level = c.level;
        EXPECT_NEAR(OneTick(), c.perTick, 1e-5f) << "level " << c.level << " season " << int(c.season);
        EXPECT_NEAR(seasons().curCooldownMultiplier, c.speed, 1e-5f);
    }
}

TEST_F(SeasonTest, TheClockStopsAtTheSeasonsLengthAndWhileTheHudIsClosed) {
    // At level 20 a step is worth 0.5 minutes, so 29.9 would become 30.4 without the clamp.
    player().level = 20;
    seasons().curSeason_Cooldown_Mins = 29.9f;
    OneTick();
    EXPECT_FLOAT_EQ(seasons().curSeason_Cooldown_Mins, 30.0f) << "clamped at the summer's 30 minutes";
    EXPECT_TRUE(seasons().CheckSeason());
    EXPECT_FLOAT_EQ(OneTick(), 0.0f) << "a used-up season waits for the squirrel to sleep";

    // Moved back from the limit first; at 30 the clock stands still anyway, and closing the HUD
    // would prove nothing.
    seasons().curSeason_Cooldown_Mins = 10.0f;
    hud().BackClose();
    EXPECT_FLOAT_EQ(OneTick(), 0.0f) << "no play, no season time";
}

TEST_F(SeasonTest, TheMenusSeasonBarFollowsTheClock) {
    player().level = 20;
    // One step of 0.5 brings the clock to 15 of 30 minutes, which is half the bar.
    seasons().curSeason_Cooldown_Mins = 14.5f;
    OneTick();
    EXPECT_FLOAT_EQ(wm().windowMenu->seasonProgressBar->fillAmount, 0.5f);
}

// Sleeping in a hollow when the season's time is up, and only then, loads the other
// season behind the loading window, which starts a winter with its advice at position 2.
struct SeasonSwitchCase {
    float minutes;
    bool insideAHollow;
    bool switches;
};

// GoogleTest finds this overload through the type's namespace and uses it to describe the
// parameter in its output.
void PrintTo(const SeasonSwitchCase& c, std::ostream* os) {
    *os << c.minutes << " of 30 minutes, " << (c.insideAHollow ? "in a hollow" : "outside");
}

class SeasonSwitchTest : public SeasonTest, public ::testing::WithParamInterface<SeasonSwitchCase> {};

TEST_P(SeasonSwitchTest, SleepingEndsTheSummerOnlyInAHollowWithItsTimeUsedUp) {
    const SeasonSwitchCase c = GetParam();
    seasons().curSeason_Cooldown_Mins = c.minutes;
    SleepThroughTheBlock(c.insideAHollow);
    if (!c.switches) {
        // Gives a late load another 1.5 s to show itself. With the 4.3 s of the sleep that is 5.8
        // s, less than one clock step, so the minutes must still be exactly the ones set.
        Seconds(1.5);
        EXPECT_EQ(wm().levelName, "Main");
        EXPECT_EQ(seasons().curSeason, Season::SUMMER);
        EXPECT_FLOAT_EQ(seasons().curSeason_Cooldown_Mins, c.minutes);
        EXPECT_FALSE(loading().gameObject().activeSelf());
        return;
    }
    EXPECT_EQ(wm().levelName, "Winter");
    EXPECT_TRUE(wm().levelLoaded);
    EXPECT_EQ(seasons().curSeason, Season::WINTER);
    EXPECT_EQ(seasons().nextSeason, Season::SUMMER);
    EXPECT_FLOAT_EQ(seasons().curSeason_Cooldown_Mins, 0.0f) << "the winter starts at 0";
    EXPECT_TRUE(seasons().isSeasonChanged);
    EXPECT_FALSE(player().sleeping);
    EXPECT_FALSE(player().insideHouse) << "the winter starts outside, at the squirrel's start";
    EXPECT_FALSE(hud().houseNestPanel->activeSelf());
    EXPECT_FALSE(hud().blockScreenOn);
    EXPECT_FALSE(BlockShown()) << "no fade back: the loading window takes over";
    EXPECT_FALSE(hud().blockScreenText->gameObject().parent()->activeSelf()) << "no caption over the winter";
    EXPECT_TRUE(loading().gameObject().activeSelf());
    EXPECT_TRUE(loading().resumeButtonObj->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "held until resume";
    // The window shows the entry at position 2 and stores the position that comes next, which is
    // why the preference reads 3. The queue holds indexes into the advice texts, so the text is
    // looked up through it and not by position.
    const auto winterAdvice = static_cast<int>(loading().adviceQueue.at(2));
    EXPECT_EQ(loading().curAdviceText->text, LanguageScript::adviceTexts[0][winterAdvice]);
    EXPECT_EQ(PlayerPrefs::GetInt(WindowLoading::CUR_ADVICE_KEY), 3);
}

// The first row has the hollow without the time, the last the time without the hollow; the middle
// one has both and is the one that switches.
INSTANTIATE_TEST_SUITE_P(Sleeps, SeasonSwitchTest,
                         ::testing::Values(SeasonSwitchCase{29.9f, true, false},
                                           SeasonSwitchCase{30.0f, true, true},
                                           SeasonSwitchCase{30.0f, false, false}));

TEST_F(SeasonTest, AWinterUsedUpTurnsIntoSummerWithoutRestartingTheAdvice) {
    g.Load("Winter");
    seasons().curSeason = Season::WINTER;
    seasons().nextSeason = Season::SUMMER;
    // The winter's full length, shorter than the summer's 30 minutes.
    seasons().curSeason_Cooldown_Mins = 20.0f;
    // Any position away from the start of the rotation will do: a restart at 2 would leave 3 here,
    // while going on from 7 leaves 8.
    PlayerPrefs::SetInt(WindowLoading::CUR_ADVICE_KEY, 7);
    SleepThroughTheBlock(true);
    EXPECT_EQ(wm().levelName, "Main");
    EXPECT_EQ(seasons().curSeason, Season::SUMMER);
    EXPECT_EQ(seasons().nextSeason, Season::WINTER);
    EXPECT_TRUE(seasons().isSeasonChanged);
    EXPECT_EQ(PlayerPrefs::GetInt(WindowLoading::CUR_ADVICE_KEY), 8) << "the rotation goes on where it was";
}

TEST_F(SeasonTest, TheMenusWayIntoTheGameKeepsTheSeasonEvenWhenItIsUsedUp) {
    g.Load("Menu");
    seasons().curSeason = Season::WINTER;
    seasons().nextSeason = Season::SUMMER;
    seasons().curSeason_Cooldown_Mins = 20.0f;
    // Set to true beforehand so that the check at the end proves the way in from the menu clears
    // it.
    seasons().isSeasonChanged = true;
    // Closing the menu in the menu scene asks for the scene of the current season, and the tick
    // after it lets the load take place. The winter has no time left, yet without a sleep it must
    // stay winter.
    wm().windowMenu->BackClose();
    Ticks(1);
    EXPECT_EQ(wm().levelName, "Winter");
    EXPECT_EQ(seasons().curSeason, Season::WINTER);
    EXPECT_FLOAT_EQ(seasons().curSeason_Cooldown_Mins, 20.0f);
    EXPECT_FALSE(seasons().isSeasonChanged) << "a later load of the same winter";
}

TEST_F(SeasonTest, ASavedRecordIsAppliedWithinTheSeasonsBounds) {
    struct Case {
        std::optional<Record> record;
        Season season, next;
        float minutes;
        bool applied;
    };
    const float nan = std::nanf("");
    const Season bad = static_cast<Season>(7);
    // In order: a sound record is taken as it is; no record and an unknown season both leave the
    // manager as it was; a next season equal to the current one becomes the other season, and 50
    // minutes are cut to the winter's 20; minutes that are not a number become 0. The last needs
    // its own case because comparisons with NaN are false, so a plain range check can let it
    // through.
    for (const Case& c :
         {Case{Record{Season::WINTER, Season::SUMMER, 12.5f}, Season::WINTER, Season::SUMMER, 12.5f, true},
          Case{std::nullopt, Season::SUMMER, Season::WINTER, 3.0f, false},
          Case{Record{bad, Season::SUMMER, 12.5f}, Season::SUMMER, Season::WINTER, 3.0f, false},
          Case{Record{Season::WINTER, Season::WINTER, 50.0f}, Season::WINTER, Season::SUMMER, 20.0f, true},
          Case{Record{Season::SUMMER, Season::WINTER, nan}, Season::SUMMER, Season::WINTER, 0.0f, true}}) {
        // Put back for each case, since a refused record leaves these values alone and the 3
        // minutes are how that is recognised.
        seasons().curSeason = Season::SUMMER;
        seasons().nextSeason = Season::WINTER;
        seasons().curSeason_Cooldown_Mins = 3.0f;
        seasons().haveData = false;
        // Has to exist before the load to catch its message, and a new one per case keeps an
        // earlier message from counting.
        LogCapture log;
        seasons().LoadData(c.record);
        EXPECT_EQ(seasons().curSeason, c.season);
        EXPECT_EQ(seasons().nextSeason, c.next);
        EXPECT_FLOAT_EQ(seasons().curSeason_Cooldown_Mins, c.minutes);
        EXPECT_EQ(seasons().haveData, c.applied);
        // Only the unknown season is reported; an absent record is an ordinary case and must not
        // log that message.
        EXPECT_EQ(log.Contains("none of the seasons"), c.record && c.record->curSeason == bad);
        // Saving must give back the corrected values, not the ones that were read.
        EXPECT_EQ(seasons().SaveData(), (Record{c.season, c.next, c.minutes}));
    }
}

// A player who played before the managers file existed starts the season partway.
TEST_F(SeasonTest, WithoutAManagersFileAReturningPlayerGetsAHeadStartByLevel) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder,
    // and the removal clears leftovers from a run that ended early.
    const fs::path dir = fs::temp_directory_path() / ("hollowoak-season-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string error;
    ASSERT_TRUE(DataFolder::Prepare(dir.string(), error)) << error;
    struct Case {
        int level;
        bool playedBefore;
        float minutes;  // of the summer's 30
    };
    // Up to level 10 there is no head start; then it is 9 minutes at 11, 12 at 15 and 16, and 15
    // at 20, or 30, 40 and 50 percent of the summer. Level 16 without earlier play gets 0, so
    // level alone is not enough.
    for (const Case& c : {Case{16, true, 12.0f}, Case{16, false, 0.0f}, Case{10, true, 0.0f},
                          Case{11, true, 9.0f}, Case{15, true, 12.0f}, Case{20, true, 15.0f}}) {
        // The presence of data.dat marks a player who has played before. The stream is a
        // temporary, so the file is written and closed before the manager looks for it; in the
        // other branch it is removed because the case before may have left it.
        if (c.playedBefore)
            std::ofstream(dir / "data.dat") << "x";
        else
            fs::remove(dir / "data.dat");
        seasons().curSeason_Cooldown_Mins = 0.0f;
        player().level = c.level;
        // The head start depends on the level, which is known only after the player data has
        // loaded. Three ticks with the flag down must therefore change nothing, and the first tick
        // with it up must apply the minutes.
        player().dataLoadComplete = false;
        seasons().LoadDataFail();
        Ticks(3);
        EXPECT_FLOAT_EQ(seasons().curSeason_Cooldown_Mins, 0.0f) << "waits for the player data";
        player().dataLoadComplete = true;
        Ticks(1);
        EXPECT_FLOAT_EQ(seasons().curSeason_Cooldown_Mins, c.minutes) << "level " << c.level;
    }
    fs::remove_all(dir);
}

TEST_F(SeasonTest, ThePlaySceneEnteredDirectlyIsPlayedInItsSeason) {
    seasons().MatchSeasonToScene("Winter");
    EXPECT_EQ(seasons().curSeason, Season::WINTER);
    EXPECT_EQ(seasons().nextSeason, Season::SUMMER);
    // Tried while the season is winter, so falling back to summer for a scene without a season
    // would be noticed.
    seasons().MatchSeasonToScene("Menu");
    EXPECT_EQ(seasons().curSeason, Season::WINTER) << "not a season's scene";
    seasons().MatchSeasonToScene("Main");
    EXPECT_EQ(seasons().curSeason, Season::SUMMER);
}

TEST_F(SeasonTest, TheHudsSeasonButtonAddsMinutes) {
    // The clock stands at 0 after the boot, so the minutes added are also the total.
    hud().SeasonProgressButton(7.5f);
    EXPECT_FLOAT_EQ(seasons().curSeason_Cooldown_Mins, 7.5f);
}

}  // namespace
}  // namespace ho::test
