/*
 * Follows control between the menu, the loading window and the HUD. On the title, closing the menu
 * starts the load of the play scene, which then waits at time scale 0 until the loading window is
 * closed; over a running game, closing the same menu resumes play. The tests share the time scale,
 * the preference store and the input system, so an injected press needs a tick before its effect
 * can be checked. Further tests cover the menu's labels, links and error text and the rotation of
 * the advice.
 */
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowLoading.h"
#include "game/ui/WindowMenu.h"
#include "game/world/ItemManager.h"

namespace ho::test {
namespace {

using Advice = WindowLoading::Advice;

struct WindowMenuTest : HudFixture {
    void SetUp() override {
        // Stored preferences can outlast a test, so they are cleared before the base set-up loads
        // anything that might read them.
        PlayerPrefs::DeleteAll();
        HudFixture::SetUp();
    }
    WindowMenu& menu() { return *wm().windowMenu; }
    WindowLoading& loading() { return *wm().windowLoading; }
    bool MenuOpen() { return menu().gameObject().activeSelf(); }
    bool LoadingOpen() { return loading().gameObject().activeSelf(); }
    // The title screen, as the game starts on it.
    void ToTheTitle() {
        // The HUD is closed first, so the title is reached with no play window left open.
        hud().BackClose();
        g.Load("Menu");
    }
    void Press(Key key) {
        // The injection only hands the key to the input system; the tick after it lets the windows
        // react.
        Input::system()->InjectKeyPress(key);
        Ticks(1);
    }
};

TEST_F(WindowMenuTest, TheTitlesPlayButtonEntersTheGameBehindTheLoadingWindow) {
    ToTheTitle();
    ASSERT_TRUE(MenuOpen());
    EXPECT_FALSE(menu().pauseShade->activeSelf()) << "the glade shows round the title";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    // On the title there is no game to go back to, so closing the menu means play. The loading
    // window is up at once, while the scene itself arrives with the next tick.
    menu().BackClose();
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(LoadingOpen());
    EXPECT_TRUE(loading().loadingScreen->activeSelf());
    EXPECT_TRUE(loading().progressPanelObj->activeSelf());
    EXPECT_TRUE(loading()._animation->isPlaying());
    EXPECT_FALSE(loading().resumeButtonObj->activeSelf());
    EXPECT_FALSE(wm().levelLoaded);

    Ticks(1);
    EXPECT_EQ(wm().levelName, "Main");
    // The load is finished here, yet the game stands still: the HUD is already open underneath,
    // and the resume button has taken the place of the progress panel.
    EXPECT_TRUE(wm().levelLoaded);
    EXPECT_TRUE(hud().IsOpen());
    EXPECT_TRUE(loading().resumeButtonObj->activeSelf());
    EXPECT_FALSE(loading().progressPanelObj->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "paused until resume";

    // Closing the loading window is what resume does; it sets the time scale back to 1.
    loading().BackClose();
    EXPECT_FALSE(LoadingOpen());
    EXPECT_FALSE(loading().loadingScreen->activeSelf());
    EXPECT_FALSE(loading().resumeButtonObj->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(hud().IsOpen());
}

TEST_F(WindowMenuTest, ThePauseMenuHoldsThePlaySceneAndClosingItResumesWithTheHud) {
    hud().MenuButton();
    EXPECT_TRUE(MenuOpen());
    EXPECT_FALSE(hud().IsOpen());
    EXPECT_TRUE(menu().pauseShade->activeSelf());
    // The HUD passes itself as the caller, which is how closing the menu finds its way back to it.
    EXPECT_EQ(menu().callbackWindow.get(), &hud());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    menu().BackClose();
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(hud().IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(WindowMenuTest, EscOpensAndClosesThePauseMenuAndLeavesTheTitleAlone) {
    Press(Key::ESCAPE);
    EXPECT_TRUE(MenuOpen());
    EXPECT_FALSE(hud().IsOpen());
    Press(Key::ESCAPE);
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(hud().IsOpen());

    // The same key is tried on the title, where no game is paused: it must neither close the menu
    // nor start a load.
    ToTheTitle();
    Press(Key::ESCAPE);
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(wm().levelName, "Menu");
    EXPECT_FALSE(LoadingOpen());
    Press(Key::RETURN);
    EXPECT_TRUE(LoadingOpen()) << "Enter plays";
}

TEST_F(WindowMenuTest, TheLabelsShowTheSquirrelsStateWithGoldenAcornsClampedToTheTotal) {
    player().level = 7;
    // One more than the total of 30, so the clamp has to act on the label and on the stored
    // number. The values are set before Open because opening fills the labels.
    player().curGoldCorns = 31;
    hollow->curFood = 45;
    Managers::itemManager->curIceCorns = 3;
    menu().Open(nullptr);
    EXPECT_EQ(menu().levelText->text, "7");
    EXPECT_EQ(menu().cornAmountText->text, " x 45");
    EXPECT_EQ(menu().goldCornAmountText->text, " 30/30");
    EXPECT_EQ(player().curGoldCorns, 30) << "stored clamped too";
    EXPECT_EQ(menu().iceCornAmountText->text, " 3/20");
}

TEST_F(WindowMenuTest, TheSeasonBarShowsTheSpentPartBetweenTheTwoSeasons) {
    SeasonManager& seasons = *Managers::seasonManager;
    seasons.curSeason = Season::WINTER;
    seasons.nextSeason = Season::SUMMER;
    seasons.curSeason_Cooldown_Mins = 5.0f;
    // With false only the fill is refreshed, so the current season's icon is still the summer one
    // at index 0 although the season is already winter.
    menu().SeasonProgressUpdate(false);
    EXPECT_FLOAT_EQ(menu().seasonProgressBar->fillAmount, 0.25f) << "5 of the winter's 20 minutes";
    EXPECT_TRUE(menu().curSeasonImage->sprite == menu().seasonsImage[0]) << "icons only when asked";
    // With true the icons follow too: winter, index 1, as the current season and summer, index 0,
    // as the next.
    menu().SeasonProgressUpdate(true);
    EXPECT_TRUE(menu().curSeasonImage->sprite == menu().seasonsImage[1]);
    EXPECT_TRUE(menu().nextSeasonImage->sprite == menu().seasonsImage[0]);
    // If both pictures were the same, the icon checks above would prove nothing.
    EXPECT_FALSE(menu().seasonsImage[0] == menu().seasonsImage[1]);
}

TEST_F(WindowMenuTest, TheErrorTextShowsWhatWentWrongBeforeAndWhileTheMenuIsOpen) {
    // Held only for its lifetime; the test reads nothing from it.
    LogCapture quiet;
    // Reported before the menu opens, so the text has to be kept until then. The second report
    // must reach the open menu without another Open, on a line of its own.
    WindowManager::AppendError("The save could not be read");
    menu().Open(nullptr);
    EXPECT_EQ(menu().errorText->text, "The save could not be read");
    WindowManager::AppendError("The data folder is full");
    EXPECT_EQ(menu().errorText->text, "The save could not be read\nThe data folder is full");
}

TEST_F(WindowMenuTest, OnlyWebLinksAreOpenedAndQuitEndsTheRun) {
    LogCapture log;
    // Replaces the first link with one of another scheme, which must be refused with a log
    // message.
    menu().outsideLinks[0] = "file:///etc/passwd";
    menu().OpenLinkButton(0);
    EXPECT_TRUE(log.Contains("only http and https links are opened"));
    // An index past the end of the links is reported too, instead of being used to read the list.
    menu().OpenLinkButton(2);
    EXPECT_TRUE(log.Contains("no outside link 2"));
    menu().QuitButton();
    EXPECT_TRUE(g.world.quitRequested());
}

// The advice rotation goes on across loads and runs through the preference store.
TEST_F(WindowMenuTest, TheAdviceRotatesAndWrapsPastTheEndOfItsQueue) {
    loading().adviceQueue = {Advice::Houses, Advice::Escape, Advice::Hungry, Advice::Hunt, Advice::Wolf};
    struct Case {
        // Empty means that nothing is stored yet, which must act like a stored 0.
        std::optional<int> stored;
        size_t shown;
        int next;
    };
    // The stored number is the position to show, and the one after it is written back. With five
    // entries, 3 shows 3 and stores 4; 4 shows the last and stores 5. That 5 is past the end, so
    // the next opening shows 0 and stores 1, and so does a negative number.
    for (const Case& c :
         {Case{std::nullopt, 0, 1}, Case{5, 0, 1}, Case{3, 3, 4}, Case{4, 4, 5}, Case{-4, 0, 1}}) {
        PlayerPrefs::DeleteAll();
        // Reset as well, so the position must come from the store and not from the pass before.
        loading().curAdvice = 0;
        if (c.stored)
            PlayerPrefs::SetInt(WindowLoading::CUR_ADVICE_KEY, *c.stored);
        loading().Open(nullptr);
        // The queue position gives an advice, and the advice's own number picks both the text and
        // the picture.
        const auto advice = static_cast<size_t>(loading().adviceQueue[c.shown]);
        EXPECT_EQ(loading().curAdviceText->text, LanguageScript::adviceTexts[0][advice]) << c.shown;
        EXPECT_TRUE(loading().curAdviceImage->sprite == loading().adviceSprites[advice]);
        EXPECT_EQ(PlayerPrefs::GetInt(WindowLoading::CUR_ADVICE_KEY), c.next);
        loading().BackClose();
    }
}

TEST_F(WindowMenuTest, EveryAdviceOfTheRotationHasAPictureAndATextInBothLanguages) {
    ASSERT_FALSE(loading().adviceQueue.empty());
    EXPECT_EQ(loading().adviceQueue.at(2), Advice::Digg) << "a winter opens on the snow heaps";
    for (Advice advice : loading().adviceQueue) {
        const auto index = static_cast<size_t>(advice);
        EXPECT_NE(advice, Advice::Ads);
        // Asserted before the picture is read, as an advice number past the list would index
        // outside it.
        ASSERT_LT(index, loading().adviceSprites.size());
        EXPECT_TRUE(loading().adviceSprites[index]) << index;
        for (int language : {LanguageScript::ENGLISH, LanguageScript::RUSSIAN})
            EXPECT_FALSE(LanguageScript::adviceTexts[language][index].empty()) << index;
    }
}

// The HUD is open beneath the loading window as it waits for resume, and the pause menu
// shares pad A with the jump: neither the HUD's keys nor the jump may act through them.
TEST_F(WindowMenuTest, NoHudKeyActsBehindTheLoadingWindowNorJumpsAsThePauseMenuCloses) {
    ToTheTitle();
    menu().BackClose();
    Ticks(1);
    ASSERT_TRUE(loading().resumeButtonObj->activeSelf());
    ASSERT_TRUE(hud().IsOpen());
    Press(Key::ESCAPE);
    EXPECT_FALSE(MenuOpen()) << "Esc behind the loading screen";
    Press(Key::SPACE);
    EXPECT_FALSE(squirrel->GetComponent<PlayerMove>()->jumping);
    EXPECT_TRUE(LoadingOpen());
    Press(Key::RETURN);
    EXPECT_FALSE(LoadingOpen());

    // The release gets a tick of its own, so the next call counts as a new press and not as a
    // button still held.
    auto padA = [this] {
        Input::system()->InjectGamepadButton(GamepadButton::A, true);
        Ticks(1);
        Input::system()->InjectGamepadButton(GamepadButton::A, false);
        Ticks(1);
    };
    Press(Key::ESCAPE);
    ASSERT_TRUE(MenuOpen());
    // This press closes the menu and brings the HUD back, so the HUD must not take the same press
    // as a jump.
    padA();
    EXPECT_FALSE(MenuOpen()) << "A plays on";
    EXPECT_FALSE(squirrel->GetComponent<PlayerMove>()->jumping) << "and does not jump as well";
    // A second press does jump, which shows that the first was held back on purpose and not
    // because the button does nothing in play.
    padA();
    EXPECT_TRUE(squirrel->GetComponent<PlayerMove>()->jumping) << "in play, A jumps";
}

TEST_F(WindowMenuTest, ALoadThatDidNotComeThroughTheLoadingWindowIsNotHeld) {
    // Loads the scene directly instead of through the menu's play button, so the loading window
    // was never opened.
    g.Load("Winter");
    EXPECT_FALSE(LoadingOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "no resume button to press, so no pause";
    EXPECT_TRUE(hud().IsOpen());
}

}  // namespace
}  // namespace ho::test
