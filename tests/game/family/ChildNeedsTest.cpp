// What the child wants and what meeting it is worth, and the HUD's child controls.
#include <gtest/gtest.h>

#include <set>

#include "ChildFixture.h"
#include "game/quests/QuestSpawner.h"
#include "game/seasons/SeasonManager.h"

namespace ho::test {
namespace {

// Checks how the child's needs are drawn, shown, replaced and rewarded, and which of the HUD's
// child controls one update pass shows or hides. The tests write straight into the live managers
// (chances, pause, thirst, state, stage), run simulated time and read the result back. Where a
// case needs its own world, it sets the stage first and then rebuilds, because the rebuilt child
// takes its stage from that value. A need moves from being drawn, through a pause before its icon,
// to being met by a report or replaced after a timeout.
struct ChildNeeds : ChildFixture {
    static constexpr int32_t GROW_QUEST = 17;  // the quest catalogue's index of the grow quest
    void EveryChance(float chance) {
        for (float& c : needs().childNeedChance)
            c = chance;
    }
    // Clears the shown need and runs until a new one is drawn (at most `seconds`).
    ChildNeed NextDraw(double seconds = 1.0) {
        needs().curNeed = ChildNeed::NONE;
        // The result of the wait is dropped, so running out of time comes back as NONE. Callers
        // that expect a draw must check for that themselves.
        RunUntil([&] { return needs().curNeed != ChildNeed::NONE; }, seconds);
        return needs().curNeed;
    }
    bool Shown(const Handle<Button>& b) { return b->gameObject().activeSelf(); }
};

TEST_F(ChildNeeds, EachStageDrawsOnlyTheNeedsItCanHaveAndNeverTheSameTwiceInARow) {
    struct Case {
        int stage;
        bool thirsty;
        std::set<ChildNeed> expected;
    };
    using N = ChildNeed;
    const std::set<N> eating{N::EAT_ACORN, N::EAT_BERRY, N::EAT_MUSHROOM};
    for (const Case& c : {
             Case{1, true, eating},
             Case{2,
                  false,
                  {N::EAT_ACORN, N::EAT_BERRY, N::EAT_MUSHROOM, N::ATTACK_MOUSE, N::ATTACK_SNAKE,
                   N::ATTACK_BADGER}},
             Case{2,
                  true,
                  {N::EAT_ACORN, N::EAT_BERRY, N::EAT_MUSHROOM, N::ATTACK_MOUSE, N::ATTACK_SNAKE,
                   N::ATTACK_BADGER, N::DRINK}},
         }) {
        stage = c.stage;
        Fresh();
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << (c.thirsty ? ", thirsty" : ""));
        EveryChance(1.0f);
        // With the pause left in place, a new need would not arrive within the one second that
        // NextDraw allows for each of the 80 draws.
        needs().childNeedPause = 0.0f;
        std::set<N> drawn;
        N last = N::NONE;
        // Eighty draws make a missing kind very unlikely. With seven equally likely kinds and no
        // repeats, a given kind is passed over with a chance of 5/6 a draw after the first, and
        // (5/6)^79 is below one in a million.
        for (int i = 0; i < 80; ++i) {
            // Thirst also sets itself with time, as the thirst test below shows. Writing it before
            // each draw keeps the not-thirsty case from drifting into DRINK halfway through.
            needs().isChildThirst = c.thirsty;
            const N need = NextDraw();
            ASSERT_NE(need, N::NONE);
            EXPECT_NE(need, last);
            drawn.insert(need);
            last = need;
        }
        // Comparing whole sets catches both a need that is never drawn and one the stage must not
        // have. In the first case the child is thirsty, yet DRINK has to be absent at stage one.
        EXPECT_EQ(drawn, c.expected);
    }
}

TEST_F(ChildNeeds, AShownNeedIsDrawnWithItsChanceAndItsIconComesAfterThePause) {
    needs().childNeedChance[static_cast<size_t>(ChildNeed::ATTACK_MOUSE)] = 1.0f;
    Following();
    ASSERT_GE(RunUntil([&] { return needs().curNeed != ChildNeed::NONE; }, 1.0), 0.0);
    EXPECT_EQ(needs().curNeed, ChildNeed::ATTACK_MOUSE) << "the only need with a chance";
    // The need exists before its icon does. The wait below starts at the draw, so the 2 s it
    // measures is the pause itself.
    EXPECT_FALSE(hud().childIconImage->enabled());
    EXPECT_NEAR(RunUntil([&] { return hud().childIconImage->enabled(); }, 3.0), 2.0, 0.15);
    EXPECT_EQ(hud().childIconImage->sprite.texture,
              hud().childNeedSprites[static_cast<size_t>(ChildNeed::ATTACK_MOUSE)].texture);
    EXPECT_TRUE(hud().childIconBillboard->activeSelf());
}

TEST_F(ChildNeeds, WhereNoNeedCanBeTakenNothingIsDrawnAndTheDrawTriesAgainLater) {
    Run(3.0);
    EXPECT_EQ(needs().curNeed, ChildNeed::NONE) << "every chance 0";
    needs().childNeedChance[static_cast<size_t>(ChildNeed::EAT_BERRY)] = 1.0f;
    // Two seconds are 100 frames of 0.02 s, so a chance of one in eight per frame misses every
    // time with (7/8)^100, about two in a million.
    Run(2.0);  // one draw a frame, one in eight the berry
    EXPECT_EQ(needs().curNeed, ChildNeed::EAT_BERRY);
    // Removing the pause leaves the ban on repeats as the one thing that can keep the need empty
    // for the next three seconds.
    needs().childNeedPause = 0.0f;
    needs().ReportProgress(ChildNeed::EAT_BERRY);
    Run(3.0);
    EXPECT_EQ(needs().curNeed, ChildNeed::NONE) << "the berry again would be the same need";
}

TEST_F(ChildNeeds, AnUnmetNeedIsReplacedAfterFiveMinutesByAnother) {
    needs().childNeedChance[static_cast<size_t>(ChildNeed::EAT_BERRY)] = 1.0f;
    needs().childNeedChance[static_cast<size_t>(ChildNeed::EAT_ACORN)] = 1.0f;
    Run(2.5);
    const ChildNeed first = needs().curNeed;
    ASSERT_NE(first, ChildNeed::NONE);
    // Five minutes are 3000 steps of a tenth of a second. The checks at 2980 and at 2980 + 60 =
    // 3040 steps bracket that moment, with slack for when the need was drawn.
    Steps(2980);
    EXPECT_EQ(needs().curNeed, first);
    Steps(60);
    // Two needs have a chance, so a need that is neither the first nor NONE has to be the other
    // one.
    EXPECT_NE(needs().curNeed, first);
    EXPECT_NE(needs().curNeed, ChildNeed::NONE);
}

TEST_F(ChildNeeds, TheShownNeedIsWorthItsBaseThreeTimesOverAndAnyOtherActionItsBase) {
    struct Case {
        ChildNeed reported;
        float added;
        ChildNeed shownAfter;
        int growActions;
    };
    for (Case c : {Case{ChildNeed::EAT_ACORN, 30.0f, ChildNeed::NONE, 1},
                   Case{ChildNeed::ATTACK_SNAKE, 10.0f, ChildNeed::EAT_ACORN, 0}}) {
        Fresh();
        SCOPED_TRACE(static_cast<int>(c.reported));
        player().house = hollow;  // a home and a spouse: the grow quest may run
        player().haveWife = true;
        QuestSpawner& spawner = *QuestSpawner::Current();
        spawner.LoadQuest(GROW_QUEST, 0, 2);
        ASSERT_TRUE(spawner.curQuest);
        // Starting at 50 keeps the sum well below the stage's end: the shown need gives 50 + 30 =
        // 80, another action 50 + 10 = 60. Near the end, the report would finish the stage and
        // clear the need by itself.
        child().curStageProgressValue = 50.0f;
        needs().curNeed = ChildNeed::EAT_ACORN;
        needs().ReportProgress(c.reported);
        EXPECT_FLOAT_EQ(child().curStageProgressValue, 50.0f + c.added);
        EXPECT_EQ(needs().curNeed, c.shownAfter);
        // The quest is checked again because the report could have changed it, and the next line
        // reads through the handle.
        ASSERT_TRUE(spawner.curQuest);
        EXPECT_EQ(spawner.curQuest->curQuestProgress, c.growActions) << "the grow quest counts met needs";
    }
}

TEST_F(ChildNeeds, AKillCountsForTheChildOnlyForItsPreyWhileItIsOutAtStageTwo) {
    struct Case {
        const char* name;
        int stage;
        AIid kind;
        bool out;
        ChildNeed counted;
    };
    for (Case c : {Case{"a mouse", 2, AIid::MOUSE, true, ChildNeed::ATTACK_MOUSE},
                   Case{"a snake", 2, AIid::SNAKE, true, ChildNeed::ATTACK_SNAKE},
                   Case{"a badger", 2, AIid::BADGER, true, ChildNeed::ATTACK_BADGER},
                   Case{"a wolf", 2, AIid::WOLF, true, ChildNeed::NONE},
                   Case{"a squirrel", 2, AIid::SQUIRREL, true, ChildNeed::NONE},
                   Case{"a mouse, the child at home", 2, AIid::MOUSE, false, ChildNeed::NONE},
                   Case{"a mouse, a small child", 1, AIid::MOUSE, false, ChildNeed::NONE}}) {
        stage = c.stage;
        // The rebuild has to follow the stage assignment. It also gives each case a living animal,
        // since the previous case killed its own.
        Fresh();
        SCOPED_TRACE(c.name);
        if (c.out)
            Following();
        // Each kind gets its own worth, so the amount gained tells which need was counted: a kind
        // with value 3 adds 4. The + 1 makes even the kind with value 0 visible if it is counted
        // by mistake.
        for (int i = 0; i < CHILD_NEED_KINDS; ++i)
            child().progressForNeeds[static_cast<size_t>(i)] = static_cast<float>(i + 1);
        const float before = child().curStageProgressValue;
        // One animal stands in for every kind. Its identity is changed before the killing blow, so
        // the kill is judged by the new kind.
        mouse->AIid = c.kind;
        mouse->Damage(mouse->maxHealth);
        const float expected =
            c.counted == ChildNeed::NONE ? 0.0f : static_cast<float>(static_cast<int>(c.counted) + 1);
        EXPECT_FLOAT_EQ(child().curStageProgressValue - before, expected);
    }
}

TEST_F(ChildNeeds, AfterADrinkTheChildIsThirstyAgainTenSecondsLater) {
    EXPECT_NEAR(RunUntil([&] { return needs().isChildThirst; }, 12.0), 10.0 - 1.0, 0.05)
        << "the first thirst, 10 s from the figure's start (a second before the test began)";
    needs().ReportProgress(ChildNeed::DRINK);
    EXPECT_FALSE(needs().isChildThirst);
    const double again = RunUntil([&] { return needs().isChildThirst; }, 12.0);
    // The thirst may come up to about half a second late but never early, hence the exact lower
    // bound and the loose upper one.
    EXPECT_GE(again, 10.0);
    EXPECT_LE(again, 10.55);
}

// ---- the HUD's child controls -------------------------------------------------------------

TEST_F(ChildNeeds, TheChildControlsFollowTheStageTheStateAndWhereTheSquirrelIs) {
    // What a control should show, or - where the pass leaves it as it was.
    enum Shows { HIDDEN, SHOWN, LEFT };
    struct Case {
        const char* name;
        int stage;
        bool inside;
        ChildState state;
        bool buttonsEnabled;
        Shows call, uncall, outsideBar, insideBar, icon;
    };
    using S = ChildState;
    for (Case c : {
             Case{"no child", 0, false, S::DISABLED, true, HIDDEN, HIDDEN, HIDDEN, HIDDEN, HIDDEN},
             Case{"small, in the nest", 1, true, S::NEST_SITTING, true, LEFT, LEFT, LEFT, LEFT, SHOWN},
             Case{"small, away", 1, false, S::DISABLED, true, LEFT, LEFT, LEFT, LEFT, HIDDEN},
             Case{"older, in the nest", 2, true, S::NEST_SITTING, true, HIDDEN, HIDDEN, HIDDEN, SHOWN,
                  HIDDEN},
             Case{"older, at home", 2, false, S::DISABLED, true, SHOWN, HIDDEN, HIDDEN, HIDDEN, HIDDEN},
             Case{"older, following", 2, false, S::FOLLOWING, true, HIDDEN, SHOWN, SHOWN, HIDDEN, SHOWN},
             Case{"older, riding", 2, false, S::BACK_SITTING, true, HIDDEN, SHOWN, SHOWN, HIDDEN, HIDDEN},
             Case{"older, shrinking", 2, false, S::FOLLOWING, false, HIDDEN, HIDDEN, LEFT, HIDDEN, LEFT},
         }) {
        SCOPED_TRACE(c.name);
        child().childStage = c.stage;
        player().insideHouse = c.inside;
        // The state is written directly, without ChangeState, so the pass is tested on the bare
        // combination of values and no transition touches the controls first.
        child().state = c.state;
        script().childButtonsEnable = c.buttonsEnabled;
        struct Control {
            Shows expected;
            std::function<bool()> shown;
            std::function<void(bool)> show;
        };
        // The index printed on a failure follows this order: 0 call, 1 uncall, 2 outside bar, 3
        // inside bar, 4 icon.
        const Control controls[] = {
            {c.call, [&] { return Shown(hud().childCallButton); },
             [&](bool on) { hud().childCallButton->gameObject().SetActive(on); }},
            {c.uncall, [&] { return Shown(hud().childUncallButton); },
             [&](bool on) { hud().childUncallButton->gameObject().SetActive(on); }},
            {c.outsideBar, [&] { return hud().childBarOutside.IsEnable(); },
             [&](bool on) { hud().childBarOutside.IsEnable(on); }},
            {c.insideBar, [&] { return hud().childBarInside.IsEnable(); },
             [&](bool on) { hud().childBarInside.IsEnable(on); }},
            {c.icon, [&] { return hud().childIconBillboard->activeSelf(); },
             [&](bool on) { hud().childIconBillboard->SetActive(on); }},
        };
        // Each control starts the other way round: the pass must set what it shows, and
        // what it leaves stays.
        for (const Control& control : controls)
            control.show(control.expected != SHOWN);
        Steps(1);
        for (size_t i = 0; i < std::size(controls); ++i) {
            const Control& control = controls[i];
            // A control that is to be left alone was switched on above, so it must still be on
            // after the pass.
            const bool expected = control.expected == LEFT ? true : control.expected == SHOWN;
            EXPECT_EQ(control.shown(), expected) << "control " << i;
        }
    }
}

TEST_F(ChildNeeds, InWinterEveryChildControlIsHiddenWithinATenthOfASecond) {
    Following();
    needs().isChildThirst = true;
    wm().ShowChildSpecialButton(WindowManager::ChildSpecialButtonState::CHILD_DRINK);
    hud().childEatButton->gameObject().SetActive(true);
    // One pass before the season changes brings up the uncall button and the outside bar. The
    // assertions below confirm it, so finding them hidden later means that winter turned them off.
    Steps(1);
    ASSERT_TRUE(Shown(hud().childUncallButton));
    ASSERT_TRUE(hud().childBarOutside.IsEnable());
    Managers::seasonManager->curSeason = Season::WINTER;
    Steps(1);
    for (const Handle<Button>& b : {hud().childCallButton, hud().childUncallButton, hud().childEatButton})
        EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(hud().childBarOutside.IsEnable());
    EXPECT_FALSE(hud().childBarInside.IsEnable());
    EXPECT_FALSE(wm().childSpecialButton->activeSelf());
    EXPECT_FALSE(hud().childIconBillboard->activeSelf());
}

}  // namespace
}  // namespace ho::test
