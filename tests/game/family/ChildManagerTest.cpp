/*
 * Checks how added progress turns into the child's stage, size, HUD bars and saved record, and
 * when the HUD's call button is heeded. Stage 0 means no child; stage 1 is full at 100 progress
 * and stage 2 at 200, after which the child leaves and the stage returns to 0. Most tests write
 * the stage and progress straight into the manager, then add progress or load a scene and read the
 * result from the manager, the HUD or the log. Scene loads matter because they bind the new
 * scene's billboards and hide the child's controls.
 */
#include <cmath>
#include <limits>

#include "FamilyFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "game/core/GameEvent.h"
#include "game/core/Messenger.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"
#include "game/save/ManagersSaveData.h"
#include "game/ui/LanguageScript.h"

namespace ho::test {
namespace {

struct ChildGrowth : FamilyFixture {
    void SetUp() override {
        FamilyFixture::SetUp();
        Play();
    }
    // Writes the fields directly, past AddStageProgress, so the scale, the bars and the log still
    // show the earlier state until the next call or scene load.
    void At(int stage, float progress) {
        child().childStage = stage;
        child().curStageProgressValue = progress;
    }
};

// The expected scales run from 0.3 to 0.5 over stage 1 and from 0.5 to 0.8 over stage 2. At 95 +
// 30 = 125 the child passes 100, enters stage 2 with 25 left, and measures 0.5 + 0.3 * 25 / 200 =
// 0.5375. At 50 + 400 = 450 it still moves only one stage and keeps 350, and the scale stops at
// 0.8.
TEST_F(ChildGrowth, ProgressMovesOneStageAtMostPerCallAndKeepsTheRemainder) {
    struct Case {
        const char* name;
        int stage;
        float progress, added;
        int stageAfter;
        float progressAfter, scaleAfter;
    };
    for (Case c : {
             Case{"a child is created", 0, 0, 1, 1, 1, 0.302f},
             Case{"within stage 1", 1, 10, 5, 1, 15, 0.33f},
             Case{"a shown need at 95 of 100", 1, 95, 30, 2, 25, 0.5375f},
             Case{"more than a whole stage", 1, 50, 400, 2, 350, 0.8f},
             Case{"within stage 2", 2, 100, 50, 2, 150, 0.725f},
         }) {
        At(c.stage, c.progress);
        child().AddStageProgress(c.added, false);
        EXPECT_EQ(child().childStage, c.stageAfter) << c.name;
        EXPECT_FLOAT_EQ(child().curStageProgressValue, c.progressAfter) << c.name;
        EXPECT_NEAR(child().curScale, c.scaleAfter, 1e-6f) << c.name;
    }
    // The remainder beyond stage 2's threshold takes effect with the next call.
    At(2, 350);
    // Adding nothing is enough: 350 already exceeds the 200 of stage 2, so this call completes the
    // stage and the child is gone.
    child().AddStageProgress(0, false);
    EXPECT_EQ(child().childStage, 0);
}

TEST_F(ChildGrowth, EachCallWritesTheStageAndTheProgressToTheLog) {
    LogCapture log;
    child().AddStageProgress(1, false);
    EXPECT_TRUE(log.Contains("child stage : 1"));
    EXPECT_TRUE(log.Contains("progress : 1 / 100"));
    At(1, 95);
    child().AddStageProgress(30, true);
    // The log is written after the step, so it shows the new stage with that stage's threshold: 95
    // + 30 - 100 = 25, out of 200.
    EXPECT_TRUE(log.Contains("child stage : 2"));
    EXPECT_TRUE(log.Contains("progress : 25 / 200"));
}

TEST_F(ChildGrowth, AGrownChildLeavesAtOnceAndTheGrownScreenTellsOfIt) {
    // 199 + 1 lands exactly on 200, which shows that reaching the threshold is enough to complete
    // the stage.
    At(2, 199);
    child().AddStageProgress(1, true);
    EXPECT_EQ(child().childStage, 0);
    EXPECT_FLOAT_EQ(child().curStageProgressValue, 0.0f);
    EXPECT_FLOAT_EQ(child().curScale, 0.0f);
    ASSERT_TRUE(hud().childGrowScreenBlock);
    EXPECT_TRUE(hud().childGrowScreenBlock->activeSelf());
    EXPECT_TRUE(player().sleeping);
    const Text* text = hud().childGrowScreenBlock->GetComponentInChildren<Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, LanguageScript::Get(LanguageScript::windowTexts, 14));

    // The player counts as sleeping for as long as the grown screen is up; closing it through
    // ChildReleaseEnd is what ends that.
    hud().ChildReleaseEnd();
    EXPECT_FALSE(hud().childGrowScreenBlock->activeSelf());
    EXPECT_FALSE(player().sleeping);
    child().AddStageProgress(1, false);
    EXPECT_EQ(child().childStage, 1) << "a new child can be created";
}

TEST_F(ChildGrowth, TheInsideBarRunsFromTheOldFractionToTheNewAndThenHides) {
    InFamilyHollow(16);
    At(1, 40);
    // The bar is put at 0 first, so the 0.4 seen below must come from the progress before the call
    // (40 / 100) and not from what the bar last showed.
    hud().childBarInside.SetValueInstant(0.0f);
    child().AddStageProgress(10, false);
    UI_Bar& bar = hud().childBarInside;
    EXPECT_TRUE(bar.IsEnable());
    EXPECT_NEAR(bar.mainFillImage->fillAmount, 0.4f, 0.002f) << "the animation starts at the fraction before";
    // The second image jumps to the target, 50 / 100, at once, while the main one catches up with
    // it.
    EXPECT_FLOAT_EQ(bar.animFillImage->fillAmount, 0.5f);
    g.Run(2.2);
    EXPECT_FLOAT_EQ(bar.mainFillImage->fillAmount, 0.5f);
    EXPECT_FALSE(bar.IsEnable()) << "hidden once it has arrived";
}

TEST_F(ChildGrowth, OutsideAtStageTwoTheHudBarFollowsOnlyWhileShown) {
    // At stage 2 the fractions are out of 200: 20 + 20 gives 0.2, and 40 more gives 80 / 200 =
    // 0.4.
    At(2, 20);
    UI_Bar& bar = hud().childBarOutside;
    child().AddStageProgress(20, false);
    EXPECT_FALSE(bar.IsEnable());
    EXPECT_FLOAT_EQ(bar.mainFillImage->fillAmount, 0.2f) << "a hidden bar takes the value at once";
    bar.IsEnable(true);
    child().AddStageProgress(40, false);
    EXPECT_NEAR(bar.mainFillImage->fillAmount, 0.2f, 0.005f) << "a shown one moves there";
    g.Run(1.1);
    EXPECT_NEAR(bar.mainFillImage->fillAmount, 0.4f, 1e-6f);
}

TEST_F(ChildGrowth, TheHudsTestControlGrowsTheChild) {
    hud().ChildProgressButton(1.0f);
    EXPECT_EQ(child().childStage, 1);
    // 1 + 120 = 121 passes the 100 of stage 1 and leaves 21 for stage 2.
    hud().ChildProgressButton(120.0f);
    EXPECT_EQ(child().childStage, 2);
    EXPECT_FLOAT_EQ(child().curStageProgressValue, 21.0f);
}

// ---- scene loads and the record ----------------------------------------------------------

TEST_F(ChildGrowth, EverySceneLoadBindsTheChildsBillboardsAndHidesItsControls) {
    for (const char* scene : {"Main", "Winter"}) {
        // Progress 50 of 100 gives the 0.5 expected in both bars. The buttons are switched on
        // first, so finding them hidden afterwards is the work of the load.
        At(1, 50);
        hud().childCallButton->gameObject().SetActive(true);
        wm().childSpecialButton->SetActive(true);
        g.Load(scene);
        WindowGame& h = hud();
        ASSERT_TRUE(h.childBarInside.MainBarObject) << scene;
        EXPECT_EQ(h.childBarInside.MainBarObject->name, "ChildProgressBillboard") << scene;
        EXPECT_EQ(h.childBarInside.mainFillImage->gameObject().name, "ChildProgressImage") << scene;
        EXPECT_EQ(h.childBarInside.animFillImage->gameObject().name, "ChildProgressImageAnim") << scene;
        EXPECT_FALSE(h.childBarInside.animFillImage->enabled()) << scene;
        EXPECT_EQ(h.childIconImage->gameObject().name, "ChildNeedImage") << scene;
        EXPECT_FALSE(h.childIconImage->enabled()) << scene;
        EXPECT_FALSE(h.childIconBillboard->activeSelf()) << scene;
        EXPECT_FALSE(h.childBarInside.IsEnable()) << scene;
        EXPECT_FALSE(h.childBarOutside.IsEnable()) << scene;
        EXPECT_FLOAT_EQ(h.childBarInside.mainFillImage->fillAmount, 0.5f) << scene;
        EXPECT_FLOAT_EQ(h.childBarOutside.mainFillImage->fillAmount, 0.5f) << scene;
        for (const Handle<Button>& b : {h.childCallButton, h.childUncallButton, h.childEatButton})
            EXPECT_FALSE(b->gameObject().activeSelf()) << scene;
        EXPECT_FALSE(wm().childSpecialButton->activeSelf()) << scene;
    }
}

TEST_F(ChildGrowth, TheRecordSurvivesASaveAndALoad) {
    At(2, 37.5f);
    // Progress 37.5 at stage 2 would give a scale of 0.55625, so getting 0.55 back shows that the
    // scale is stored itself and not worked out again.
    child().curScale = 0.55f;
    const std::vector<uint8_t> bytes =
        EncodeManagersSaveData({std::nullopt, child().SaveData(), std::nullopt});
    // Cleared so that the values checked below can only come from the decoded record.
    child().childStage = 0;
    child().curStageProgressValue = 0;
    child().curScale = 0;
    Result<ManagersSaveData> read = DecodeManagersSaveData(bytes);
    ASSERT_TRUE(read.IsOk());
    child().LoadData(read.Value().childManagerData);
    EXPECT_TRUE(child().haveData);
    EXPECT_EQ(child().childStage, 2);
    EXPECT_FLOAT_EQ(child().curStageProgressValue, 37.5f);
    EXPECT_FLOAT_EQ(child().curScale, 0.55f);
}

TEST_F(ChildGrowth, AStoredStageThatIsNoStageMeansNoChildFromTheNextLoad) {
    // The record's order is stage, scale, progress. A stage outside 0 to 2 is put right by the
    // scene load that follows, whereas the bad progress below is already replaced by LoadData.
    for (int stage : {3, -1, 1000}) {
        child().LoadData(ChildManager::SaveDataClass{stage, 0.8f, 10.0f});
        g.Load("Main");
        EXPECT_EQ(child().childStage, 0) << stage;
    }
    // Left in place, a NaN would survive every addition and never compare as reaching the
    // threshold, so the child could not grow any more.
    child().LoadData(ChildManager::SaveDataClass{1, 0.3f, std::numeric_limits<float>::quiet_NaN()});
    EXPECT_FLOAT_EQ(child().curStageProgressValue, 0.0f) << "not a number: no progress";
    child().AddStageProgress(100, false);
    EXPECT_EQ(child().childStage, 2) << "the child still grows";

    child().LoadData(std::nullopt);
    EXPECT_EQ(child().childStage, 2) << "no record leaves the stage as it is";
}

TEST_F(ChildGrowth, AnOldRecordsChildStartsAtStageOneOnce) {
    PlayerManager& p = player();
    p.loadedData.haveKid = true;
    p.haveData = true;
    p.ApplyLoadedData();
    // The old flag becomes a stage 1 child and is then cleared in both places. Were it left set,
    // the second ApplyLoadedData below would throw the child, by then at stage 2, back to stage 1.
    EXPECT_EQ(child().childStage, 1);
    EXPECT_FLOAT_EQ(child().curScale, 0.3f);
    EXPECT_FALSE(p.haveKid);
    EXPECT_FALSE(p.loadedData.haveKid);
    child().AddStageProgress(150, false);
    p.ApplyLoadedData();  // every scene load applies the record again
    EXPECT_EQ(child().childStage, 2);
}

// An old record is read in the menu and again at each play scene's load, before the child
// manager binds the scene's in-nest bar: the child's controls are hidden with nothing to
// report, and the scene's load binds the bar and hides it. A play scene without the bar is
// still reported.
struct OldRecord : FamilyFixture {
    // Has to match the logged text exactly. A wrong text would let the test that expects no such
    // error pass for nothing; the test that expects the error guards against that.
    static constexpr const char* NO_BAR = "UI_Bar error: nullPointerException (MainBarObject)";
    void Read() {
        player().loadedData.haveKid = true;
        player().haveData = true;
    }
};

TEST_F(OldRecord, HidesTheChildsControlsWithoutAnErrorBeforeAPlaySceneBindsThem) {
    LogCapture log;
    Read();
    g.Load("Menu");
    EXPECT_EQ(child().childStage, 1);
    for (const char* scene : {"Main", "Winter"}) {
        // Set again for each scene, because applying the record clears the flag.
        Read();
        Play(scene);
        const UI_Bar& bar = Managers::windowManager->windowGame->childBarInside;
        ASSERT_TRUE(bar.MainBarObject) << scene;
        EXPECT_FALSE(bar.MainBarObject->activeSelf()) << scene;
        EXPECT_FALSE(player().loadedData.haveKid) << scene;
    }
    EXPECT_FALSE(log.Contains(NO_BAR));
}

TEST_F(OldRecord, APlaySceneWithoutTheInNestBarIsReported) {
    // Has to be set before Play, which loads the scene.
    childBillboards = false;
    LogCapture log;
    Play();
    EXPECT_TRUE(log.Contains(NO_BAR));
}

// ---- the HUD's child buttons ---------------------------------------------------------------

TEST_F(ChildGrowth, TheHudsChildButtonsReachTheManagerThroughTheMessenger) {
    for (const char* event : {GameEvent::CHILD_EAT_BUTTON, GameEvent::CHILD_SPECIAL_BUTTON,
                              GameEvent::CHILD_CALL_BUTTON, GameEvent::CHILD_UNCALL_BUTTON})
        EXPECT_NO_THROW(Messenger<>::Broadcast(event)) << event << " has a listener";
    // Broadcast throws when nobody listens, so the exception below shows that OnDestroy removed
    // the manager's listener, and the absence of one above shows that it was there.
    Managers::childManager->OnDestroy();
    EXPECT_THROW(Messenger<>::Broadcast(GameEvent::CHILD_CALL_BUTTON), MessengerInternal::BroadcastException);
}

// The call button calls (its sound plays) only for a child at stage 2 that is not out with
// the squirrel already, and never from inside a hollow.
struct ChildCall : FamilyFixture {
    void SetUp() override {
        g.AddSilentAudio();
        FamilyFixture::SetUp();
        Play();
        SoundManager& sound = *Managers::soundManager;
        // Assigned after Play, since a scene load binds the manager's source anew and would
        // replace it.
        sound.audioSource = GameObject::Find("Main Camera")->AddComponent<AudioSource>();
        // Every index gets a clip, so the call is heard as a voice whichever sound it uses.
        for (int i = 0; i < SOUND_INDEX_COUNT; ++i) {
            sound.clips.push_back(AudioClip::Create("tone", 1, 48000, std::vector<float>(48000, 0.1f)));
            sound.volumes.push_back(1.0f);
        }
    }
    int Voices() { return AudioSystem::Of(g.world).mixer().soundingVoices(); }
};

TEST_F(ChildCall, TheCallButtonCallsOnlyAStageTwoChildThatIsNotOut) {
    struct Case {
        const char* name;
        int stage;
        bool inside;
        ChildState state;
        bool calls;
    };
    // The first two cases call; each later one differs from the first in a single condition, so a
    // failure points to the condition that was not respected.
    for (Case c : {Case{"stage 2, hidden", 2, false, ChildState::DISABLED, true},
                   Case{"stage 2, in the nest", 2, false, ChildState::NEST_SITTING, true},
                   Case{"stage 1", 1, false, ChildState::DISABLED, false},
                   Case{"inside a hollow", 2, true, ChildState::DISABLED, false},
                   Case{"following", 2, false, ChildState::FOLLOWING, false},
                   Case{"idling", 2, false, ChildState::IDLE, false},
                   Case{"riding", 2, false, ChildState::BACK_SITTING, false},
                   Case{"attacking", 2, false, ChildState::ATTACK, false}}) {
        child().childStage = c.stage;
        child().state = c.state;
        player().insideHouse = c.inside;
        // Sounds from earlier cases may still be playing, so a call is told by a rise in the count
        // and not by the count itself.
        const int before = Voices();
        hud().ChildCallButton();
        EXPECT_EQ(Voices() > before, c.calls) << c.name;
    }
}

}  // namespace
}  // namespace ho::test
