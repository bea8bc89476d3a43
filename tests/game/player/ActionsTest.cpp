/*
 * Checks the rules behind the squirrel's actions: eating, carrying, hollows, sleep, drinking,
 * taking a spouse, damage, respawn and biting. A test lays out items through its fixture, presses
 * a button on the player script, then reads the result from the player's figures, the item, the
 * hollow and the animator. Figures change at the press itself, while actions such as eating and
 * drinking also start a pause that refuses further ones. Tests therefore run the game until the
 * pause ends, or set the flags by hand. Rules with several outcomes are written as tables, either
 * parameterised or looped over inside one test.
 */
#include <gtest/gtest.h>

#include "ActionsFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/player/ReachHighlight.h"
#include "game/services/AnalyticsScript.h"

namespace ho::test {
namespace {

using Resource = ItemScript::ItemResource;
using State = ItemScript::ItemState;

// ---- eating -----------------------------------------------------------------------------

struct EatCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    Resource id;
    int quality;
    int satiety, health;  // before
    int satietyAfter, healthAfter;
};

struct EatTable : ActionsFixture, ::testing::WithParamInterface<EatCase> {
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already be
    // used here.
    EatTable() { layout = {{GetParam().id, GetParam().quality}}; }
};

TEST_P(EatTable, SatietyAndHealthFollowTheQuality) {
    const EatCase& c = GetParam();
    PlayerManager& p = player();
    p.curHungry = c.satiety;
    p.curHealth = c.health;
    // Kept so that the gain can be checked: the experience for eating is the same for every row,
    // the toadstool included.
    int exp = p.curExp;
    script().EatButton();
    EXPECT_EQ(p.curHungry, c.satietyAfter);
    EXPECT_EQ(p.curHealth, c.healthAfter);
    EXPECT_EQ(p.curExp, exp + p.expForEat);
    EXPECT_TRUE(p.actionPause);
    EXPECT_FLOAT_EQ(script().curActionInterval, 2.0f);
    EXPECT_TRUE(animator().GetBool("eat"));
    // Checked before any time has run: the item and the lists of things within reach change at the
    // press, not when the pause ends.
    EXPECT_EQ(item().state, State::DISABLED) << "the eaten item goes to respawn";
    EXPECT_TRUE(script().foods.empty());
    EXPECT_TRUE(script().items.empty());
    g.Run(2.1);
    EXPECT_FALSE(p.actionPause) << "the eating pause lasts 2 s";
    EXPECT_FALSE(animator().GetBool("eat"));
    EXPECT_TRUE(animator().GetBool("idle"));
}

// Quality is added to satiety and to health, each held to its maximum of 100. Corn of 30 takes
// satiety from 90 to 100 and not 120, and health from 50 to 80; a berry of 10 takes health from 95
// to 100. The toadstool's -20 takes satiety from 15 to -5.
INSTANTIATE_TEST_SUITE_P(Foods, EatTable,
                         ::testing::Values(
                             // A toadstool's negative quality costs health and may take satiety below 0.
                             EatCase{"ToadstoolAt15", Resource::BAD_FOOD, -20, 15, 50, -5, 30},
                             EatCase{"FillsUpToTheMaximum", Resource::CORN, 30, 90, 50, 100, 80},
                             EatCase{"HealthCapped", Resource::BERRY, 10, 50, 95, 60, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TwoItems : ActionsFixture {
    // item(0) is the branch and item(1) the berry. The first pick takes the branch, which leaves
    // the berry free to be eaten while something inedible is carried.
    TwoItems() {
        layout = {{Resource::BRANCH, 10, {0.0f, 0.0f, 0.5f}, false},
                  {Resource::BERRY, 10, {0.3f, 0.0f, 0.3f}}};
    }
};

TEST_F(TwoItems, EatingWhileCarryingSendsBothToRespawn) {
    script().PickButton();
    ASSERT_TRUE(script().picked);
    ASSERT_EQ(script().pickedItem.get(), &item(0));
    Settle();
    script().EatButton();
    EXPECT_EQ(item(1).state, State::DISABLED);
    EXPECT_EQ(item(0).state, State::DISABLED) << "the carried branch goes too";
    // The flag and the handle are cleared together; a flag left set would keep the squirrel
    // carrying an item that has gone.
    EXPECT_FALSE(script().picked);
    EXPECT_FALSE(script().pickedItem);
}

TEST_F(TwoItems, TheGuardBlocksActionsInTheAirAndDuringAPause) {
    struct Case {
        const char* name;
        bool onGround;
        bool pause;
    };
    // Each row breaks just one condition, the ground or the pause, so each is shown to be enough
    // to refuse the actions.
    for (Case c : {Case{"in the air", false, false}, Case{"during a pause", true, true}}) {
        move().hitGround = c.onGround;
        player().actionPause = c.pause;
        // Eating and drinking both raise satiety, so this one figure covers both buttons.
        int satiety = player().curHungry;
        script().EatButton();
        script().PickButton();
        script().DrinkingButton();
        script().FamilyCreateButton();
        // A bite makes the cooldown fall, so a high value that stays put shows that none happened.
        script().attackCooldown = 10.0f;
        script().AttackButton();
        EXPECT_EQ(player().curHungry, satiety) << c.name;
        EXPECT_FALSE(script().picked) << c.name;
        EXPECT_FALSE(player().haveWife) << c.name;
        EXPECT_FLOAT_EQ(script().attackCooldown, 10.0f) << c.name;
        EXPECT_EQ(item(1).state, State::IDLE) << c.name;
    }
    // Sleeping and leaving a hollow ask only for no pause: in the air is fine.
    move().hitGround = false;
    player().actionPause = false;
    script().SleepButton();
    EXPECT_TRUE(player().sleeping);
}

// Each thing within reach that the buttons could take has a glow over it, from a few
// sprites of the scene: not the carried one, and not one that has gone.
TEST_F(TwoItems, WhatIsWithinReachGlows) {
    // Three glows for two items: a count of two also shows that the spare one stays dark.
    GameObject* root = GameObject::Create("ReachGlows");
    std::vector<Handle<SpriteRenderer>> glows;
    for (int i = 0; i < 3; ++i) {
        glows.push_back(GameObject::Create("ReachGlow", root)->AddComponent<SpriteRenderer>());
        glows.back()->SetEnabled(false);
    }
    squirrel->AddComponent<ReachHighlight>();
    // Reads the glows afresh on each call and keeps their order, so lit()[0] belongs to the first
    // glow that is on.
    auto lit = [&] {
        std::vector<Vector3> at;
        for (const auto& glow : glows)
            if (glow->enabled())
                at.push_back(glow->transform().position());
        return at;
    };
    g.Run(0.1);
    ASSERT_EQ(lit().size(), 2u);
    EXPECT_NEAR(glm::distance(lit()[0], item(0).transform().position()), 0.15f, 1e-3f)
        << "just above the branch";
    script().PickButton();
    g.Run(0.1);
    ASSERT_EQ(lit().size(), 1u) << "the carried branch has none";
    // 0.3 is the berry's own x, so the glow that remains is over the berry and not over the mouth.
    EXPECT_NEAR(lit()[0].x, 0.3f, 1e-3f);
    Settle();
    script().EatButton();
    g.Run(0.1);
    EXPECT_TRUE(lit().empty()) << "the eaten berry and the branch gone with it";
}

// ---- pick and drop ----------------------------------------------------------------------

struct OneBerry : ActionsFixture {
    OneBerry() { layout = {{Resource::BERRY, 10}}; }
};

TEST_F(OneBerry, APauseLastsItsLengthWhateverTheFrameTimes) {
    // Uneven frames, as a window gives: a wait of the last frame's length that is due just
    // after a shorter frame ends is only resumed a frame later, and a pause that counted
    // only the waits it asked for ran about half as long again.
    script().EatButton();
    ASSERT_TRUE(player().actionPause);
    double elapsed = 0;
    const double frames[] = {0.021, 0.013};
    // Frame is called directly to choose each length; two frames make 0.034 s. The 4 s limit keeps
    // a pause that never ends from hanging the test, while one half as long again would end near 3
    // s and fail the check below.
    for (int i = 0; player().actionPause && elapsed < 4.0; ++i) {
        g.world.Frame(frames[i % 2]);
        elapsed += frames[i % 2];
    }
    EXPECT_NEAR(elapsed, 2.0, 0.03) << "the eating pause lasts 2 s of game time";
}

TEST_F(OneBerry, PickThenDropWhereTheSquirrelStands) {
    EXPECT_TRUE(pickButton->interactable);
    script().PickButton();
    EXPECT_TRUE(script().picked);
    EXPECT_EQ(script().pickedItemObj.get(), &item().gameObject());
    EXPECT_EQ(item().gameObject().parent(), player().slotToPick.get()) << "in the mouth";
    EXPECT_TRUE(pickButton->interactable) << "the carried item can be dropped";
    g.Run(0.2);
    ASSERT_EQ(script().items.size(), 1u) << "carrying does not take the item out of reach";

    // The same button drops what it picked. Each press moves the item to another parent,
    // slotToPick when taken and slotToDrop when put down.
    script().PickButton();
    EXPECT_FALSE(script().picked);
    EXPECT_EQ(item().gameObject().parent(), player().slotToDrop.get());
    g.Run(0.2);
    // Exactly one entry: the drop must neither lose the berry nor list it a second time.
    EXPECT_EQ(script().items.size(), 1u) << "the dropped berry lies within reach again";
    EXPECT_EQ(script().foods.size(), 1u);
}

TEST_F(OneBerry, DroppedInsideAHollowTheBerryGoesIntoTheHeap) {
    script().PickButton();
    Inside();
    hollow->curFood = 15;
    hollow->maxFood = 20;
    // Being inside is what sends the drop to the heap instead of the ground. 15 + 10 would be 25,
    // but the heap stops at its maximum of 20, and the berry is still used up whole.
    script().PickButton();
    EXPECT_FALSE(script().picked);
    EXPECT_EQ(hollow->curFood, 20) << "10 points into 15 of 20";
    EXPECT_TRUE(script().items.empty()) << "a stored item leaves the reach";
    EXPECT_FALSE(pickButton->interactable);
}

TEST_F(OneBerry, TheReachCountsWhatTheVolumeTouchesNotTheBody) {
    // The berry at 0.5 touches the reach (0.9) but not the body (0.2): a body that leaves
    // it without the reach does not take it out of reach either.
    ASSERT_EQ(script().items.size(), 1u);
    squirrel->transform().SetPosition({0.0f, 0.0f, 0.45f});  // body over the berry
    g.Run(0.2);
    squirrel->transform().SetPosition({0.0f, 0.0f, 0.0f});  // body off it, reach still on
    g.Run(0.2);
    EXPECT_EQ(script().items.size(), 1u);
    EXPECT_EQ(script().foods.size(), 1u);
    // Now 3.5 from the berry, beyond the reach as well as the body. Only here do the lists empty
    // and both buttons go dead; at the origin the distance was 0.5, still within 0.9.
    squirrel->transform().SetPosition({0.0f, 0.0f, -3.0f});
    g.Run(0.2);
    EXPECT_TRUE(script().items.empty());
    EXPECT_TRUE(script().foods.empty());
    EXPECT_FALSE(pickButton->interactable);
    EXPECT_FALSE(eatButton->interactable);
}

TEST_F(OneBerry, ASpouseWithinReachIsTheFamilyObject) {
    // It has no item script: the name, the layer and a trigger collider are enough for it to be
    // taken as the family object.
    GameObject* spouse = GameObject::Create("Wife");
    spouse->layer = Layers::SPOUSES;
    spouse->AddComponent<SphereCollider>()->SetTrigger(true);
    spouse->transform().SetPosition({0.5f, 0.0f, 0.0f});
    g.Run(0.1);
    EXPECT_TRUE(script().haveFamilyObj);
    EXPECT_EQ(script().curFamilyObj.get(), spouse);
    spouse->transform().SetPosition({10.0f, 0.0f, 0.0f});
    g.Run(0.1);
    EXPECT_FALSE(script().haveFamilyObj);
    EXPECT_FALSE(script().curFamilyObj);
    EXPECT_EQ(script().items.size(), 1u) << "the berry stays in reach";
}

// ---- which buttons are usable -------------------------------------------------------------

TEST_F(TwoItems, TheEatButtonWantsFoodAndNoInedibleLoad) {
    struct Case {
        const char* name;
        bool inside;
        bool carryBranch;
        bool berryNear;
        int heap;
        bool usable;
    };
    // Outside, food within reach makes the button usable; inside, food in the heap does. A carried
    // branch overrules either.
    for (Case c : {Case{"outside, food near", false, false, true, 0, true},
                   Case{"outside, carrying a branch", false, true, true, 0, false},
                   Case{"outside, nothing", false, false, false, 0, false},
                   Case{"inside, heap only", true, false, false, 5, true},
                   Case{"inside, heap and a branch carried", true, true, false, 5, false},
                   Case{"inside, empty heap", true, false, false, 0, false}}) {
        // The fields are written directly and UpdateButtons is called with no frame in between, so
        // the reach cannot refill the food list from the berry that really lies there.
        PlayerScript& s = script();
        player().insideHouse = c.inside;
        player().house = hollow;
        hollow->curFood = c.heap;
        s.foods.clear();
        if (c.berryNear)
            s.foods.push_back(&item(1).gameObject());
        s.picked = c.carryBranch;
        s.pickedItem = c.carryBranch ? &item(0) : nullptr;
        s.UpdateButtons();
        EXPECT_EQ(eatButton->interactable, c.usable) << c.name;
    }
}

// ---- hollows ----------------------------------------------------------------------------

TEST_F(OneBerry, EnteringWearsTheNestAndPutsTheSquirrelInsideUpright) {
    hollow->haveNest = true;
    // The nest's last point, so that this one entry wears it out.
    hollow->nestDurability = 1;
    // Pitched by 40 degrees and turned by 90. Entering drops the pitch and keeps the turn, which
    // is why forward ends up along x.
    squirrel->transform().SetEulerAngles({40.0f, 90.0f, 0.0f});
    script().curTargetHouse = hollow;
    script().EnterHouseButton();
    PlayerManager& p = player();
    EXPECT_EQ(p.house.get(), hollow.get());
    EXPECT_TRUE(hollow->playerVisited);
    EXPECT_EQ(hollow->nestDurability, 0);
    EXPECT_FALSE(hollow->haveNest) << "a nest worn to 0 is gone";
    EXPECT_EQ(hollow->curNest, 0);
    EXPECT_TRUE(p.insideHouse);
    EXPECT_FALSE(move().needCorrection);
    EXPECT_NEAR(glm::distance(position(), INSIDE), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(squirrel->transform().up(), Vec3::up), 1.0f, 1e-4f);
    EXPECT_NEAR(squirrel->transform().forward().x, 1.0f, 1e-4f) << "the heading is kept";

    player().actionPause = true;
    script().ExitHouseButton();
    EXPECT_TRUE(p.insideHouse) << "not during an action";
    player().actionPause = false;
    script().ExitHouseButton();
    EXPECT_FALSE(p.insideHouse);
    EXPECT_TRUE(move().needCorrection);
    EXPECT_NEAR(glm::distance(position(), OUTSIDE), 0.0f, 1e-4f);
    // A set house therefore does not mean the squirrel is in it; insideHouse tells that, and
    // respawning still uses the house left behind.
    EXPECT_EQ(p.house.get(), hollow.get()) << "the hollow stays the current one";
}

// ---- sleep ------------------------------------------------------------------------------

struct SleepCase {
    const char* name;
    bool inside;
    bool nest;
    int restAfter;  // from 50 of 200
    int expGain;
};

struct SleepTable : ActionsFixture, ::testing::WithParamInterface<SleepCase> {};

TEST_P(SleepTable, RestRisesByThePlace) {
    const SleepCase& c = GetParam();
    PlayerManager& p = player();
    // Room enough that no row reaches the maximum: the best rest ends at 150.
    p.maxSleep = 200;
    p.curSleep = 50;
    hollow->haveNest = c.nest;
    // Less than the 15 a sleep costs, so this also checks that durability stops at 0 and does not
    // go to -5.
    hollow->nestDurability = 10;
    if (c.inside)
        Inside();
    int exp = p.curExp;
    script().SleepButton();
    EXPECT_EQ(p.curSleep, c.restAfter);
    EXPECT_EQ(p.curExp, exp + c.expGain);
    EXPECT_TRUE(p.sleeping);
    if (c.nest && c.inside) {
        EXPECT_EQ(hollow->nestDurability, 0) << "15 per sleep";
        EXPECT_FALSE(hollow->haveNest);
    }
}

// From 50, a nest gives 100 points of rest, a bare hollow 30 and the open 15. The last row has a
// nest in the hollow but sleeps outside, so it gets neither the nest's rest nor its experience.
INSTANTIATE_TEST_SUITE_P(Places, SleepTable,
                         ::testing::Values(SleepCase{"Nest", true, true, 150, 8},
                                           SleepCase{"HollowWithoutNest", true, false, 80, 0},
                                           SleepCase{"Outside", false, true, 65, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WinterActions : ActionsFixture {
    void SetUp() override {
        // The builder must be set before the winter scene is loaded, and the ground flag after it,
        // since drinking is refused in the air.
        g.buildWinter = [this] { Build(); };
        ActionsFixture::SetUp();
        g.Load("Winter");
        move().hitGround = true;
    }
};

TEST_F(WinterActions, SleepingOutsideCostsWarmthAndDrinkingWarms) {
    FreezeStats& cold = player().freezeStats;
    struct Case {
        float resist;
        float warmthAfter;
    };
    // With a resistance of 0.5 the sleep costs 500 of the 800 and leaves 300; with none it takes
    // everything, and warmth ends at 0.
    for (Case c : {Case{0.0f, 0.0f}, Case{0.5f, 300.0f}}) {
        player().freezeResist = c.resist;
        cold.curFreeze = 800.0f;
        // Cleared by hand instead of waiting for the squirrel to wake, so that the next row starts
        // from an awake one.
        player().sleeping = false;
        script().SleepButton();
        EXPECT_FLOAT_EQ(cold.curFreeze, c.warmthAfter) << "resist " << c.resist;
    }
    player().sleeping = false;
    cold.curFreeze = 950.0f;
    script().DrinkingButton();
    EXPECT_FLOAT_EQ(cold.curFreeze, cold.maxFreeze) << "within the maximum";
}

// ---- drink and spouse -------------------------------------------------------------------

TEST_F(OneBerry, DrinkingQuenchesAndFeedsATenth) {
    PlayerManager& p = player();
    p.thirsty = true;
    p.curHungry = 50;
    // Any value above 0 will do: drinking has to start this timer again from 0.
    script().drinkWaterCooldown = 20.0f;
    script().DrinkingButton();
    EXPECT_FALSE(p.thirsty);
    EXPECT_FLOAT_EQ(script().drinkWaterCooldown, 0.0f);
    // A tenth of the maximum satiety of 100, so 50 becomes 60.
    EXPECT_EQ(p.curHungry, 60);
    EXPECT_TRUE(animator().GetBool("drink"));
    EXPECT_FLOAT_EQ(script().curActionInterval, 3.001f);
    g.Run(3.1);
    EXPECT_FALSE(p.actionPause);
    EXPECT_FALSE(animator().GetBool("drink"));
}

TEST_F(OneBerry, TakingASpouseEndsWithTheSquirrelInTheFamilyHollow) {
    // Taken before the button is pressed, as the handle is how the test sees that the objects were
    // destroyed.
    Handle<GameObject> spouses = player().wifeObjs;
    ASSERT_TRUE(spouses);
    // Only made the current hollow, not entered: taking a spouse has to store its id and, once the
    // pause is over, put the squirrel inside by itself.
    player().house = hollow;
    hollow->houseId = 4;
    script().FamilyCreateButton();
    EXPECT_TRUE(player().haveWife);
    EXPECT_EQ(player().familyHouseId, 4);
    EXPECT_TRUE(player().actionPause);
    g.Run(1.1);
    EXPECT_FALSE(player().actionPause);
    EXPECT_FALSE(spouses) << "the spouse objects are gone";
    EXPECT_TRUE(player().insideHouse);
    EXPECT_NEAR(glm::distance(position(), INSIDE), 0.0f, 1e-4f);
}

// ---- damage, death, respawn -------------------------------------------------------------

TEST_F(OneBerry, DyingInTheFamilyHollowKeepsTheFamilyThere) {
    PlayerManager& p = player();
    p.haveWife = true;
    // Differs from the id of the hollow the squirrel dies in, so the 2 checked below can only come
    // from the death there.
    p.familyHouseId = 7;
    hollow->houseId = 2;
    Inside();
    script().Damage(-500, true);
    EXPECT_EQ(p.curHealth, p.maxHealth) << "a negative amount heals, within the maximum";
    // Five more than full health, so that a result of 0 shows health is held there instead of
    // falling to -5.
    script().Damage(p.maxHealth + 5, true);
    EXPECT_EQ(p.curHealth, 0);
    EXPECT_TRUE(p.isDead);
    EXPECT_TRUE(p.sleeping);
    EXPECT_TRUE(animator().GetBool("dead"));
    EXPECT_FALSE(animator().GetBool("idle"));
    EXPECT_EQ(p.familyHouseId, 2);
    g.Run(1.1);
    EXPECT_FALSE(p.actionPause) << "the death pause ends at once";
    script().Damage(5, true);  // hurt again where it lies
    EXPECT_EQ(AnalyticsScript::Current()->deaths, 1) << "one death, however often the body is hurt";
}

TEST_F(OneBerry, TheHurtAnimationOnlyOnTheGroundAndWhenAsked) {
    struct Case {
        bool onGround, animate, hurt;
    };
    for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        // A trigger stays set until it is used or reset, so without this the first row's would
        // still show in the second.
        animator().ResetTrigger("TakeDamage");
        move().hitGround = c.onGround;
        script().Damage(1, c.animate);
        EXPECT_EQ(animator().GetTrigger("TakeDamage"), c.hurt) << c.onGround << c.animate;
    }
}

struct RespawnCase {
    int maxSleep, rest, restAfter;
    bool withHollow;
};

struct RespawnTable : ActionsFixture, ::testing::WithParamInterface<RespawnCase> {};

TEST_P(RespawnTable, HalfHealthAThirdOfSatietyAndAtLeast100Rest) {
    const RespawnCase& c = GetParam();
    PlayerManager& p = player();
    // An odd maximum shows the rounding: half of 101 is 50, and a third of 100 is 33, both rounded
    // down.
    p.maxHealth = 101;
    p.maxHungry = 100;
    p.maxSleep = c.maxSleep;
    p.curSleep = c.rest;
    // Well away from where the squirrel begins, so a respawn that left it in place would be
    // noticed.
    p.playerStartPos = {7.0f, 0.0f, 7.0f};
    if (c.withHollow)
        p.house = hollow;
    script().Damage(1000, false);
    // Called directly after the death, without waiting for the screen to lift.
    script().Respawn();
    EXPECT_EQ(p.curHealth, 50);
    EXPECT_EQ(p.curHungry, 33);
    EXPECT_EQ(p.curSleep, c.restAfter);
    EXPECT_FALSE(p.isDead);
    EXPECT_FALSE(animator().GetBool("dead"));
    EXPECT_TRUE(animator().GetTrigger("Respawn"));
    EXPECT_EQ(p.insideHouse, c.withHollow);
    // A known hollow is enough to respawn in, even though the squirrel did not die inside it;
    // without one it returns to the start position.
    Vector3 expected = c.withHollow ? INSIDE : p.playerStartPos;
    EXPECT_NEAR(glm::distance(position(), expected), 0.0f, 1e-4f);
}

// Rest below 100 is raised to 100, as from 40 or 0, and a higher one such as 120 is kept. The last
// row's maximum is 100 itself.
INSTANTIATE_TEST_SUITE_P(Rest, RespawnTable,
                         ::testing::Values(RespawnCase{200, 120, 120, false}, RespawnCase{200, 40, 100, true},
                                           RespawnCase{100, 0, 100, false}));

// ---- bite -------------------------------------------------------------------------------

TEST_F(OneBerry, HoldingTheAttackButtonBitesOncePerInterval) {
    player().attackInterval = 1.0f;
    script().attackButtonPressed = true;
    int bites = 0;
    float last = script().attackCooldown;
    for (int frame = 0; frame < 125; ++frame) {  // 2.5 s
        g.world.Frame(GameWorld::FRAME);
        // The cooldown climbs between bites and falls at each one, so every fall counts as a bite.
        if (script().attackCooldown < last)
            ++bites;
        last = script().attackCooldown;
    }
    EXPECT_EQ(bites, 3) << "at once, then after 1 s and 2 s";

    player().sleeping = true;
    g.world.Frame(GameWorld::FRAME);
    EXPECT_FALSE(script().attackButtonPressed) << "asleep, the held button is let go";
    // Lets a whole attack interval pass, so that the tap below is refused because of the sleep and
    // not because it came too soon.
    g.Run(1.0);
    float rested = script().attackCooldown;
    script().AttackButton();
    EXPECT_FLOAT_EQ(script().attackCooldown, rested) << "nor does a tap bite";
}

}  // namespace
}  // namespace ho::test
