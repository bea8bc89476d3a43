// What the player's actions and the hollows tell the running quest, with which values and
// at which point of the action (a quest reads the state the event leaves behind).
#include <vector>

#include "../player/ActionsFixture.h"
#include "QuestDraw.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "game/family/ChildManager.h"
#include "game/quests/QuestKind.h"
#include "game/quests/QuestSpawner.h"

namespace ho::test {
namespace {

using Resource = ItemScript::ItemResource;

// Stands for the running quest and notes each event with the state around it.
class RecordingQuest final : public QuestKind {
    HO_QUEST(RecordingQuest)
public:
    // A copy of the event and of the state at the moment it arrived. The tests look only after the
    // whole action is over, when the live values can no longer show whether the event came before
    // or after a change.
    struct Heard {
        QuestEvent e;
        int value1, value2;
        int satiety;
        bool inside;
        int nestDurability, curNest, curFood;
        int childStage;
    };
    std::vector<Heard> heard;

    RecordingQuest() : QuestKind(0) {}
    void Init() override {}
    // Never fulfilled, so the recorder does not count as done while a test is still listening.
    bool IsSatisfies() override { return false; }
    // Without a current hollow the three hollow values are recorded as -1. The player and child
    // managers are read unchecked, so both must exist before any event is sent.
    void EventAction(QuestEvent e, int32_t value1, int32_t value2) override {
        const PlayerManager& pm = *Managers::playerManager;
        const House* h = pm.house.get();
        // The values follow the field order of Heard. Most are plain ints, so reordering the
        // fields without changing this line would compile and mix them up.
        heard.push_back({e, value1, value2, pm.curHungry, pm.insideHouse, h ? h->nestDurability : -1,
                         h ? h->curNest : -1, h ? h->curFood : -1, Managers::childManager->childStage});
    }
};

struct QuestEventsTest : ActionsFixture {
    Handle<RecordingQuest> recorder;

    // The HUD flag is set before the base fixture runs, and the quests are installed after it
    // because they need the quest manager on the registry. The recorder then takes the running
    // quest's place directly, without a draw.
    void SetUp() override {
        withHud = true;
        ActionsFixture::SetUp();
        QuestSpawner& spawner = InstallQuests();
        recorder = GameObject::Create("Recorder")->AddComponent<RecordingQuest>();
        spawner.curQuest = recorder.get();
    }
    const std::vector<RecordingQuest::Heard>& heard() { return recorder->heard; }
};

struct OneItem : QuestEventsTest {
    // The layout is filled in the constructor because gtest calls SetUp only after construction.
    OneItem() { layout = {{Resource::BERRY, 10}}; }
};

TEST_F(OneItem, EatingTellsTheItemAndTheSatietyGainedAfterSatietyRose) {
    // The berry is worth 10, but 95 + 10 is capped at 100, so the event must carry the 5 really
    // gained.
    player().curHungry = 95;
    script().EatButton();
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].e, QuestEvent::FOOD_EATED);
    EXPECT_EQ(heard()[0].value1, static_cast<int>(Resource::BERRY));
    EXPECT_EQ(heard()[0].value2, 5) << "only what was missing of 100";
    EXPECT_EQ(heard()[0].satiety, 100);
}

struct OneToadstool : QuestEventsTest {
    OneToadstool() { layout = {{Resource::BAD_FOOD, -20}}; }
};

TEST_F(OneToadstool, EatingBadFoodTellsTheSatietyLost) {
    // 50 - 20 = 30 stays above zero, so the full loss is reported, as a negative number.
    player().curHungry = 50;
    script().EatButton();
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].value1, static_cast<int>(Resource::BAD_FOOD));
    EXPECT_EQ(heard()[0].value2, -20);
    EXPECT_EQ(heard()[0].satiety, 30);
}

TEST_F(OneItem, StoringFoodTellsItsPointsAfterTheHeapGrew) {
    // Replaces the 10 from the layout, so the reported 7 must come from the item's current points.
    item().points = 7;
    script().PickButton();
    Inside();
    // Drops what picking up and entering have told, so that only the storing is counted.
    recorder->heard.clear();
    hollow->curFood = 3;
    // The same button now stores the carried berry because the squirrel is inside: the heap goes
    // from 3 to 3 + 7 = 10.
    script().PickButton();
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].e, QuestEvent::DROP_IN_HOUSE);
    EXPECT_EQ(heard()[0].value1, static_cast<int>(Resource::BERRY));
    EXPECT_EQ(heard()[0].value2, 7);
    EXPECT_EQ(heard()[0].curFood, 10);
}

struct OneBranch : QuestEventsTest {
    OneBranch() { layout = {{Resource::BRANCH, 25, {0.0f, 0.0f, 0.5f}, false}}; }
};

TEST_F(OneBranch, AddingABranchTellsItsQualityAfterTheNestChanged) {
    script().PickButton();
    Inside();
    recorder->heard.clear();
    hollow->curNest = 4;
    script().PickButton();
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].e, QuestEvent::DROP_IN_HOUSE);
    EXPECT_EQ(heard()[0].value1, static_cast<int>(Resource::BRANCH));
    EXPECT_EQ(heard()[0].value2, 25);
    // The nest counts branches, so it grows by one whatever the quality; the 25 travels only in
    // the event.
    EXPECT_EQ(heard()[0].curNest, 5);
}

TEST_F(OneBranch, EnteringAHollowIsToldAfterItsNestWore) {
    hollow->haveNest = true;
    hollow->nestDurability = 50;
    Inside();
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].e, QuestEvent::HOUSE_ENTER);
    EXPECT_TRUE(heard()[0].inside);
    // Entering costs the nest one point, 50 to 49, and the quest already sees the lower value.
    EXPECT_EQ(heard()[0].nestDurability, 49);
}

TEST_F(OneBranch, EveryWayOfFallingAsleepIsToldOnce) {
    struct Case {
        const char* where;
        bool inside, nest;
    };
    // The cases share one world and one hollow, so each pass sets the nest again and must end
    // awake and outside for the next.
    for (Case c :
         {Case{"outside", false, false}, Case{"in a hollow", true, false}, Case{"in a nest", true, true}}) {
        SCOPED_TRACE(c.where);
        hollow->haveNest = c.nest;
        hollow->nestDurability = 15;  // a sleep in the nest wears it out
        if (c.inside)
            Inside();
        // Going inside tells its own event, which must not count as falling asleep.
        recorder->heard.clear();
        script().SleepButton();
        ASSERT_EQ(heard().size(), 1u);
        EXPECT_EQ(heard()[0].e, QuestEvent::SLEEPED);
        g.Run(8.0);  // the block screen ends the sleep
        ASSERT_FALSE(player().sleeping);
        script().ExitHouseButton();
    }
}

TEST_F(OneBranch, DrinkingTellsTheDrinkThenAMealBeforeSatietyRises) {
    player().curHungry = 40;
    script().DrinkingButton();
    ASSERT_EQ(heard().size(), 2u);
    EXPECT_EQ(heard()[0].e, QuestEvent::WATER_DRINKED);
    EXPECT_EQ(heard()[1].e, QuestEvent::FOOD_EATED);
    // A drink counts as a meal with no item and no gain: both values are 0, and satiety goes from
    // 40 to 50 only after the two events.
    EXPECT_EQ(heard()[1].value1, 0);
    EXPECT_EQ(heard()[1].value2, 0);
    EXPECT_EQ(heard()[1].satiety, 40);
    EXPECT_EQ(player().curHungry, 50);
}

TEST_F(OneBranch, EatingFromTheHeapTellsThePortionAfterSatietyRose) {
    Inside();
    recorder->heard.clear();
    hollow->curFood = 5;
    player().foodFromHeapMultiplier = 3;  // as the game is tuned
    player().curHungry = 20;
    script().EatButton();
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].e, QuestEvent::FOOD_EATED);
    EXPECT_EQ(heard()[0].value1, 0);
    // The event carries the food points taken, before the multiplier: 5 points raise satiety by 5
    // * 3, from 20 to 35.
    EXPECT_EQ(heard()[0].value2, 5);
    EXPECT_EQ(heard()[0].satiety, 20 + 5 * player().foodFromHeapMultiplier);
}

TEST_F(OneBranch, TakingASpouseIsToldAndOfferedOnlyWhileTheSpouseQuestMayBe) {
    // The hollow is assigned instead of entered, so no enter event precedes the one for the
    // spouse.
    player().house = hollow;
    GameObject* spouse = GameObject::Create("Wife");
    spouse->layer = Layers::SPOUSES;
    spouse->AddComponent<SphereCollider>()->SetTrigger(true);
    spouse->transform().SetPosition({0.5f, 0.0f, 0.0f});
    WindowManager& wm = *Managers::windowManager;
    using State = WindowManager::SpecialButtonState;
    // Frames must run before the squirrel notices the spouse's trigger; the later checks change
    // only the level and call UpdateButtons themselves.
    g.Run(0.1);
    ASSERT_TRUE(script().haveFamilyObj);
    EXPECT_FALSE(wm.SpecialButtonShown()) << "level 1 is too young for a spouse";

    player().level = 2;
    script().UpdateButtons();
    EXPECT_TRUE(wm.SpecialButtonShown());
    EXPECT_EQ(wm.specialButtonState, State::FAMILY_CREATE);
    // Going back to level 1 checks that a button already on show is also withdrawn.
    player().level = 1;
    script().UpdateButtons();
    EXPECT_FALSE(wm.SpecialButtonShown());

    player().level = 2;
    script().UpdateButtons();
    script().FamilyCreateButton();
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_EQ(heard()[0].e, QuestEvent::HAVE_WIFE);
    EXPECT_TRUE(player().haveWife);
    script().UpdateButtons();
    EXPECT_FALSE(wm.SpecialButtonShown()) << "no second spouse";
}

TEST_F(OneBranch, CreatingAChildIsToldAfterTheFoodWasPaidAndTheFirstStageBegan) {
    player().haveWife = true;
    // The spouse's home is made this very hollow, the one the squirrel enters and whose heap pays
    // for the child.
    player().familyHouseId = hollow->houseId;
    hollow->maxFood = 20;
    hollow->curFood = 17;
    Inside();
    script().ChildCreateButton();
    ASSERT_EQ(heard().size(), 2u);
    EXPECT_EQ(heard()[0].e, QuestEvent::HOUSE_ENTER);
    EXPECT_EQ(heard()[1].e, QuestEvent::HAVE_CHILD);
    // 16 of the 17 points are gone when the event arrives, and the child is already at stage 1.
    // The list was not cleared after entering, so this is the second event.
    EXPECT_EQ(heard()[1].curFood, 1);
    EXPECT_EQ(heard()[1].childStage, 1);
}

}  // namespace
}  // namespace ho::test
