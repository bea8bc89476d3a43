// The twenty-two quest kinds: their order, when each may be offered, and the goals, events
// and rewards of each.
#include <set>
#include <string>
#include <vector>

#include "../MarkerOnScreen.h"
#include "QuestFixture.h"
#include "engine/ui/Image.h"
#include "game/quests/kinds/CollectFood.h"
#include "game/quests/kinds/FindHome.h"
#include "game/quests/kinds/HuntMouseQuest.h"
#include "game/quests/kinds/RepairNestQuest.h"
#include "game/seasons/SeasonManager.h"
#include "game/world/ItemScript.h"

namespace ho::test {
namespace {

using Item = ItemScript::ItemResource;

// Events carry their subject as a plain int, so a kill sends an animal's AIid where a drop sends
// an item's number. The same number can therefore stand for a mouse or an item, and the kinds have
// to look at the event's type as well.
int Id(Item item) {
    return static_cast<int>(item);
}

// AIid of the animals.
constexpr int MOUSE = 0, SNAKE = 1;

// Adds a baseline for experience to the quest fixture, so the tests can tell what was paid by the
// difference in curExp.
struct QuestKindsTest : QuestFixture {
    int exp0 = 0;
    void SetUp() override {
        QuestFixture::SetUp();
        // Read after the base SetUp, so the baseline is whatever experience the fixture leaves the
        // player with.
        exp0 = player().curExp;
    }
    // The sum over the whole test, not the last payment: two hunger quests paying 60 and 100 read
    // as 160. Tests that finish several quests must expect the total or take the value before each
    // one.
    int Gained() const { return Managers::playerManager->curExp - exp0; }
    // A quest completed during a frame is destroyed at that frame's end, so once frames have
    // run it is asked through a handle: gone, or still there and marked completed. Gone could
    // also mean cancelled; the tests tell the two apart by the reward paid.
    static bool Done(const Handle<IQuest>& quest) { return !quest || quest->completed; }
};

// A kind's position in this list is its index, which the other tests pass to Run, Helper and
// Template and which LoadQuest takes for a saved quest. Inserting a kind in the middle would shift
// the meaning of each later index.
TEST_F(QuestKindsTest, TheKindsStandInTheirPermanentOrder) {
    const std::vector<std::string> kinds = {"FindHome",
                                            "CraftNest",
                                            "Sleep",
                                            "Hungry",
                                            "HuntSquirrelQuest",
                                            "CollectFood",
                                            "WifeQuest",
                                            "ChildQuest",
                                            "GoldCornQuest",
                                            "ExploreQuest",
                                            "RepairNestQuest",
                                            "HuntMouseQuest",
                                            "HuntSnakeQuest",
                                            "CollectBerryQuest",
                                            "CollectCornQuest",
                                            "CollectMushroomQuest",
                                            "ThirstQuest",
                                            "ChildGrowQuest",
                                            "WinterPrepareQuest",
                                            "GetWarmQuest",
                                            "HuntBadgerQuest",
                                            "IceCornQuest"};
    // The two size checks are asserts because the loop below indexes both lists by the positions
    // of `kinds`.
    ASSERT_EQ(quests().questHelpers.size(), kinds.size());
    ASSERT_EQ(quests().questTemplates.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        EXPECT_EQ(quests().questHelpers[i]->TypeName(), kinds[i]);
        EXPECT_EQ(quests().Template(static_cast<int>(i))->TypeName(), kinds[i]);
        // Kinds 0 to 17 use their own index as title image. The child-growing kind at 17 also
        // takes image 18 for its later stage, so the kinds after it are shifted by one: index 18
        // uses 19 and index 21 uses 22.
        const int image = static_cast<int>(i) < 18 ? static_cast<int>(i) : static_cast<int>(i) + 1;
        EXPECT_EQ(quests().questHelpers[i]->helpImageId, image);
    }
    EXPECT_FALSE(quests().questTemplates[0]->activeInHierarchy()) << "templates are only copied";
}

// The state a kind's gates are tried against. The defaults describe a level 1 player in summer
// with a hollow but no nest, spouse or child. Cases that assign a whole `{...}` get these defaults
// for the fields they leave out, and the named fields must follow the order of declaration here,
// or the initialiser does not compile.
struct Situation {
    bool home = true;
    bool nest = false;
    int durability = 0;
    int level = 1;
    Season season = Season::SUMMER;
    int satiety = 50;
    bool thirsty = false;
    bool wife = false;
    // On a scale to 1000, so 299 is 29.9 % and 300 is 30 %.
    float warmth = 1000.0f;
    int rest = 50;
    float seasonPlayed = 0.0f;  // share of the season's length
    int food = 0;               // in the current hollow, of 20
    // 0 means there is no child; stages 1 and 2 are a growing one.
    int childStage = 0;
};

// One row of the table: the kind at `index` must answer `offered` when asked in `situation`.
// `what` appears in the trace of a failure, as the index alone would not tell which gate went
// wrong.
struct OfferCase {
    const char* what;
    int index;
    Situation situation;
    bool offered;
};

TEST_F(QuestKindsTest, EachKindIsOfferedExactlyWhenItsGatesHold) {
    const Situation home;
    // Works on a copy, so `home` stays the common starting point. A change may set single fields
    // of that copy or replace it altogether; in the second case the values come from the defaults
    // of Situation, which are also those of `home`.
    auto with = [&](auto change) {
        Situation s = home;
        change(s);
        return s;
    };
    const Situation noHome = with([](Situation& s) { s.home = false; });
    const Situation level2 = with([](Situation& s) { s.level = 2; });
    const Situation level3 = with([](Situation& s) { s.level = 3; });
    const Situation level3Winter = with([](Situation& s) {
        s.level = 3;
        s.season = Season::WINTER;
    });
    const Situation nest50 = with([](Situation& s) {
        s.nest = true;
        s.durability = 50;
    });
    // Limits are tested from both sides: hunger is offered at 30 and not at 31, repair at 69 and
    // not at 70, winter preparation from 0.8 of the season and with 9 food but not 10 of 20. Most
    // refusals differ in one respect from a situation that would be accepted, so a failure points
    // to a single gate.
    const std::vector<OfferCase> cases = {
        {"find home without one", 0, noHome, true},
        {"find home with one", 0, home, false},
        {"nest for a hollow without one", 1, home, true},
        {"nest for a hollow with one", 1, nest50, false},
        {"nest without a hollow", 1, noHome, false},
        {"sleep with a nest", 2, nest50, true},
        {"sleep without a nest", 2, home, false},
        {"sleep when rest is too high", 2,
         with([](Situation& s) { s = {.nest = true, .durability = 50, .rest = 900}; }), false},
        {"hunger at 30 %", 3, with([](Situation& s) { s.satiety = 30; }), true},
        {"hunger at 31 %", 3, with([](Situation& s) { s.satiety = 31; }), false},
        {"hunger without a home", 3, with([](Situation& s) { s = {.home = false, .satiety = 10}; }), false},
        {"squirrel hunt at level 3", 4, level3, true},
        {"squirrel hunt at level 2", 4, level2, false},
        {"squirrel hunt without a home", 4, with([](Situation& s) { s = {.home = false, .level = 3}; }),
         false},
        {"collect food at level 2", 5, level2, true},
        {"collect food at level 3", 5, level3, false},
        {"collect food without a home", 5, noHome, false},
        {"spouse at level 2", 6, level2, true},
        {"spouse at level 1", 6, home, false},
        {"spouse in winter", 6, with([](Situation& s) { s = {.level = 2, .season = Season::WINTER}; }),
         false},
        {"spouse with one", 6, with([](Situation& s) { s = {.level = 2, .wife = true}; }), false},
        {"spouse without a home", 6, with([](Situation& s) { s = {.home = false, .level = 2}; }), false},
        {"child", 7, with([](Situation& s) { s = {.level = 5, .wife = true}; }), true},
        {"child with one", 7, with([](Situation& s) { s = {.level = 5, .wife = true, .childStage = 1}; }),
         false},
        {"child without a spouse", 7, with([](Situation& s) { s.level = 5; }), false},
        {"child in winter", 7,
         with([](Situation& s) { s = {.level = 5, .season = Season::WINTER, .wife = true}; }), false},
        // Not signed in to the games service here.
        {"golden acorn", 8, level3, false},
        {"explore", 9, level3, false},
        {"repair at 69", 10, with([](Situation& s) { s = {.nest = true, .durability = 69}; }), true},
        {"repair at 70", 10, with([](Situation& s) { s = {.nest = true, .durability = 70}; }), false},
        {"repair without a nest", 10, home, false},
        {"mouse hunt at level 1", 11, home, true},
        {"mouse hunt without a home", 11, noHome, false},
        {"snake hunt in summer", 12, level3, true},
        {"snake hunt in winter", 12, level3Winter, false},
        {"berries in summer", 13, level3, true},
        {"berries in winter", 13, level3Winter, false},
        {"berries at level 2", 13, level2, false},
        {"acorns in winter", 14, level3Winter, true},
        {"mushrooms in winter", 15, level3Winter, false},
        {"mushrooms in summer", 15, level3, true},
        {"thirst when thirsty", 16, with([](Situation& s) { s.thirsty = true; }), true},
        {"thirst when not", 16, home, false},
        {"thirst without a home", 16, with([](Situation& s) { s = {.home = false, .thirsty = true}; }),
         false},
        {"child grows without a child", 17, with([](Situation& s) { s.wife = true; }), false},
        {"child grows at stage 1", 17, with([](Situation& s) { s = {.wife = true, .childStage = 1}; }), true},
        {"child grows at stage 2", 17, with([](Situation& s) { s = {.wife = true, .childStage = 2}; }), true},
        {"child grows in winter", 17,
         with([](Situation& s) { s = {.season = Season::WINTER, .wife = true, .childStage = 2}; }), false},
        {"winter prepare at 80 % of summer", 18, with([](Situation& s) { s.seasonPlayed = 0.8f; }), true},
        {"winter prepare at 79 %", 18, with([](Situation& s) { s.seasonPlayed = 0.79f; }), false},
        {"winter prepare in winter", 18,
         with([](Situation& s) { s = {.season = Season::WINTER, .seasonPlayed = 0.9f}; }), false},
        {"winter prepare, hollow 9 of 20", 18,
         with([](Situation& s) { s = {.seasonPlayed = 0.9f, .food = 9}; }), true},
        {"winter prepare, hollow half full", 18,
         with([](Situation& s) { s = {.seasonPlayed = 0.9f, .food = 10}; }), false},
        {"winter prepare without a home", 18,
         with([](Situation& s) { s = {.home = false, .seasonPlayed = 0.9f}; }), false},
        {"warmth at 29.9 %", 19, with([](Situation& s) { s = {.season = Season::WINTER, .warmth = 299.0f}; }),
         true},
        {"warmth at 30 %", 19, with([](Situation& s) { s = {.season = Season::WINTER, .warmth = 300.0f}; }),
         false},
        {"warmth in summer", 19, with([](Situation& s) { s.warmth = 100.0f; }), false},
        {"badger hunt at level 3", 20, level3, true},
        {"ice acorn", 21, level3Winter, false},
    };
    // Each pass writes all the fields of Situation into the game, even those the case does not
    // care about, because the cases share one fixture and a value left by an earlier row would
    // otherwise decide a later one.
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Situation& s = c.situation;
        // Having a home is nothing more than this pointer. The hollow's nest and food are set
        // below in either case, so a refusal without a home comes from the missing house and not
        // from an empty hollow.
        player().house = s.home ? hollows[0] : nullptr;
        hollow().haveNest = s.nest;
        hollow().nestDurability = s.durability;
        player().level = s.level;
        Managers::seasonManager->curSeason = s.season;
        player().curHungry = s.satiety;
        player().thirsty = s.thirsty;
        player().haveWife = s.wife;
        player().freezeStats.curFreeze = s.warmth;
        player().curSleep = s.rest;
        hollow().curFood = s.food;
        Managers::childManager->childStage = s.childStage;
        SeasonManager& seasons = *Managers::seasonManager;
        // The time played is a share of the season's length, so it is worked out after the case's
        // season is in place. With 0.8 the season is four fifths over, whatever its length.
        seasons.curSeason_Cooldown_Mins = s.seasonPlayed * seasons.SeasonLength();
        // The helper is asked directly and no quest is started, so no row leaves a running quest
        // behind for the next.
        EXPECT_EQ(quests().Helper(c.index)->IsSatisfies(), c.offered);
    }
}

// ---- counting kinds -----------------------------------------------------------------

TEST_F(QuestKindsTest, AMouseHuntCountsMiceOnlyAndPaysPerKill) {
    IQuest& hunt = Run(11);
    // The goal is drawn as 1 or 2 when the quest starts. Fixing it at 2 keeps the first kill from
    // completing the quest on some runs.
    hunt.neededQuestProgress = 2;
    Send(QuestEvent::AI_KILLED, MOUSE);
    EXPECT_EQ(progressText(), "1/2");
    // Neither of these may count: the first has the right event with the wrong animal, the second
    // has the mouse's number with the wrong event.
    Send(QuestEvent::AI_KILLED, SNAKE);
    Send(QuestEvent::DROP_IN_HOUSE, MOUSE);
    EXPECT_EQ(hunt.curQuestProgress, 1);
    EXPECT_EQ(Gained(), 0);
    Send(QuestEvent::AI_KILLED, MOUSE);
    // The quest can still be read through its reference here, since no frame has run since it was
    // completed, although the spawner has already let go of it, as the last check shows.
    EXPECT_TRUE(hunt.completed);
    // Two mice at 40 each; nothing was paid after the first, so the reward comes in one sum at the
    // goal.
    EXPECT_EQ(Gained(), 80);
    EXPECT_EQ(rewardText(), "+80");
    EXPECT_EQ(progressText(), "");
    EXPECT_FALSE(quest());
}

TEST_F(QuestKindsTest, GoalsAreDrawnOverTheirWholeRanges) {
    struct Range {
        int index;
        std::set<int> goals;
    };
    // Comparing sets checks both directions: each goal in the range turns up and none outside it
    // does. If three goals are equally likely, the chance that a given one is missed in 60 draws
    // is (2/3)^60, about 3 in 100 billion, so a failure is hardly bad luck.
    for (const Range& r : {Range{11, {1, 2}}, Range{20, {1, 2}}, Range{5, {3, 4, 5}}, Range{15, {3, 4, 5}}}) {
        SCOPED_TRACE(r.index);
        std::set<int> drawn;
        for (int i = 0; i < 60; ++i) {
            drawn.insert(Run(r.index).neededQuestProgress);
            quest()->Cancel();
        }
        EXPECT_EQ(drawn, r.goals);
    }
}

TEST_F(QuestKindsTest, CollectingFoodCountsEveryFoodButNotBranches) {
    IQuest& collect = Run(5);
    collect.neededQuestProgress = 3;
    // A drop counts as one whatever amount comes with it: this berry carries 10 and the text below
    // still reads 1/3. The branch is not food, and the kill is ignored although it carries the
    // berry's number.
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::BERRY), 10);
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::BRANCH), 10);
    Send(QuestEvent::AI_KILLED, Id(Item::BERRY));
    EXPECT_EQ(progressText(), "1/3");
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::MUSHROOM), 10);
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::CORN), 15);
    EXPECT_TRUE(collect.completed);
    EXPECT_EQ(Gained(), 60);
}

TEST_F(QuestKindsTest, CollectingAcornsCountsAcornsOnly) {
    IQuest& collect = Run(14);
    collect.neededQuestProgress = 3;
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::BERRY), 10);
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::MUSHROOM), 10);
    // CORN is the item shown to the player as an acorn, and the only one of these three drops that
    // moves the count.
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::CORN), 15);
    EXPECT_EQ(progressText(), "1/3");
}

// ---- single-step kinds ----------------------------------------------------------------

TEST_F(QuestKindsTest, SingleStepKindsAreDoneByTheirEventAlone) {
    struct Case {
        int index;
        QuestEvent done;
        int reward;
    };
    const std::vector<Case> cases = {
        {0, QuestEvent::HOUSE_ENTER, 60},      {2, QuestEvent::SLEEPED, 40},
        {6, QuestEvent::HAVE_WIFE, 100},       {7, QuestEvent::HAVE_CHILD, 200},
        {8, QuestEvent::GOLD_CORN_FINDED, 60}, {9, QuestEvent::TERRITORY_EXPLORED, 40},
        {16, QuestEvent::WATER_DRINKED, 30},   {21, QuestEvent::ICE_CORN_FINDED, 100}};
    // Set once for the whole table; each case ends its quest, so the next starts with none
    // running.
    Home();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        IQuest& q = Run(c.index);
        // The title is looked up by image and not by index, because the two differ for the last
        // case: kind 21 has image 22.
        EXPECT_EQ(nameText(), QuestKind::NameText(q.helpImageId));
        // None of these three finishes a kind in the table, so a kind that completed on just any
        // event would be caught here.
        for (QuestEvent other :
             {QuestEvent::FOOD_EATED, QuestEvent::DROP_IN_HOUSE, QuestEvent::CHILD_GROW_ACTION})
            Send(other, 0, 10);
        EXPECT_FALSE(q.completed);
        // Experience adds up over the table, so each reward is measured from the value just before
        // its event.
        const int before = Gained();
        Send(c.done);
        EXPECT_TRUE(q.completed);
        EXPECT_EQ(q.curQuestProgress, q.neededQuestProgress);
        EXPECT_EQ(Gained() - before, c.reward);
        EXPECT_FALSE(quest());
    }
}

// ---- kinds with their own logic --------------------------------------------------------

TEST_F(QuestKindsTest, RepairingCountsBranchesIntoItsOwnHollowUpToAFullNest) {
    // Both nests start below 70, the limit under which a repair may be offered. Both have to
    // exist, as the quest must tell its own hollow from another with a nest.
    for (House* h : {hollows[0].get(), hollows[1].get()}) {
        h->haveNest = true;
        h->nestDurability = 60;
    }
    Home(0);
    auto& repair = static_cast<RepairNestQuest&>(Run(10));
    EXPECT_EQ(repair.houseId, 0);
    EXPECT_EQ(progressText(), "60/100");
    // The nest is changed before the drop is reported, so the quest finds the new state when the
    // event arrives. The amounts agree with it: 60 + 25 is 85, and the last 15 make 100.
    hollow(0).nestDurability = 85;
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::BRANCH), 25);
    EXPECT_EQ(progressText(), "85/100");

    // The quest remembered hollow 0 as its houseId when it started. A branch dropped in hollow 1
    // is left out, even though that nest is full, and the progress stays at 85.
    Home(1);
    hollow(1).nestDurability = 100;
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::BRANCH), 40);
    EXPECT_FALSE(repair.completed) << "another hollow's nest";
    EXPECT_EQ(repair.curQuestProgress, 85);

    Home(0);
    hollow(0).nestDurability = 100;
    // A full nest is not enough: food dropped there does not make the quest look at it, and only
    // the branch after it completes the repair.
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::CORN), 15);
    EXPECT_FALSE(repair.completed);
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::BRANCH), 15);
    EXPECT_TRUE(repair.completed);
    EXPECT_EQ(Gained(), 60);
}

TEST_F(QuestKindsTest, BuildingANestFollowsTheCurrentHollowsBranches) {
    Home(0);
    hollow(0).curNest = 3;
    IQuest& build = Run(1);
    EXPECT_EQ(progressText(), "3/20");
    // The progress is read from the hollow and not added up from the event, which carries 20 here
    // while the count goes from 3 to 4.
    hollow(0).curNest = 4;
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::BRANCH), 20);
    EXPECT_EQ(progressText(), "4/20");
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::BERRY), 10);
    EXPECT_EQ(build.curQuestProgress, 4);
    // The last branch: the hollow now has its nest.
    hollow(0).curNest = 0;
    // With the nest built the branch count is back at 0, so completion has to be recognised by
    // haveNest; comparing the count with 20 would miss it.
    hollow(0).haveNest = true;
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::BRANCH), 20);
    EXPECT_TRUE(build.completed);
    EXPECT_EQ(Gained(), 60);
}

TEST_F(QuestKindsTest, EnteringAnyHollowWithANestCompletesTheNestQuestForTwenty) {
    Home(0);
    hollow(0).curNest = 5;
    IQuest& build = Run(1);
    // Progress follows the hollow the player is in and may fall, here from 5 branches to 2,
    // because the quest is not tied to the hollow it started in.
    hollow(1).curNest = 2;
    Home(1);
    Send(QuestEvent::HOUSE_ENTER);
    EXPECT_EQ(progressText(), "2/20") << "entering a hollow without a nest shows its branches";
    hollow(0).haveNest = true;
    Home(0);
    Send(QuestEvent::HOUSE_ENTER);
    EXPECT_TRUE(build.completed);
    // Moving into a hollow that already has a nest pays 20, against 60 for laying the last branch.
    EXPECT_EQ(Gained(), 20);
}

TEST_F(QuestKindsTest, HungerAtTwentyPercentAimsAtSeventyAndPaysByHowItIsReached) {
    Home();
    player().curHungry = 20;
    IQuest& hunger = Run(3);
    // The goal is the satiety at the start plus 50. The text shows the share of that goal in
    // percent, rounded down: 20 of 70 is 28 and 69 of 70 is 98.
    EXPECT_EQ(hunger.neededQuestProgress, 70);
    EXPECT_EQ(hunger.curQuestProgress, 20);
    EXPECT_EQ(progressText(), "28/100");
    player().curHungry = 69;
    Send(QuestEvent::FOOD_EATED, Id(Item::BERRY), 49);
    EXPECT_EQ(progressText(), "98/100");
    player().curHungry = 70;
    // The goal is reached at this point, but sleeping is no meal and does not make the quest look;
    // the next bite does.
    Send(QuestEvent::SLEEPED);
    EXPECT_FALSE(hunger.completed);
    Send(QuestEvent::FOOD_EATED, Id(Item::BERRY), 1);
    EXPECT_TRUE(hunger.completed);
    EXPECT_EQ(Gained(), 60);

    // Satiety that rises without a meal (a drink) is found by the check once a second.
    player().curHungry = 10;
    // Held by a handle because frames run below, and a quest completed in one of them is destroyed
    // at its end.
    Handle<IQuest> second = &Run(3);
    EXPECT_EQ(second->neededQuestProgress, 60);
    player().curHungry = 65;
    // Satiety 65 is already past the goal of 60, but 0.9 s is short of the check. The next 0.2 s
    // take it past one second, and the quest ends for 100 on top of the 60 paid before.
    g.Run(0.9);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->completed);
    g.Run(0.2);
    EXPECT_TRUE(Done(second));
    EXPECT_EQ(Gained(), 160);
}

TEST_F(QuestKindsTest, HungerGoalsStayBetweenHalfAndAllOfTheMaximum) {
    Home();
    // A satiety of 0 or less counts as 0, which gives a goal of 50 and a text of 0/100. From 30
    // the goal is 80, and 30 of 80 is 37.5 %, shown as 37.
    for (int satiety : {-20, 0, 30}) {
        SCOPED_TRACE(satiety);
        player().curHungry = satiety;
        IQuest& hunger = Run(3);
        EXPECT_EQ(hunger.neededQuestProgress, satiety <= 0 ? 50 : 80);
        EXPECT_EQ(progressText(), satiety <= 0 ? "0/100" : "37/100");
        hunger.Cancel();
    }
}

TEST_F(QuestKindsTest, HomeMarkersPointAtTheHollowsAheadUntilAHollowIsEntered) {
    auto& find = static_cast<FindHome&>(Run(0));
    // The markers are looked at only after a frame has run, which gives the quest time to place
    // them. There is one for each hollow, in the hollows' order.
    Frames(1);
    ASSERT_EQ(find.homeImages.size(), size_t{HOLLOWS});
    EXPECT_TRUE(find.homeImages[0]->enabled()) << "House_0 lies ahead";
    EXPECT_FALSE(find.homeImages[1]->enabled()) << "House_1 lies behind";
    // Half a turn about the vertical axis swaps ahead and behind, so the two markers must change
    // places.
    squirrel->transform().SetRotation(Quat::Euler(0.0f, 180.0f, 0.0f));
    Frames(1);
    EXPECT_FALSE(find.homeImages[0]->enabled());
    EXPECT_TRUE(find.homeImages[1]->enabled());

    // Inside a hollow they keep what they showed.
    player().insideHouse = true;
    squirrel->transform().SetRotation(Quat::identity);
    Frames(1);
    EXPECT_TRUE(find.homeImages[1]->enabled());

    // The player enters by the button and not by a sent event, so the way from the player's script
    // to the quest is tested too. The target hollow has to be set first, as the button acts on it.
    script().curTargetHouse = hollows[1];
    script().EnterHouseButton();
    EXPECT_TRUE(find.completed);
    EXPECT_EQ(Gained(), 60);
    for (const Handle<Image>& marker : find.homeImages)
        EXPECT_FALSE(marker->enabled());
    // Only the images are switched off at the end; the panel that holds them stays active.
    EXPECT_TRUE(find.homeImagesPanel->activeSelf());
}

TEST_F(QuestKindsTest, AHomeMarkerStaysWholeOnScreenWhenItsHollowIsOffTheEdge) {
    auto& find = static_cast<FindHome&>(Run(0));
    struct Case {
        const char* where;
        Vector3 hollow;  // ahead of the squirrel, which faces +z from the origin
    };
    // The hollow stays 20 units ahead in each case and moves only sideways or up and down. The
    // marker must therefore stay enabled throughout, since only a hollow behind the squirrel hides
    // it.
    for (const Case& c :
         {Case{"on screen", {2.0f, 3.0f, 20.0f}}, Case{"off the right", {40.0f, 3.0f, 20.0f}},
          Case{"off the left", {-40.0f, 3.0f, 20.0f}}, Case{"above", {0.0f, 40.0f, 20.0f}},
          Case{"below", {0.0f, -30.0f, 20.0f}}, Case{"off a corner", {40.0f, 40.0f, 20.0f}}}) {
        hollow(0).transform().SetPosition(c.hollow);
        Frames(1);
        ASSERT_TRUE(find.homeImages[0]->enabled()) << c.where;
        ExpectHeldOnScreen(*find.homeImages[0]->GetComponent<RectTransform>(), *Camera::main(), c.hollow,
                           c.where);
    }
}

TEST_F(QuestKindsTest, ChildQuestCountsTheFoodStillMissingInTheFamilyHollow) {
    Home(0);
    player().haveWife = true;
    player().familyHouseId = 0;
    // The goal is 80 % of the hollow's 20 food, which is 16, plus one step for the child itself,
    // so 17. Once the hollow holds 16 the food part drops out and the text becomes 0/1.
    hollow(0).curFood = 5;
    IQuest& child = Run(7);
    EXPECT_EQ(progressText(), "5/17") << "80 % of 20 and the creation";
    hollow(0).curFood = 10;
    // Nothing announces a change of food here; the quest finds it by its own repeated check, and
    // 0.35 s is long enough for one to run.
    g.Run(0.35);
    EXPECT_EQ(progressText(), "10/17");
    // Another hollow than the family's leaves the count as it was.
    Home(1);
    hollow(1).curFood = 2;
    g.Run(0.35);
    EXPECT_EQ(progressText(), "10/17");
    Home(0);
    hollow(0).curFood = 16;
    g.Run(0.35);
    EXPECT_EQ(progressText(), "0/1") << "only the creation left";
    // Leaves room for several checks with the food complete. The quest must wait for HAVE_CHILD,
    // or it would pay 200 for a child that was never made.
    g.Run(3.0);
    EXPECT_FALSE(child.completed) << "the check never completes it";
    Send(QuestEvent::HAVE_CHILD);
    EXPECT_TRUE(child.completed);
    EXPECT_EQ(Gained(), 200);
}

TEST_F(QuestKindsTest, ChildGrowQuestEndsOnceThereIsNoGrowingChild) {
    Home();
    player().haveWife = true;
    IQuest& grow = Run(17);
    // With the stage at 0 the quest ends while it is being started, with no event or frame needed,
    // and still pays its 100.
    EXPECT_TRUE(grow.completed) << "no child stage to follow";
    EXPECT_EQ(Gained(), 100);
}

TEST_F(QuestKindsTest, ChildGrowQuestFollowsTheStagesAndEndsWhenTheChildLeaves) {
    Home();
    player().haveWife = true;
    ChildManager& child = *Managers::childManager;
    // One point makes the child appear, and the 99 after it bring it to stage 2. The quest starts
    // in between, so it sees stage 1 first and has to notice the change by itself.
    child.AddStageProgress(1, false);
    Handle<IQuest> grow = &Run(17);
    EXPECT_EQ(grow->helpImageId, 17);
    child.AddStageProgress(99, false);
    ASSERT_EQ(child.childStage, 2);
    g.Run(0.35);
    ASSERT_TRUE(grow);
    EXPECT_EQ(grow->helpImageId, 18) << "the third child title from stage 2";
    EXPECT_FALSE(grow->completed);
    child.AddStageProgress(200, false);
    ASSERT_EQ(child.childStage, 0) << "grown up and gone";
    g.Run(0.3);
    EXPECT_TRUE(Done(grow)) << "within 0.3 s";
    EXPECT_EQ(Gained(), 100);
}

TEST_F(QuestKindsTest, GettingWarmShowsWarmthInPercentAndEndsWhenFull) {
    Home();
    Managers::seasonManager->curSeason = Season::WINTER;
    player().freezeStats.curFreeze = 200.0f;
    Handle<IQuest> warm = &Run(19);
    // The goal is kept in warmth units while the text is in percent, rounded down: 200 of 1000
    // shows 20 and 555.5 shows 55.
    EXPECT_EQ(warm->neededQuestProgress, 1000);
    EXPECT_EQ(progressText(), "20/100");
    Send(QuestEvent::SLEEPED);
    Send(QuestEvent::WATER_DRINKED);
    EXPECT_FALSE(warm->completed);
    player().freezeStats.curFreeze = 555.5f;
    g.Run(0.35);
    EXPECT_EQ(progressText(), "55/100");
    player().freezeStats.curFreeze = 1000.0f;
    g.Run(0.35);
    EXPECT_TRUE(Done(warm));
    EXPECT_EQ(Gained(), 100);
}

TEST_F(QuestKindsTest, PreparingForWinterFillsTheCurrentHollow) {
    Home();
    hollow().curFood = 4;
    IQuest& prepare = Run(18);
    EXPECT_EQ(progressText(), "4/20");
    hollow().curFood = 15;
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::BERRY), 11);
    EXPECT_EQ(progressText(), "15/20");
    hollow().curFood = 20;
    // The hollow is full, but a branch is not food and does not make the quest look. The corn
    // after it finds the 20 and completes it.
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::BRANCH), 10);
    EXPECT_FALSE(prepare.completed);
    Send(QuestEvent::DROP_IN_HOUSE, Id(Item::CORN), 15);
    EXPECT_TRUE(prepare.completed);
    EXPECT_EQ(Gained(), 100);
}

TEST_F(QuestKindsTest, AStartedQuestCopiesItsTemplatesTuning) {
    auto* pattern = static_cast<CollectFood*>(quests().Template(5));
    // Changed on the template after the catalogue is set up, so the started quest can show 7 and 2
    // only if its values were taken from the template and not from the class's defaults.
    pattern->maxLevel = 7;
    pattern->requiredLevel = 2;
    auto& copy = static_cast<CollectFood&>(Run(5));
    EXPECT_EQ(copy.maxLevel, 7);
    EXPECT_EQ(copy.requiredLevel, 2);
    EXPECT_EQ(copy.requireComplete, std::vector<int32_t>{0});
}

}  // namespace
}  // namespace ho::test
