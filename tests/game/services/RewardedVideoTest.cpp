#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LocalClock.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/AdScript.h"
#include "game/services/AnalyticsScript.h"
#include "game/services/LocalAdsService.h"
#include "game/services/RewardedVideoPlayer.h"
#include "game/ui/WindowLoading.h"
#include "game/ui/WindowMenu.h"
#include "tests/game/ui/windows/HudFixture.h"

namespace ho::test {
namespace {

// The game booted on its canvas into a play scene with one hollow, on a local clock held at
// a day of 2026 and moved by the tests; the video service is the local stand-in.
struct RewardedVideoTest : HudFixture {
    static constexpr int64_t START_MS = 63'900'000'000'000;  // local clock, ms
    LogCapture log;
    std::shared_ptr<LocalAdsService> service;
    int64_t nowMs = START_MS;

    void SetUp() override {}  // each test starts the game with the service it wants
    void Start(LocalAdsMode mode = LocalAdsMode::READY) {
        SetClock(START_MS);
        Install(mode);
        HudFixture::SetUp();
        started = true;
        hollow->maxFood = 1000;
        Seconds(1.1);  // the service has started and the menu's timer has seen a video ready
    }
    void TearDown() override {
        AdsService::Uninstall();
        LocalClock::SetOverride(std::nullopt);
    }
    bool started = false;
    void Install(LocalAdsMode mode) {
        service = std::make_shared<LocalAdsService>(LocalAdsServiceDefinition{.mode = mode});
        AdsService::Install(service);
        if (started)
            Ticks(1);  // started by the next frame
    }
    void SetClock(int64_t ms) {
        nowMs = ms;
        LocalClock::SetOverride(ms * LocalClock::TICKS_PER_MILLISECOND);
    }
    void MinutesAfterStart(double minutes) { SetClock(START_MS + static_cast<int64_t>(minutes * 60000.0)); }

    AdScript& ads() { return *player().adScript; }
    WindowMenu& menu() { return *wm().windowMenu; }
    CanvasGroup& gameCanvas() { return *wm().canvas->GetComponent<CanvasGroup>(); }
    bool FrameShown() { return menu().rewardedAdsText->gameObject().parent()->activeSelf(); }
    bool OfferShown() { return FrameShown() && menu().rewardedAdsPanelObj->activeSelf(); }
    bool NoteShown() { return FrameShown() && menu().rewardedAdsText->gameObject().activeSelf(); }
    void Press(Key key) {
        Input::system()->InjectKeyPress(key);
        Ticks(1);
    }
};

TEST_F(RewardedVideoTest, TheOfferAppearsOnceTheIntervalHasPassedAndNotAMinuteBefore) {
    Start();
    EXPECT_EQ(ads().rewardedStartTimer, START_MS) << "a first start begins the interval at the first menu";
    EXPECT_TRUE(ads().adsChecked);
    struct Case {
        double minutes;
        bool offer;
    };
    for (Case c : {Case{0, false}, Case{60, false}, Case{119, false}, Case{119 + 59.0 / 60.0, false},
                   Case{120, true}, Case{500, true}}) {
        MinutesAfterStart(c.minutes);
        hud().MenuButton();
        EXPECT_EQ(OfferShown(), c.offer) << c.minutes;
        EXPECT_EQ(NoteShown(), !c.offer) << c.minutes;
        EXPECT_EQ(ads().rewardedEnable, c.offer) << c.minutes;
        if (NoteShown()) {
            EXPECT_EQ(menu().rewardedAdsText->text, "Award-per-view ads is avaible every half an hour");
        }
        if (c.offer) {
            EXPECT_EQ(menu().rewardedAcornsText->text, "+100");
            EXPECT_EQ(menu().rewardedExpText->text, "+30");
        }
        menu().BackClose();
    }
}

// Once the interval has passed the offer needs a video and a hollow to put the acorns in;
// without them the frame is empty and stays hidden.
TEST_F(RewardedVideoTest, WithoutAVideoOrAHollowThereIsNoOffer) {
    Start();
    MinutesAfterStart(120);
    struct Case {
        const char* what;
        LocalAdsMode mode;
        bool hollow;
        bool offer;
    };
    for (Case c : {Case{"no video", LocalAdsMode::NO_VIDEO, true, false},
                   Case{"no advertising", LocalAdsMode::UNSUPPORTED, true, false},
                   Case{"no hollow", LocalAdsMode::READY, false, false},
                   Case{"both", LocalAdsMode::READY, true, true}}) {
        Install(c.mode);
        player().houses.clear();
        if (c.hollow)
            player().houses.push_back(hollow);
        hud().MenuButton();
        EXPECT_EQ(FrameShown(), c.offer) << c.what;
        EXPECT_EQ(OfferShown(), c.offer) << c.what;
        EXPECT_FALSE(menu().rewardedAdsText->gameObject().activeSelf()) << c.what;
        EXPECT_EQ(service->IsSupported(), c.mode != LocalAdsMode::UNSUPPORTED);
        menu().BackClose();
    }
}

// Each video is asked for from the pause menu with the squirrel awake or asleep; while it
// plays the game runs with the squirrel asleep, and afterwards the game is paused behind
// the menu again with the squirrel as it was. Only a video watched to the end pays.
TEST_F(RewardedVideoTest, AFinishedVideoPaysAndRestartsTheIntervalSkippedOrFailedOnesGiveNothing) {
    Start();
    struct Case {
        ShowResult result;
        bool asleep;
        const char* logged;
    };
    double minutes = 0;
    for (Case c : {Case{ShowResult::FINISHED, false, "The ad was successfully shown."},
                   Case{ShowResult::FINISHED, true, "The ad was successfully shown."},
                   Case{ShowResult::SKIPPED, false, "The ad was skipped before reaching the end."},
                   Case{ShowResult::SKIPPED, true, "The ad was skipped before reaching the end."},
                   Case{ShowResult::FAILED, false, "The ad failed to be shown."},
                   Case{ShowResult::FAILED, true, "The ad failed to be shown."}}) {
        const std::string row =
            std::to_string(static_cast<int>(c.result)) + (c.asleep ? " asleep" : " awake");
        Install(c.result == ShowResult::FAILED ? LocalAdsMode::FAIL : LocalAdsMode::READY);
        MinutesAfterStart(minutes += 120);
        player().sleeping = c.asleep;
        const int corn = player().totalCornForGame, food = hollow->curFood,
                  views = AnalyticsScript::Current()->adViews;
        const int64_t exp = player().totalExp;
        hud().MenuButton();
        ASSERT_TRUE(OfferShown()) << row;

        Press(Key::V);  // the offer's key
        EXPECT_TRUE(ads().isRewardedAd) << row;
        EXPECT_TRUE(player().sleeping) << row << ": asleep while it plays";
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << row << ": the game runs beneath the video";
        if (c.result == ShowResult::FINISHED)
            Seconds(20.0);
        else if (c.result == ShowResult::SKIPPED)
            Press(Key::ESCAPE);
        else
            Ticks(1);

        EXPECT_TRUE(log.Contains(c.logged)) << row;
        EXPECT_EQ(service->playing(), nullptr) << row;
        EXPECT_FALSE(ads().isRewardedAd) << row;
        EXPECT_EQ(player().sleeping, c.asleep) << row << ": its own state back";
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << row << ": paused behind the menu";
        EXPECT_TRUE(menu().gameObject().activeSelf()) << row;
        const bool paid = c.result == ShowResult::FINISHED;
        EXPECT_EQ(player().totalCornForGame, corn + (paid ? 100 : 0)) << row;
        EXPECT_EQ(hollow->curFood, food + (paid ? 100 : 0)) << row;
        EXPECT_EQ(player().totalExp, exp + (paid ? 30 : 0)) << row;
        EXPECT_EQ(AnalyticsScript::Current()->adViews, views + (paid ? 1 : 0)) << row;
        EXPECT_EQ(ads().rewardedEnable, !paid) << row << ": the offer stays open unless claimed";
        EXPECT_EQ(OfferShown(), !paid) << row;
        EXPECT_EQ(NoteShown(), paid) << row;
        if (paid) {
            EXPECT_TRUE(log.Contains("Rewarded successfull"));
            EXPECT_EQ(ads().rewardedStartTimer, nowMs) << row << ": the interval starts again";
            EXPECT_EQ(menu().cornAmountText->text, " x " + std::to_string(hollow->curFood)) << row;
        }
        // The saves write the player record in memory.
        EXPECT_EQ(player().loadedData.rewardedStartTimer, ads().rewardedStartTimer) << row;
        EXPECT_EQ(player().loadedData.rewardedEnable, ads().rewardedEnable) << row;
        if (!paid)
            minutes -= 120;  // still open: the next row needs no new interval
        menu().BackClose();
    }
}

TEST_F(RewardedVideoTest, WithoutAVideoReadyTheButtonLogsItAndLeavesThePauseAsItWas) {
    Start(LocalAdsMode::NO_VIDEO);
    for (bool inPlay : {true, false}) {
        if (!inPlay) {
            hud().BackClose();
            g.Load("Menu");
        } else {
            hud().MenuButton();
        }
        const float scale = Time::timeScale();
        ads().RewardedAdShow();
        EXPECT_TRUE(log.Contains("Ads not ready for zone 'rewardedVideo'"));
        EXPECT_FLOAT_EQ(Time::timeScale(), scale) << (inPlay ? "paused in play" : "running in the title");
        EXPECT_FALSE(ads().isRewardedAd);
        EXPECT_FALSE(player().sleeping);
        Ticks(1);
        EXPECT_EQ(GameObject::Find("RewardedVideo"), nullptr) << "nothing shown";
    }
}

// The video takes the screen: a camera of its own in place of the scene's, the game's
// canvas hidden and deaf to keys and pointers, its countdown running in real time (also
// while the game is paused) and waiting while the application is in the background.
TEST_F(RewardedVideoTest, TheVideoHasTheScreenToItselfUntilItEndsAndThenGivesItBack) {
    Start();
    GameObject* sceneView = GameObject::Create("Main Camera");
    sceneView->tag = "MainCamera";
    auto* sceneCamera = sceneView->AddComponent<Camera>();
    MinutesAfterStart(120);
    hud().MenuButton();
    menu().RewardedAdButton();
    RewardedVideoPlayer* video = service->playing();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(Camera::main(), video->videoCamera.get());
    EXPECT_FALSE(sceneCamera->enabled());
    EXPECT_FLOAT_EQ(gameCanvas().alpha, 0.0f);
    EXPECT_FALSE(gameCanvas().interactable);
    EXPECT_FALSE(gameCanvas().blocksRaycasts);
    EXPECT_FALSE(AdScript::VideoReady()) << "one video at a time";

    struct Case {
        double at;  // seconds played
        const char* countdown;
    };
    double played = 0;
    for (Case c : {Case{0.0, "20"}, Case{0.5, "20"}, Case{1.0, "19"}, Case{10.0, "10"}, Case{19.5, "1"}}) {
        Seconds(c.at - played);
        played = c.at;
        EXPECT_EQ(video->countdownText->text, c.countdown) << c.at;
        EXPECT_NEAR(video->progressBar->fillAmount, c.at / 20.0, 0.01) << c.at;
    }
    Time::SetTimeScale(0.0f);  // a paused game does not hold the video
    Seconds(0.2);
    EXPECT_EQ(video->countdownText->text, "1");
    EXPECT_NEAR(video->elapsedSeconds, 19.7f, 0.02f);
    g.world.SendApplicationPause(true);
    Seconds(5.0);
    EXPECT_NEAR(video->elapsedSeconds, 19.7f, 0.02f) << "in the background it waits";
    g.world.SendApplicationPause(false);

    Press(Key::RETURN);  // the menu's play key, under the video
    EXPECT_TRUE(menu().gameObject().activeSelf()) << "the covered menu takes no key";
    ads().RewardedAdShow();
    EXPECT_EQ(service->playing(), video) << "a second press is refused while one plays";
    Press(Key::ESCAPE);  // the skip button's, not the pause menu's
    EXPECT_TRUE(log.Contains("The ad was skipped before reaching the end."));
    EXPECT_TRUE(menu().gameObject().activeSelf());
    EXPECT_TRUE(sceneCamera->enabled());
    EXPECT_EQ(Camera::main(), sceneCamera);
    EXPECT_FLOAT_EQ(gameCanvas().alpha, 1.0f);
    EXPECT_TRUE(gameCanvas().interactable);
    EXPECT_TRUE(gameCanvas().blocksRaycasts);
    Ticks(1);
    EXPECT_EQ(GameObject::Find("RewardedVideo"), nullptr);
    EXPECT_TRUE(AdScript::VideoReady());
}

// A record with the offer open shows it at the title's first refresh; a video claimed on
// the title puts its acorns in the record's hollows and leaves the title paused, and the
// play button still leads into the game.
TEST_F(RewardedVideoTest, ASavedOfferIsShownOnTheTitleAndAVideoWatchedThereIsPaidIntoTheRecord) {
    Start();
    PlayerManager& p = player();
    p.haveData = true;
    p.loadedData.rewardedStartTimer = START_MS - 1000;
    p.loadedData.rewardedEnable = true;
    p.loadedData.houses = std::vector<HouseData>{HouseData{.curFood = 5, .maxFood = 500}};
    p.loadedData.lastHouseId = 0;
    hud().BackClose();
    g.Load("Menu");
    ASSERT_TRUE(menu().gameObject().activeSelf());
    EXPECT_EQ(ads().rewardedStartTimer, START_MS - 1000) << "a saved interval goes on";
    EXPECT_TRUE(OfferShown());

    menu().RewardedAdButton();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    Seconds(20.0);
    EXPECT_FALSE(ads().isRewardedAd);
    EXPECT_EQ((*p.loadedData.houses)[0].curFood, 105);
    EXPECT_EQ(menu().cornAmountText->text, " x 105");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the title too is left paused";
    EXPECT_TRUE(NoteShown());

    menu().BackClose();
    Ticks(1);
    EXPECT_EQ(wm().levelName, "Main");
    wm().windowLoading->BackClose();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// The stand-in's own contract: one answer per Show, never in the frame that asked, and a
// show that cannot be served fails without disturbing the video that plays.
TEST_F(RewardedVideoTest, TheServiceAnswersEachShowOnceAndOnALaterFrame) {
    Start();
    std::vector<ShowResult> first, second;
    service->Show(AdScript::REWARDED_PLACEMENT, [&](ShowResult r) { first.push_back(r); });
    service->Show(AdScript::REWARDED_PLACEMENT, [&](ShowResult r) { second.push_back(r); });
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());
    Ticks(1);
    EXPECT_EQ(second, std::vector<ShowResult>{ShowResult::FAILED});
    EXPECT_NE(service->playing(), nullptr);
    Seconds(20.0);
    EXPECT_EQ(first, std::vector<ShowResult>{ShowResult::FINISHED});
    Seconds(1.0);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
}

}  // namespace
}  // namespace ho::test
