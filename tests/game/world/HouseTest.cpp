/*
 * Checks how a hollow takes in items, feeds the squirrel and shows its state. A carried item
 * dropped into it becomes nest progress, nest repair or food, or falls to the floor, and
 * experience and totals follow from that. The hollow's refresh turns the stored numbers into heap
 * size, signs and the visible spouse, so several tests set the fields directly and then call it.
 * The remaining tests send trigger events from the entrance, exit and nest, which share one
 * special button and must not disturb each other's offers.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "game/services/AnalyticsScript.h"
#include "game/world/HouseExitScript.h"
#include "game/world/NestScript.h"

namespace ho::test {
namespace {

// Adds a carried item and short names for the squirrel's two colliders: the body that triggers
// react to and the wider reach they mostly have to ignore.
struct HouseTest : WorldFixture {
    // Plays "Main" with one item of kind `id` spawned and carried in the squirrel's mouth.
    ItemScript& Carry(Resource id, bool isFood = true) {
        // The item list is filled before Play, which builds the scene with the item in it.
        itemSpecs = {{.id = id, .at = {1.0f, 0.0f, 0.0f}, .isFood = isFood}};
        Play();
        // The item has to settle into its idle state before it is picked up; the check fails if
        // that does not happen within five seconds.
        EXPECT_GE(RunUntil(State::IDLE, 5.0), 0.0);
        item().Pick();
        script().pickedItem = &item();
        script().picked = true;
        return item();
    }
    bool ButtonShown() { return windows().SpecialButtonShown(); }
    Collider& Body() { return *squirrel->GetComponent<CharacterController>(); }
    Collider& Reach() { return *squirrel->GetComponent<SphereCollider>(); }
    GameObject& heap() { return *house->foodHeapObj; }
};

TEST_F(HouseTest, BranchesBuildTheNestAndRepairABuiltOne) {
    struct Case {
        bool haveNest;
        int curNest, durability;
        bool nestAfter;
        int curNestAfter, durabilityAfter;
        const char* text;
    };
    // An unfinished nest counts branches and ignores their quality. A finished one gains the
    // branch's quality of 10 as durability: 95 + 10 is capped at 100, and 40 + 10 gives 50.
    for (const Case& c : {Case{false, 18, 0, false, 19, 0, "19/20"},  // the 19th branch
                          Case{false, 19, 0, true, 0, 100, "100%"},   // the 20th finishes it
                          Case{true, 0, 95, true, 0, 100, "100%"},    // repair is capped at 100
                          Case{true, 0, 40, true, 0, 50, "50%"}}) {
        ItemScript& branch = Carry(Resource::BRANCH, false);
        branch.quality = 10;
        House& h = *house;
        h.haveNest = c.haveNest;
        h.curNest = c.curNest;
        h.nestDurability = c.durability;
        const int exp = player().curExp;
        // Cleared first, so that a button seen after the drop comes from the drop. Only the branch
        // that finishes the nest may raise it, not a repair.
        windows().HideSpecialButton();
        h.ItemDrop();
        EXPECT_EQ(ButtonShown(), c.nestAfter && !c.haveNest) << "a finished nest offers its use";
        EXPECT_EQ(h.haveNest, c.nestAfter) << c.text;
        EXPECT_EQ(h.curNest, c.curNestAfter) << c.text;
        EXPECT_EQ(h.nestDurability, c.durabilityAfter) << c.text;
        EXPECT_EQ(h.NestText(), c.text);
        EXPECT_EQ(h.nestMesh->enabled(), c.nestAfter);
        EXPECT_EQ(player().curExp, exp + 4);
        EXPECT_EQ(branch.state, State::DISABLED) << "consumed";
        EXPECT_FALSE(branch.isExisted);
        EXPECT_EQ(h.curFood, 0);
    }
}

TEST_F(HouseTest, FoodFillsTheHeapUpToItsCapacityAndEveryUnitCountsForTheLeaderboard) {
    struct Case {
        int curFood, maxFood, points, skinBonus;
        int expected, totalGain;
    };
    // The heap is capped but the total is not: 15 + 10 stops at 20 while the total grows by 10.
    // With the skin bonus a berry of 10 counts as 12 in both.
    for (const Case& c : {Case{15, 20, 10, 0, 20, 10},     // the excess is lost, but counted
                          Case{0, 20, 10, 2, 12, 12},      // the skin adds to every stored food
                          Case{20, 20, 10, 0, 20, 10}}) {  // a full heap still takes it
        ItemScript& berry = Carry(Resource::BERRY);
        berry.points = c.points;
        player().foodStoreQualityInc = c.skinBonus;
        // Set after Carry, because Carry starts the scene again for every case.
        house->curFood = c.curFood;
        house->maxFood = c.maxFood;
        const int total = player().totalCornForGame, exp = player().curExp;
        // This counter goes up by one for each item stored, whatever its points, unlike the
        // leaderboard total.
        const int stored = AnalyticsScript::Current()->foodCollected;
        house->ItemDrop();
        EXPECT_EQ(AnalyticsScript::Current()->foodCollected, stored + 1)
            << "one food stored, full heap or not";
        EXPECT_EQ(house->curFood, c.expected);
        EXPECT_EQ(player().totalCornForGame, total + c.totalGain);
        EXPECT_EQ(player().curExp, exp + 4);
        EXPECT_TRUE(heap().activeSelf());
        EXPECT_TRUE(player().foodHeapBillboard->activeSelf());
        EXPECT_EQ(berry.state, State::DISABLED);
        // A consumed item is disabled, not destroyed, and goes back under the common parent of the
        // items.
        EXPECT_EQ(berry.transform().parent()->gameObject().name, "SlotToDrop");
    }
}

TEST_F(HouseTest, AToadstoolDroppedInAHollowLandsOnTheFloor) {
    ItemScript& toadstool = Carry(Resource::BAD_FOOD);
    house->curFood = 5;
    // A known position for the squirrel, since a refused item lands 0.1 above it: 4.0 becomes 4.1.
    PlaceSquirrel({0.0f, 4.0f, 0.0f});
    house->ItemDrop();
    EXPECT_EQ(house->curFood, 5);
    EXPECT_EQ(toadstool.state, State::IDLE);
    EXPECT_TRUE(toadstool.isExisted);
    EXPECT_EQ(toadstool.transform().position(), Vector3(0.0f, 4.1f, 0.0f));
    EXPECT_EQ(toadstool.transform().parent()->gameObject().name, "SlotToDrop");

    house->ItemDrop();  // nothing carried now
    EXPECT_EQ(house->curFood, 5);
    EXPECT_EQ(AnalyticsScript::Current()->foodCollected, 0) << "a toadstool is not stored";
}

TEST_F(HouseTest, EatingFromTheHeapNeedsADeficitOfMoreThanTenPortionsAndTakesAtMostTen) {
    struct Case {
        int heap, maxHungry, hungry, maxHealth, health;
        int hungryAfter, healthAfter, heapAfter;
    };
    // One unit restores 10 hunger and 10 health. In the second row 10 of the 30 units are eaten,
    // worth 100 of each: hunger 10 + 100 is capped at its maximum of 100, health 20 becomes 120,
    // and 20 units remain.
    for (const Case& c : {Case{3, 200, 50, 150, 30, 80, 60, 0},      // 3 units restore 30 and 30
                          Case{30, 100, 10, 200, 20, 100, 120, 20},  // a portion is 10 units at most
                          Case{5, 100, 100, 100, 100, 100, 100, 5},  // full: nothing
                          Case{5, 100, 0, 100, 100, 0, 100, 5},      // a deficit of just 100 is not enough
                          Case{0, 100, 0, 200, 20, 0, 20, 0}}) {     // an empty heap gives nothing
        Play();
        PlayerManager& p = player();
        house->curFood = c.heap;
        house->maxFood = 30;
        p.maxHungry = c.maxHungry;
        p.curHungry = c.hungry;
        p.maxHealth = c.maxHealth;
        p.curHealth = c.health;
        // Cleared so that a pause seen afterwards was started by this meal; a refused meal must
        // not start one.
        p.actionPause = false;
        const int exp = p.curExp;
        house->EatFromHeap();
        EXPECT_EQ(p.curHungry, c.hungryAfter) << "heap " << c.heap;
        EXPECT_EQ(p.curHealth, c.healthAfter) << "heap " << c.heap;
        EXPECT_EQ(house->curFood, c.heapAfter) << "heap " << c.heap;
        const bool ate = c.heapAfter != c.heap;
        EXPECT_EQ(p.actionPause, ate);
        EXPECT_EQ(p.curExp, exp + (ate ? 2 : 0));
        // The heap object is compared only after a meal. The food was written straight into the
        // field without a refresh, so after a refusal the object need not match it.
        if (ate) {
            EXPECT_EQ(heap().activeSelf(), c.heapAfter > 0);
        }
    }
}

TEST_F(HouseTest, TheHeapIsScaledAndTiledByItsFillLevel) {
    struct Case {
        int curFood, maxFood;
        float scale, tile;
        const char* text;
    };
    Play();
    // An uneven position, so that a sign left at the origin or over another heap would be noticed.
    // The sign is expected 0.6 above the heap: 1.0 + 0.6 = 1.6.
    heap().transform().SetPosition({3.0f, 1.0f, 2.0f});
    // Scale is 0.2 + 0.7 * fill and tiling is 0.2 + 0.8 * fill. For 1/40 the fill is 0.025, giving
    // 0.2175 and 0.22; the offset keeps a nearly empty heap visible.
    for (const Case& c : {Case{10, 20, 0.55f, 0.6f, "10/20"}, Case{20, 20, 0.9f, 1.0f, "20/20"},
                          Case{1, 40, 0.2175f, 0.22f, "1/40"}}) {
        house->curFood = c.curFood;
        house->maxFood = c.maxFood;
        house->HouseStateUpdate();
        EXPECT_TRUE(heap().activeSelf());
        EXPECT_NEAR(heap().transform().localScale().x, c.scale, 1e-5f) << c.text;
        // Compares the whole vector with its own x, so the heap has to grow evenly on all axes.
        EXPECT_EQ(heap().transform().localScale(), Vector3(heap().transform().localScale().x));
        const Vector2 tiling = heap().GetComponent<MeshRenderer>()->material().mainTextureScale;
        EXPECT_NEAR(tiling.x, c.tile, 1e-5f) << c.text;
        EXPECT_NEAR(tiling.y, c.tile, 1e-5f) << c.text;
        EXPECT_EQ(player().foodHeapText->text, c.text);
        EXPECT_TRUE(player().foodHeapBillboard->activeSelf());
        // One sign serves every hollow, so it must hang over this hollow's heap.
        EXPECT_EQ(player().foodHeapBillboard->transform().position(), Vector3(3.0f, 1.6f, 2.0f));
    }
    // An empty heap is switched off together with its sign; the formula alone would leave it at a
    // scale of 0.2.
    house->curFood = 0;
    house->HouseStateUpdate();
    EXPECT_FALSE(heap().activeSelf());
    EXPECT_FALSE(player().foodHeapBillboard->activeSelf());
}

TEST_F(HouseTest, TheSpouseIsShownOnlyInTheFamilyHollow) {
    struct Case {
        bool haveWife;
        int familyHouseId;
        bool shown;
    };
    Play();
    house->wifeObj->transform().SetPosition({-2.0f, 0.5f, 1.0f});
    // The hollow under test has id 0, so a spouse living in hollow 3 is not shown here. Without a
    // spouse, a matching id makes no difference.
    for (const Case& c : {Case{true, 0, true}, Case{true, 3, false}, Case{false, 0, false}}) {
        player().haveWife = c.haveWife;
        player().familyHouseId = c.familyHouseId;
        house->HouseStateUpdate();
        EXPECT_EQ(house->wifeObj->activeSelf(), c.shown) << c.haveWife << " " << c.familyHouseId;
        EXPECT_EQ(player().wifeBillboard->activeSelf(), c.shown);
        // The sign hangs 0.6 above the spouse, 0.5 + 0.6 = 1.1, and its position is checked in the
        // hidden cases as well.
        EXPECT_EQ(player().wifeBillboard->transform().position(), Vector3(-2.0f, 1.1f, 1.0f));
    }
}

TEST_F(HouseTest, ABodyLeavingTheEntranceOrTheNestHidesTheSignsUnlessTheSquirrelIsInside) {
    struct Case {
        bool insideHouse, sleeping, hidden;
    };
    Play();
    auto* nest = GameObject::Create("NestTrigger", &house->gameObject())->AddComponent<NestScript>();
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        // Runs each state against both triggers, first the entrance and then the nest. The signs
        // and the button are raised again every time, because the previous pass may have hidden
        // them.
        for (int trigger = 0; trigger < 2; ++trigger) {
            player().insideHouse = c.insideHouse;
            player().sleeping = c.sleeping;
            player().foodHeapBillboard->SetActive(true);
            player().wifeBillboard->SetActive(true);
            // A sleep offer is used because the nest takes back no other kind, while the entrance
            // has to hide it too.
            windows().ShowSpecialButton(WindowManager::SpecialButtonState::SLEEP);
            if (trigger == 0)
                house->OnTriggerExit(Reach());  // any body, the reach as well
            else
                nest->OnTriggerExit(Reach());
            EXPECT_EQ(player().foodHeapBillboard->activeSelf(), !c.hidden) << "trigger " << trigger;
            EXPECT_EQ(ButtonShown(), !c.hidden) << "trigger " << trigger;
            // The nest leaves the spouse's billboard alone.
            EXPECT_EQ(player().wifeBillboard->activeSelf(), !c.hidden || trigger == 1)
                << "trigger " << trigger;
        }
    }
    // The nest takes back only its own offer.
    player().insideHouse = player().sleeping = false;
    // Neither inside nor asleep, the squirrel's exit would hide a sleep offer here, so the drink
    // offer surviving depends on its kind alone.
    windows().ShowSpecialButton(WindowManager::SpecialButtonState::DRINK);
    nest->OnTriggerExit(Body());
    EXPECT_TRUE(ButtonShown());
}

TEST_F(HouseTest, TheTriggersOfferEnteringLeavingAndSleepingToTheSquirrelsBodyOnly) {
    using S = WindowManager::SpecialButtonState;
    Play();
    auto* exit = GameObject::Create("ExitTrigger", &house->gameObject())->AddComponent<HouseExitScript>();
    auto* nest = GameObject::Create("NestTrigger", &house->gameObject())->AddComponent<NestScript>();

    house->OnTriggerEnter(Reach());
    EXPECT_FALSE(script().curTargetHouse) << "the reach is no body";
    EXPECT_FALSE(ButtonShown());
    // Besides raising the button, entering records which hollow is meant, so the later action has
    // a target.
    house->OnTriggerEnter(Body());
    EXPECT_EQ(script().curTargetHouse.get(), house.get());
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(windows().specialButtonState, S::ENTER_HOME);

    // The exit replaces the enter offer without any need to hide it first.
    exit->OnTriggerEnter(Body());
    EXPECT_EQ(windows().specialButtonState, S::EXIT_HOME);
    // The exit withdraws its offer only while the squirrel counts as inside, so both values of the
    // flag are tried with the same event.
    player().insideHouse = false;
    exit->OnTriggerExit(Body());
    EXPECT_TRUE(ButtonShown()) << "outside, leaving the exit keeps the offer";
    player().insideHouse = true;
    exit->OnTriggerExit(Body());
    EXPECT_FALSE(ButtonShown());

    struct Case {
        bool shownBefore;
        int curSleep;
        bool sleepOffered;
    };
    // Sleep is offered below 900 rest, so 899 qualifies and 900 does not. In the last row 50 would
    // qualify, but a button already on show is not replaced.
    for (const Case& c : {Case{false, 899, true}, Case{false, 900, false}, Case{true, 50, false}}) {
        // Showing another offer first overwrites the sleep state left by the previous case, which
        // could otherwise pass for a new offer.
        windows().ShowSpecialButton(S::EXIT_HOME);
        if (!c.shownBefore)
            windows().HideSpecialButton();
        player().curSleep = c.curSleep;
        nest->OnTriggerStay(Reach());
        EXPECT_EQ(ButtonShown(), c.shownBefore) << "the reach is no body";
        nest->OnTriggerStay(Body());
        EXPECT_EQ(windows().specialButtonState == S::SLEEP, c.sleepOffered) << "rest " << c.curSleep;
    }

    // Without a nest a sleep offer shown is taken back when the hollow refreshes.
    house->haveNest = false;
    // A sleep offer can outlive the nest it was made for, so the refresh has to check for it even
    // though no trigger event occurs.
    windows().ShowSpecialButton(S::SLEEP);
    house->HouseStateUpdate();
    EXPECT_FALSE(ButtonShown());
}

}  // namespace
}  // namespace ho::test
