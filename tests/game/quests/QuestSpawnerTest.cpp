// The quest cycle: the draw, opening the panel, the cancel lock, completing and dropping,
// and restoring a saved quest. The draw is shown on stand-in kinds whose offer a test
// switches; the rest uses the catalogue's kinds.
#include <array>
#include <string>

#include "QuestFixture.h"
#include "engine/core/Reflect.h"
#include "game/core/GameEvent.h"
#include "game/core/Messenger.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/AnalyticsScript.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowLoading.h"
#include "game/ui/WindowSettings.h"
#include "game/world/ItemScript.h"

namespace ho::test {
namespace {

// A kind offered while `satisfied`, that counts how often it was asked and is done by a
// SLEEPED event carrying its reward.
class StubQuest final : public QuestKind {
    HO_QUEST(StubQuest)
public:
    bool satisfied = true;
    int asked = 0;

    StubQuest() : QuestKind(3) {}
    void Reflect(Reflector& r) override {
        QuestKind::Reflect(r);
        r.Field("satisfied", satisfied);
    }
    // Starts at 0 of 1, so a single step completes it and the panel reads 0/1.
    void Init() override { Begin(0, 1); }
    bool IsSatisfies() override {
        // Counting here lets a test see how many kinds the draw asks, including the refusals.
        ++asked;
        return satisfied;
    }
    // Other events are ignored. The event's first number is used as the reward, so a test chooses
    // what a quest pays by what it sends.
    void EventAction(QuestEvent e, int32_t reward, int32_t) override {
        if (e == QuestEvent::SLEEPED)
            CompleteAtGoal(reward);
    }
};

struct Stub {
    float chance;
    bool satisfied;
};

struct QuestSpawnerTest : QuestFixture {
    // The quest list becomes one stand-in kind per entry.
    void UseStubs(const std::vector<Stub>& stubs) {
        // Replaces the templates, the helpers and the chances together. The three lists are
        // matched by index and must keep the same length and order. Init comes last, when the
        // lists are filled.
        QuestManager& q = quests();
        q.questTemplates.clear();
        q.questHelpersObj.clear();
        spawner().questSpawnChances.clear();
        for (const Stub& stub : stubs) {
            GameObject* pattern = GameObject::Create("Stub", &q.gameObject());
            // Template and helper are separate objects, so `satisfied` is set on both. The draw
            // asks the helper, and that is the one a test switches later.
            pattern->AddComponent<StubQuest>()->satisfied = stub.satisfied;
            GameObject* helper = GameObject::Create("StubHelper", &q.gameObject());
            helper->AddComponent<StubQuest>()->satisfied = stub.satisfied;
            q.questTemplates.push_back(pattern);
            q.questHelpersObj.push_back(helper);
            spawner().questSpawnChances.push_back(stub.chance);
        }
        q.Init();
    }
    StubQuest& helper(int i) { return *quests().questHelpersObj[i]->GetComponent<StubQuest>(); }
    // Frames until a quest runs, at most `limit`; how many it took, or -1.
    int FramesUntilQuest(int limit) {
        // Looks before each frame, so a quest already running gives 0, and once more after the
        // last frame. The -1 lets callers test for failure with a plain "at least 0".
        for (int i = 0; i < limit; ++i) {
            if (quest())
                return i;
            Frames(1);
        }
        return quest() ? limit : -1;
    }
};

TEST_F(QuestSpawnerTest, AKindsShareOfTheQuestsIsItsChanceAmongTheKindsThatMayBeOffered) {
    // The third kind is refused, so its chance must not weigh in. Among the rest the first has 0.2
    // of 0.8, a quarter, and the second 0.6 of 0.8, three quarters.
    UseStubs({{0.2f, true}, {0.6f, true}, {1.0f, false}, {0.0f, true}});
    // Without this each of the 2000 rounds would first wait out the pause before a draw.
    spawner().questInterval = 0.0f;
    std::array<int, 4> drawn{};
    constexpr int QUESTS = 2000;
    for (int n = 0; n < QUESTS; ++n) {
        spawner().StartPrepare();
        ASSERT_GE(FramesUntilQuest(500), 0);
        drawn[spawner().curQuestIndex] += 1;
        spawner().QuestCompleted(-1, false);
    }
    // With 2000 quests the share of a kind drawn a quarter of the time has a standard deviation of
    // about 0.01, so 0.04 leaves room for chance and still catches a wrong weighting.
    EXPECT_NEAR(drawn[0] / double(QUESTS), 0.25, 0.04);
    EXPECT_NEAR(drawn[1] / double(QUESTS), 0.75, 0.04);
    EXPECT_EQ(drawn[2], 0) << "never offered";
    EXPECT_EQ(drawn[3], 0) << "chance 0";
}

TEST_F(QuestSpawnerTest, AKindOfChanceOneIsTakenOnItsFirstDrawAfterThePause) {
    UseStubs({{1.0f, true}});
    spawner().StartPrepare();
    g.Run(2.98);
    EXPECT_FALSE(quest()) << "the pause before a draw is 3 s";
    Frames(3);  // the pause ends, a frame passes, the first draw
    ASSERT_TRUE(quest());
    EXPECT_EQ(spawner().curQuestIndex, 0);
    EXPECT_EQ(nameText(), "Hunger");
    EXPECT_EQ(progressText(), "0/1");
    EXPECT_TRUE(hud().questHelpOpen->interactable);
    EXPECT_TRUE(hud().questHelpOpenAnimation->isPlaying()) << "the panel opens";
    EXPECT_EQ(quest()->gameObject().parent(), &quests().gameObject()) << "kept across scene loads";
}

TEST_F(QuestSpawnerTest, WithNothingToOfferItKeepsDrawingOnceAFrame) {
    UseStubs({{1.0f, false}, {1.0f, false}});
    spawner().StartPrepare();
    g.Run(3.1);
    const int asked = helper(0).asked + helper(1).asked;
    Frames(100);
    EXPECT_FALSE(quest());
    // The two helpers together are asked 100 times in 100 frames: a draw picks one kind and asks
    // only that one, it does not go through the list.
    EXPECT_EQ(helper(0).asked + helper(1).asked - asked, 100);

    helper(1).satisfied = true;
    EXPECT_GE(FramesUntilQuest(200), 0) << "still drawing";
    EXPECT_EQ(spawner().curQuestIndex, 1);
}

struct RewardCase {
    int reward;
    float multiplier;
    const char* shown;
    int gained;
};

TEST_F(QuestSpawnerTest, TheRewardShownIsTheExperienceGainedTruncated) {
    // The second case gives 62.5, which must become 62 both in the label and in the experience;
    // rounding the two differently would show a reward the player did not get.
    for (const RewardCase& c : {RewardCase{60, 1.5f, "+90", 90}, RewardCase{50, 1.25f, "+62", 62}}) {
        SCOPED_TRACE(c.shown);
        UseStubs({{1.0f, true}});
        Start(0);
        player().expMultiplier = c.multiplier;
        player().curExp = 0;
        // Keeps the gains of 90 and 62 far below the maximum, so curExp is the gain itself.
        player().maxExp = 1000;
        const int sounds = soundsPlayed();
        const int completed = AnalyticsScript::Current()->questsCompleted;
        spawner().SendQuestEvent(QuestEvent::SLEEPED, c.reward, 0);
        EXPECT_EQ(rewardText(), c.shown);
        EXPECT_EQ(AnalyticsScript::Current()->questsCompleted, completed + 1);
        EXPECT_TRUE(hud().questReward->gameObject().activeSelf());
        EXPECT_EQ(player().curExp, c.gained);
        EXPECT_EQ(soundsPlayed(), sounds + 1) << "the completion sound";
        EXPECT_FALSE(quest());
        EXPECT_FALSE(hud().questHelpOpen->interactable);
        EXPECT_FALSE(hud().questHelpOpenAnimation->isPlaying()) << "the panel closes";
        // The reward stays up until the next draw begins.
        g.Run(2.9);
        EXPECT_TRUE(hud().questReward->gameObject().activeSelf());
        g.Run(0.2);
        EXPECT_FALSE(hud().questReward->gameObject().activeSelf());
    }
}

TEST_F(QuestSpawnerTest, ADroppedQuestPaysNothingAndTheNextIsDrawnThreeSecondsLater) {
    UseStubs({{1.0f, true}});
    Start(0);
    OnlyChance(0);
    // Past the cancel lock of about 5.1 s, as the button has to be usable for the drop.
    g.Run(6.0);
    ASSERT_TRUE(wm().questCancelButton->interactable);
    const int exp = player().curExp;
    const int sounds = soundsPlayed();
    Handle<GameObject> dropped = &quest()->gameObject();
    // Planted as a leftover, so the check below shows that dropping a quest clears the label and
    // does not merely leave it unwritten.
    rewardText() = "+40";

    // Goes through the button's own handler, so its connection to the spawner is tested too.
    wm().questCancelButton->onClick.Invoke();
    EXPECT_FALSE(quest());
    EXPECT_EQ(rewardText(), "");
    EXPECT_EQ(progressText(), "");
    EXPECT_EQ(player().curExp, exp);
    EXPECT_EQ(soundsPlayed(), sounds) << "no sound";
    EXPECT_EQ(AnalyticsScript::Current()->questsCompleted, 0) << "a dropped quest is not completed";
    EXPECT_FALSE(wm().questCancelButton->interactable);
    Frames(1);
    EXPECT_FALSE(dropped) << "the instance is removed";

    g.Run(2.9);
    EXPECT_FALSE(quest());
    g.Run(0.2);
    EXPECT_TRUE(quest());
}

TEST_F(QuestSpawnerTest, TheCancelButtonUnlocksAboutFivePointOneSecondsAfterThePanelOpens) {
    UseStubs({{1.0f, true}});
    Start(0);
    g.Run(5.0);
    EXPECT_FALSE(wm().questCancelButton->interactable);
    g.Run(0.3);
    EXPECT_TRUE(wm().questCancelButton->interactable);

    // Completed: the next quest starts locked again, whatever the last one left.
    spawner().SendQuestEvent(QuestEvent::SLEEPED, 10, 0);
    EXPECT_FALSE(wm().questCancelButton->interactable);
    OnlyChance(0);
    // The pause takes 3 s of this, so the new quest is at most about 0.1 s old. After 4.9 s more
    // it is still locked, and after another 0.4 s it is past 5.1 s.
    g.Run(3.1);
    ASSERT_TRUE(quest());
    g.Run(4.9);
    EXPECT_FALSE(wm().questCancelButton->interactable);
    g.Run(0.4);
    EXPECT_TRUE(wm().questCancelButton->interactable);
}

TEST_F(QuestSpawnerTest, TheCancelButtonStaysLockedWhenTheQuestEndedMeanwhile) {
    UseStubs({{1.0f, true}});
    Start(0);
    g.Run(2.0);
    // Ends the quest while the wait for the unlock is still pending. By 7 s that wait is over, and
    // it must not enable a button that has nothing to cancel.
    spawner().QuestCompleted(-1, false);
    g.Run(5.0);
    EXPECT_FALSE(quest());
    EXPECT_FALSE(wm().questCancelButton->interactable);
}

TEST_F(QuestSpawnerTest, AQuestStartedBehindTheBlockScreenOpensItsPanelAfterIt) {
    UseStubs({{1.0f, true}});
    hud().blockScreenOn = true;
    // The quest runs at once, but opening the panel, moving the quest under the manager and
    // starting the cancel lock all wait until the block screen is gone.
    IQuest& started = Start(0);
    Frames(50);
    EXPECT_FALSE(hud().questHelpOpenAnimation->isPlaying());
    EXPECT_NE(started.gameObject().parent(), &quests().gameObject()) << "still in the play scene";
    hud().blockScreenOn = false;
    Frames(1);
    EXPECT_TRUE(hud().questHelpOpenAnimation->isPlaying());
    EXPECT_EQ(started.gameObject().parent(), &quests().gameObject());
    g.Run(5.3);
    EXPECT_TRUE(wm().questCancelButton->interactable) << "locked from the opening on";
}

TEST_F(QuestSpawnerTest, AQuestThatEndsBehindTheBlockScreenNeverOpensItsPanel) {
    UseStubs({{1.0f, true}});
    hud().blockScreenOn = true;
    Start(0);
    // Completed while the opening is still waiting, so that wait has to notice that its quest is
    // over.
    spawner().SendQuestEvent(QuestEvent::SLEEPED, 10, 0);
    hud().blockScreenOn = false;
    g.Run(6.0);
    EXPECT_FALSE(hud().questHelpOpenAnimation->isPlaying());
    EXPECT_FALSE(wm().questCancelButton->interactable);
}

TEST_F(QuestSpawnerTest, EventsWithoutAQuestAndEndingNoQuestDoNothingMore) {
    spawner().SendQuestEvent(QuestEvent::HOUSE_ENTER, 0, 0);
    // Switched on by hand, so the check shows that ending turns it off even when no quest is
    // running. The 60 passed as reward must not be paid.
    hud().questHelpOpen->interactable = true;
    spawner().QuestCompleted(60, false);
    EXPECT_FALSE(hud().questHelpOpen->interactable);
    EXPECT_EQ(rewardText(), "") << "no reward without a quest";
    EXPECT_EQ(player().curExp, 0);
}

TEST_F(QuestSpawnerTest, ALanguageChangeRewritesTheRunningQuestsNameAndProgress) {
    Home();
    player().level = 3;
    IQuest& collect = Start(14);
    collect.curQuestProgress = 2;
    // Emptied so that only the language change can fill it again; the progress set just before
    // does not rewrite the text by itself.
    progressText() = "";
    wm().windowSettings->curLanguage = LanguageScript::RUSSIAN;
    Messenger<>::Broadcast(GameEvent::LANGUAGE_CHANGE);
    EXPECT_EQ(nameText(), LanguageScript::questNames[LanguageScript::RUSSIAN][14]);
    EXPECT_EQ(progressText(), "2/" + std::to_string(collect.neededQuestProgress));
}

TEST_F(QuestSpawnerTest, AChangeOfSeasonEndsTheQuestWithoutRewardOrANewDraw) {
    Home();
    player().level = 3;
    Start(14);
    OnlyChance(0);  // the new scene starts without a home
    const int exp = player().curExp;
    SeasonManager& seasons = *Managers::seasonManager;
    // Puts the played time at the full length of the season, so summer is over when the scene is
    // loaded.
    seasons.curSeason_Cooldown_Mins = seasons.SeasonLength();
    seasons.LoadSeasonScene(true);
    EXPECT_EQ(seasons.curSeason, Season::WINTER);
    EXPECT_FALSE(quest());
    EXPECT_EQ(nameText(), "");
    EXPECT_EQ(progressText(), "");
    EXPECT_EQ(rewardText(), "");
    EXPECT_EQ(player().curExp, exp);
    EXPECT_FALSE(hud().questHelpOpen->interactable);
    // The winter scene's load draws anew, once the player resumes from the loading window.
    g.Run(0.1);
    ASSERT_EQ(wm().levelName, "Winter");
    wm().windowLoading->BackClose();
    g.Run(2.8);
    EXPECT_FALSE(quest());
    // Only 2.8 s of the pause have passed, so the quest is awaited frame by frame and not expected
    // at a fixed moment. The kind drawn is finding a home, which the player lacks in the new
    // scene.
    for (int i = 0; i < 200 && !quest(); ++i)
        Frames(1);
    EXPECT_EQ(spawner().curQuestIndex, 0);
}

// ---- restoring a saved quest --------------------------------------------------------

TEST_F(QuestSpawnerTest, ARestoredQuestKeepsItsSavedProgressAndGoalWithoutTheNewQuestSound) {
    Home();
    player().level = 3;
    // Still showing when the quest is restored, so the check below proves that restoring hides it.
    hud().questReward->gameObject().SetActive(true);  // the last quest's reward, a moment ago
    const int sounds = soundsPlayed();
    spawner().LoadQuest(14, 2, 4);  // collecting acorns
    ASSERT_TRUE(quest());
    EXPECT_EQ(spawner().curQuestIndex, 14);
    EXPECT_EQ(quest()->curQuestProgress, 2);
    EXPECT_EQ(quest()->neededQuestProgress, 4);
    EXPECT_EQ(progressText(), "2/4");
    EXPECT_EQ(nameText(), "Collect acorns");
    EXPECT_EQ(soundsPlayed(), sounds);
    EXPECT_TRUE(hud().questHelpOpen->interactable);
    EXPECT_TRUE(hud().questHelpOpenAnimation->isPlaying());
    EXPECT_FALSE(hud().questReward->gameObject().activeSelf());

    // The restored numbers are live, not just displayed: one more acorn takes the count from 2 to
    // 3 of the saved 4.
    spawner().SendQuestEvent(QuestEvent::DROP_IN_HOUSE, static_cast<int>(ItemScript::ItemResource::CORN), 10);
    EXPECT_EQ(progressText(), "3/4");
}

TEST_F(QuestSpawnerTest, ARestoredHungerQuestShowsItsSavedNumbersUntilItsNextCheck) {
    Home();
    player().curHungry = 20;
    spawner().LoadQuest(3, 25, 80);
    ASSERT_TRUE(quest());
    // The saved numbers are shown as they are, not in percent. After the check the text is 28/100,
    // which is 20 of the 70 worked out at the start, while neededQuestProgress keeps the saved 80.
    EXPECT_EQ(progressText(), "25/80");
    EXPECT_EQ(quest()->neededQuestProgress, 80) << "the saved goal, not the 70 its start worked out";
    g.Run(1.05);
    EXPECT_EQ(quest()->curQuestProgress, 20);
    EXPECT_EQ(progressText(), "28/100");
    EXPECT_EQ(quest()->neededQuestProgress, 80);
}

TEST_F(QuestSpawnerTest, ASavedQuestThatMayNotRunNowIsReplacedByANewDraw) {
    Home();
    player().level = 3;
    Managers::seasonManager->curSeason = Season::WINTER;
    for (int index : {13, 99, -2}) {  // berries are a summer quest; no such quest indices
        SCOPED_TRACE(index);
        spawner().LoadQuest(index, 1, 4);
        EXPECT_FALSE(quest());
        OnlyChance(14);  // acorns may be collected in winter
        g.Run(3.0);
        ASSERT_GE(FramesUntilQuest(2000), 0);
        EXPECT_EQ(spawner().curQuestIndex, 14);
        spawner().QuestCompleted(-1, false);
        // Sets all chances to 0 again, so nothing can be drawn before the next index is tried.
        spawner().questSpawnChances.assign(QuestCatalogue::KINDS, 0.0f);
    }
}

TEST_F(QuestSpawnerTest, StartingAQuestEndsTheOneStillRunning) {
    Home();
    player().level = 3;
    Handle<IQuest> first = &Start(14);
    // The running quest is not ended by hand first; starting the other one has to do that, and its
    // object is gone after one frame.
    spawner().LoadQuest(11, 0, 2);  // a scene load restores a mouse hunt meanwhile
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(spawner().curQuestIndex, 11);
    // The helpers are quests under the same object, so they are part of the count. An old instance
    // left behind would make it one more.
    EXPECT_EQ(quests().questSpawner->gameObject().GetComponentsInChildren<IQuest>().size(),
              quests().questHelpers.size() + 1)
        << "one running quest besides the helpers";
}

}  // namespace
}  // namespace ho::test
