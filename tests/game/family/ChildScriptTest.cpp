// The child's figure out with the squirrel: where it is in each state, how it follows,
// wanders, rides, fights, eats and drinks.
#include <gtest/gtest.h>

#include "ChildFixture.h"
#include "engine/ui/Button.h"

namespace ho::test {
namespace {

// Drives the child's figure through its states and checks where it stands, its size, its animator
// flags and the stage progress it earns. Tests act through the HUD buttons, through the squirrel's
// script or by forcing a state, then run simulated time until the figure's periodic step has
// reacted. Whether the squirrel counts as moving decides between following and idling, and the
// ground beside it decides between walking and riding. A test that changes the stage must do so
// before rebuilding the world, and the world must be rebuilt before anything is placed in it.
struct ChildBehaviour : ChildFixture {
    // A stage-one child sitting in the family hollow's nest, and the squirrel beside the nest
    // with a berry in its mouth: the special button offers to feed the child.
    void BesideTheNestWithABerry() {
        stage = 1;
        Fresh();
        // The hollow has to be the family's before the squirrel enters, since the child takes its
        // place in the nest of the family hollow.
        player().familyHouseId = hollow->houseId;
        PlaceSquirrel(BERRY);
        // The short run lets the squirrel's reach notice the berry before the pick. The berry is
        // taken outside, then carried in.
        Run(0.1);
        script().PickButton();
        ASSERT_TRUE(script().picked);
        script().curTargetHouse = hollow;
        script().EnterHouseButton();
        Run(0.1);
        // A failed assertion leaves this helper but not the test that called it, which is why
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(state(), ChildState::NEST_SITTING);
        PlaceSquirrel(NEST + Vector3{0.0f, 0.0f, 0.8f});
        Run(0.1);
        ASSERT_TRUE(wm().SpecialButtonShown());
        ASSERT_EQ(wm().specialButtonState, WindowManager::SpecialButtonState::CHILD_EAT);
    }
};

TEST_F(ChildBehaviour, WithoutAChildTheFigureIsHiddenAndAtStageTwoItWaitsHiddenUntilCalled) {
    // The order matters: the loop ends with the stage-two world still loaded, and the call after
    // it needs a child that can come out.
    for (int s : {0, 2}) {
        stage = s;
        Fresh();
        SCOPED_TRACE(s);
        EXPECT_EQ(state(), ChildState::DISABLED);
        EXPECT_FALSE(kid().BodyShown());
        EXPECT_FALSE(agent().enabled());
    }
    hud().ChildCallButton();
    EXPECT_GE(RunUntil([&] { return state() == ChildState::IDLE; }, 1.0), 0.0) << "out beside the squirrel";
    EXPECT_TRUE(kid().BodyShown());
    // The squirrel faces +z from the origin, so 2 to its left and 4 ahead is (-2, 0, 4).
    EXPECT_LT(glm::distance(kidAt(), Vector3{-2.0f, 0.0f, 4.0f}), 0.5f) << "on the spot next to the squirrel";
}

TEST_F(ChildBehaviour, ItFollowsTheMovingSquirrelAndStopsTwoUnitsShortOfTheSpotBesideIt) {
    Following();
    for (int i = 0; i < 20; ++i) {  // the squirrel runs along +x at 5 units a second
        // Half a unit every 0.1 s gives the 5 units a second. A yaw of 90 faces +x, which turns
        // the spot beside the squirrel to 4 along x and 2 along z.
        PlaceSquirrel(squirrelAt() + Vector3{0.5f, 0.0f, 0.0f}, 90.0f);
        Run(0.1);
    }
    EXPECT_EQ(state(), ChildState::FOLLOWING);
    Run(3.0);  // the squirrel is still "moving" on the spot: the child catches up
    const Vector3 spot = squirrelAt() + Vector3{4.0f, 0.0f, 2.0f};  // 2 to the left, 4 ahead
    EXPECT_NEAR(glm::distance(kidAt(), spot), 2.0f, 0.3f);
    EXPECT_NEAR(agent().speed, 0.0f, 0.01f) << "it slows to a stop as it arrives";
}

TEST_F(ChildBehaviour, StandingStillOneFrameStartsTheWanderAndTheFirstWalkComesAboutThreeSecondsLater) {
    Following();
    Run(2.0);  // arrived beside the squirrel
    move().isMoved = false;
    Frame();
    ASSERT_EQ(state(), ChildState::IDLE);
    const Vector3 from = kidAt();
    // A path left over from following ends near the spot beside the squirrel, at most about 4.5
    // units from it (the root of 2² + 4²). Asking for more than 6 therefore recognises a wander
    // goal and nothing older.
    auto wandering = [&] {
        return !kid().tempPath.corners.empty() &&
               glm::distance(kid().tempPath.corners.back(), squirrelAt()) > 6.0f;
    };
    const double started = RunUntil(wandering, 5.0);
    EXPECT_NEAR(started, 3.0, 0.15);
    const Vector3 goal = kid().tempPath.corners.back();
    // The goal's height is flattened because the 7 units are measured along the ground.
    EXPECT_NEAR(glm::distance(Vector3{goal.x, 0.0f, goal.z}, squirrelAt()), 7.0f, 0.05f);
    EXPECT_GE(glm::distance(goal, from), 4.0f);
    Run(3.0);
    EXPECT_GT(glm::distance(kidAt(), from), 2.0f) << "it walks there";

    move().isMoved = true;
    // One step of a tenth of a second plus one frame, enough for the figure to react once.
    Run(0.12);
    EXPECT_EQ(state(), ChildState::FOLLOWING) << "the squirrel moving on ends the wander";
}

TEST_F(ChildBehaviour, WhereNoWanderPointQualifiesTheSearchGivesUpForTheStepAndTriesAgain) {
    Following();
    move().isMoved = false;
    Frame();
    ASSERT_EQ(state(), ChildState::IDLE);
    PlaceSquirrel(LEDGE);  // nothing walkable 7 units from here
    const Vector3 from = kidAt();
    // Five seconds outlast the three before a first walk, so the search has been tried and has
    // failed by the end.
    Run(5.0);
    EXPECT_EQ(state(), ChildState::IDLE);
    EXPECT_LT(glm::distance(kidAt(), from), 0.1f) << "no point found, no walk";
    PlaceSquirrel({60.0f, 0.0f, 0.0f});
    // The wait is far shorter than the usual three seconds. A failed search must therefore be
    // repeated on the following steps, not put off for another full wait.
    Run(0.3);
    ASSERT_FALSE(kid().tempPath.corners.empty());
    EXPECT_NEAR(glm::distance(kid().tempPath.corners.back(), squirrelAt()), 7.0f, 0.3f)
        << "the next steps find one";
}

TEST_F(ChildBehaviour, CalledWhereNothingIsWalkableItRidesOnTheBackAndJumpsOffAfterAndAHalfSecondsOfGround) {
    child().curScale = 0.6f;
    PlaceSquirrel(LEDGE);
    move().isMoved = true;
    hud().ChildCallButton();
    Run(0.5);
    ASSERT_EQ(state(), ChildState::BACK_SITTING);
    EXPECT_EQ(figure->gameObject().parent(), seat.get());
    EXPECT_EQ(figure->transform().localPosition(), Vec3::zero);
    // While riding, the child has the fixed riding size and not its own 0.6, which must return
    // after the jump.
    EXPECT_FLOAT_EQ(scale(), child().childBackSittingScale);
    EXPECT_TRUE(figure->GetComponent<Animator>()->GetBool("backSitting"));
    Run(3.0);
    EXPECT_EQ(state(), ChildState::BACK_SITTING) << "still nothing to walk on";

    PlaceSquirrel({50.0f, 0.0f, 0.0f});
    const double jumped = RunUntil([&] { return figure->gameObject().parent() != seat.get(); }, 3.0);
    // Walkable ground has to last about a second and a half before the jump, so crossing a small
    // patch does not put the child down.
    EXPECT_NEAR(jumped, 1.55, 0.1);
    // The position and size are read after the change of place has played out, because the figure
    // is still being resized until then.
    ASSERT_GE(RunUntil([&] { return state() == ChildState::FOLLOWING && !kid().disappearingEnabled; }, 1.0),
              0.0);
    EXPECT_LT(glm::distance(kidAt(), Vector3{48.0f, 0.0f, 4.0f}), 0.5f) << "placed beside the squirrel";
    EXPECT_FLOAT_EQ(scale(), 0.6f);
    EXPECT_FALSE(figure->GetComponent<Animator>()->GetBool("backSitting"));
}

TEST_F(ChildBehaviour, AFollowingChildRidesWhenTheSquirrelGoesWhereItCannotWalkOrCannotReach) {
    struct Case {
        const char* name;
        Vector3 to;
        float yaw;
    };
    // Swimming west, the squirrel has the far bank beside it: walkable, but not from here.
    for (Case c : {Case{"onto the ledge", LEDGE, 0.0f}, Case{"into the stream", STREAM, -90.0f}}) {
        Fresh();
        SCOPED_TRACE(c.name);
        Following({-4.0f, 0.0f, -6.0f});
        Run(1.0);
        PlaceSquirrel(c.to, c.yaw);
        EXPECT_GE(RunUntil([&] { return state() == ChildState::BACK_SITTING; }, 1.0), 0.0);
        EXPECT_EQ(figure->gameObject().parent(), seat.get());
    }
}

TEST_F(ChildBehaviour, SentAwayItShrinksAwayAndHidesAndTheCallBringsItBack) {
    Following();
    hud().ChildUncallButton();
    EXPECT_EQ(state(), ChildState::RELEASE);
    Run(0.5);
    EXPECT_EQ(state(), ChildState::DISABLED);
    EXPECT_FALSE(kid().BodyShown());
    EXPECT_TRUE(script().childButtonsEnable) << "given back once the shrink is over";
    hud().ChildCallButton();
    // The squirrel still counts as moving here, so the child comes back following, whereas in the
    // first test it came out idle.
    EXPECT_GE(RunUntil([&] { return state() == ChildState::FOLLOWING; }, 1.0), 0.0);
    EXPECT_TRUE(kid().BodyShown());
}

TEST_F(ChildBehaviour, InTheFamilyHollowItSitsInTheNestAndHidesWhenTheSquirrelLeaves) {
    player().familyHouseId = hollow->houseId;
    script().curTargetHouse = hollow;
    script().EnterHouseButton();
    Frame();
    EXPECT_EQ(state(), ChildState::NEST_SITTING);
    EXPECT_TRUE(kid().BodyShown());
    // The tight tolerance after a single frame means the figure is put into the nest and does not
    // walk there.
    EXPECT_LT(glm::distance(kidAt(), NEST), 1e-4f);
    EXPECT_EQ(kid().nestPosObj->name, "ChildNestPos");
    script().ExitHouseButton();
    Run(0.1);
    EXPECT_EQ(state(), ChildState::DISABLED);
    EXPECT_FALSE(kid().BodyShown());
}

TEST_F(ChildBehaviour, ItBitesTheSquirrelsPreyForItsPowerTimesItsSizeEveryInterval) {
    struct Case {
        float scale;
        int bite;
    };
    // Both cases come from one power of 20: 20 x 0.5 = 10 and 20 x 0.8 = 16.
    for (Case c : {Case{0.5f, 10}, Case{0.8f, 16}}) {
        Fresh();
        SCOPED_TRACE(c.scale);
        child().curScale = c.scale;
        Following(MOUSE + Vector3{0.0f, 0.0f, -2.0f});  // in the mouse's reach: it stays put biting
        Run(1.0);
        // A cooldown left over from earlier would shift the first bite and with it the number that
        // fit into the loop.
        kid().attackCooldown = 0.0f;
        AIScript& prey = *mouse;
        prey.Damage(1);  // the squirrel's bite, which the mouse answers
        child().PlayerAttack(prey);
        ASSERT_EQ(state(), ChildState::ATTACK);
        const int start = prey.curHealth;
        std::vector<double> bites;
        double t = 0.0;
        for (int health = start; t < 9.5; t += GameWorld::FRAME) {
            // True on the first frame of each three seconds, at about 0, 3, 6 and 9. The gap has
            // to stay below the roughly 4 s after which the child gives up.
            if (std::fmod(t, 3.0) < GameWorld::FRAME)
                child().PlayerAttack(prey);  // a bite of the squirrel every 3 s keeps it fighting
            Frame();
            if (prey.curHealth != health) {
                EXPECT_EQ(health - prey.curHealth, c.bite);
                EXPECT_LE(glm::distance(kidAt(), prey.transform().position()), 3.4f + 0.2f);
                health = prey.curHealth;
                bites.push_back(t);
            }
        }
        // Six bites 1.5 s apart span 7.5 s of the 9.5. The prey must survive up to 6 x 16 = 96
        // damage, since its death would end the fight.
        ASSERT_EQ(bites.size(), 6u);
        for (size_t i = 1; i < bites.size(); ++i)
            EXPECT_NEAR(bites[i] - bites[i - 1], 1.5, 0.05);
        EXPECT_EQ(state(), ChildState::ATTACK);
        // The squirrel's last bite came at about 9 s and the loop ended at 9.5, so about 3.5 of
        // the 4 s remain.
        EXPECT_GE(RunUntil([&] { return state() == ChildState::FOLLOWING; }, 4.6), 3.5)
            << "about 4 s after the squirrel's last bite it gives up";
    }
}

TEST_F(ChildBehaviour, AFightEndsAtTheNextStepOnceThePreyIsDead) {
    Following(MOUSE + Vector3{0.0f, 0.0f, -6.0f});
    child().PlayerAttack(*mouse);
    ASSERT_EQ(state(), ChildState::ATTACK);
    mouse->Damage(mouse->maxHealth);
    Run(0.12);
    EXPECT_EQ(state(), ChildState::FOLLOWING);
}

TEST_F(ChildBehaviour, ADrinkTakesTwentyStepsAndReportsOnlyWhenFinished) {
    for (bool interrupted : {false, true}) {
        Fresh();
        SCOPED_TRACE(interrupted ? "interrupted" : "full");
        Following();
        needs().isChildThirst = true;
        // Another need is shown, so the finished drink earns its plain 10 and not three times
        // that.
        needs().curNeed = ChildNeed::EAT_ACORN;
        const float before = child().curStageProgressValue;
        child().ChildDrinkButton();
        ASSERT_EQ(state(), ChildState::DRINK);
        EXPECT_TRUE(figure->GetComponent<Animator>()->GetBool("drink"));
        if (interrupted) {
            Steps(10);
            kid().ChangeState(ChildState::FOLLOWING);
            // Ten steps before the interruption and thirty after it go well past the twenty a
            // drink takes, so a drink that kept counting in the background would show up here.
            Steps(30);
            EXPECT_TRUE(needs().isChildThirst);
            EXPECT_FLOAT_EQ(child().curStageProgressValue, before);
            EXPECT_FALSE(figure->GetComponent<Animator>()->GetBool("drink"));
            continue;
        }
        Steps(19);
        EXPECT_TRUE(needs().isChildThirst) << "not yet";
        Steps(1);
        EXPECT_FALSE(needs().isChildThirst);
        EXPECT_FLOAT_EQ(child().curStageProgressValue, before + 10.0f);
        EXPECT_EQ(state(), ChildState::FOLLOWING);
        EXPECT_FALSE(figure->GetComponent<Animator>()->GetBool("drink"));
    }
}

TEST_F(ChildBehaviour, NotThirstyItDoesNotDrinkAndStandingInWaterThirstyItIsOfferedADrink) {
    Following(STREAM + Vector3{4.5f, 0.0f, -4.0f});  // the child stands on the bank
    Run(1.0);
    // The button is forced on to show two things: pressing it without thirst changes nothing, and
    // the next pass takes it away.
    wm().ShowChildSpecialButton(WindowManager::ChildSpecialButtonState::CHILD_DRINK);
    child().ChildDrinkButton();
    EXPECT_EQ(state(), ChildState::FOLLOWING);
    Run(0.1);
    EXPECT_FALSE(wm().childSpecialButton->activeSelf());

    needs().isChildThirst = true;
    Run(0.1);
    EXPECT_TRUE(wm().childSpecialButton->activeSelf());
    EXPECT_EQ(wm().childSpecialButtonState, WindowManager::ChildSpecialButtonState::CHILD_DRINK);
    hud().ChildSpecialButton();
    EXPECT_EQ(state(), ChildState::DRINK);
}

// ---- meals ------------------------------------------------------------------------------

TEST_F(ChildBehaviour, OfferedFoodIsFetchedEatenAndReportedAsItsKindOfNeed) {
    struct Case {
        const char* name;
        // A pointer to the member, not the item: each Fresh rebuilds the world after this table is
        // made, so the item is looked up afterwards.
        Handle<ItemScript> ChildBehaviour::*food;
        ChildNeed reported;
    };
    for (Case c : {Case{"berry", &ChildBehaviour::berry, ChildNeed::EAT_BERRY},
                   Case{"mushroom", &ChildBehaviour::mushroom, ChildNeed::EAT_MUSHROOM},
                   Case{"acorn", &ChildBehaviour::acorn, ChildNeed::EAT_ACORN}}) {
        Fresh();
        SCOPED_TRACE(c.name);
        ItemScript& food = *(this->*c.food);
        Following({8.0f, 0.0f, -4.0f});
        Run(1.0);
        // A worth of 7 differs from the usual 10, so a gain of 21 proves that this kind's own
        // entry was read and then tripled.
        child().progressForNeeds[static_cast<size_t>(c.reported)] = 7.0f;
        needs().curNeed = c.reported;
        kid().curFood = &food;
        hud().ChildEatButton();
        ASSERT_EQ(state(), ChildState::EAT);
        EXPECT_GE(RunUntil([&] { return food.state == ItemScript::ItemState::DISABLED; }, 5.0), 0.0);
        EXPECT_LT(glm::distance(kidAt(), food.spawnCenter), 1.5f) << "it walked to the food";
        EXPECT_FLOAT_EQ(child().curStageProgressValue, 21.0f) << "the shown need, three times 7";
        EXPECT_EQ(needs().curNeed, ChildNeed::NONE);
        // The food vanishes and is credited while the child is still eating. The state ends later,
        // which the next wait measures.
        EXPECT_TRUE(figure->GetComponent<Animator>()->GetBool("eat"));
        EXPECT_GE(RunUntil([&] { return state() == ChildState::FOLLOWING; }, 3.0), 0.7)
            << "it eats slowly, then goes on";
        EXPECT_FALSE(figure->GetComponent<Animator>()->GetBool("eat"));
        // To come within 1.5 units of the food it had to stop closer than its usual 2. That
        // distance has to be restored, or it would crowd the squirrel when following.
        EXPECT_FLOAT_EQ(agent().stoppingDistance, 2.0f);
    }
}

TEST_F(ChildBehaviour, AStageOneChildInTheNestIsFedWhatTheSquirrelHoldsThroughTheSpecialButton) {
    ASSERT_NO_FATAL_FAILURE(BesideTheNestWithABerry());
    needs().curNeed = ChildNeed::EAT_MUSHROOM;
    hud().SpecialButton();
    EXPECT_EQ(state(), ChildState::EAT);
    EXPECT_FLOAT_EQ(child().curStageProgressValue, 10.0f) << "a berry, not the mushroom it wants";
    EXPECT_EQ(needs().curNeed, ChildNeed::EAT_MUSHROOM);
    // A nest child goes back to sitting after the meal, not to following like an older one.
    EXPECT_GE(RunUntil([&] { return state() == ChildState::NEST_SITTING; }, 3.0), 0.0);
    EXPECT_FALSE(script().picked) << "the berry left the squirrel's mouth";
    EXPECT_FALSE(script().pickedItem);
}

// Walking away from the nest ends the offer: the button would otherwise pass the berry
// across the room into the child's mouth.
TEST_F(ChildBehaviour, TheSquirrelWalkingAwayFromTheChildInTheNestTakesBackTheFeedButton) {
    ASSERT_NO_FATAL_FAILURE(BesideTheNestWithABerry());
    PlaceSquirrel(NEST + Vector3{0.0f, 0.0f, 6.0f});
    Run(0.1);
    // Confirms that distance alone ended the offer, since leaving the hollow would hide the button
    // as well.
    ASSERT_TRUE(player().insideHouse) << "still in the hollow's room";
    EXPECT_FALSE(wm().SpecialButtonShown());
    wm().specialButton->GetComponent<Button>()->Click();  // its key, pressed all the same
    Run(1.0);
    EXPECT_EQ(state(), ChildState::NEST_SITTING);
    EXPECT_TRUE(script().picked) << "the berry stays in the squirrel's mouth";
    EXPECT_FLOAT_EQ(child().curStageProgressValue, 0.0f);
}

TEST_F(ChildBehaviour, TheChildIsOfferedTheFirstEdibleFoodInReachThatTheSquirrelDoesNotCarry) {
    Following({8.0f, 0.0f, 0.0f});
    Run(1.0);
    GameObject& feed = hud().childEatButton->gameObject();
    PlaceSquirrel(TOADSTOOL);
    Run(0.2);
    EXPECT_FALSE(feed.activeSelf()) << "a toadstool is no food for the child";
    PlaceSquirrel(BERRY);
    Run(0.2);
    EXPECT_TRUE(feed.activeSelf());
    EXPECT_EQ(kid().curFood.get(), berry.get());

    kid().ChangeState(ChildState::BACK_SITTING);
    // The pass is called directly, with no frame in between that could move the child out of the
    // forced riding state.
    script().UpdateButtons();
    EXPECT_FALSE(feed.activeSelf()) << "not while it rides";
    EXPECT_FALSE(wm().eatButton->interactable) << "nor does the squirrel eat";
}

TEST_F(ChildBehaviour, TheSquirrelDoesNotEatTheFoodTheChildIsFetching) {
    Following({8.0f, 0.0f, 0.0f});
    PlaceSquirrel(BERRY);
    Run(0.2);
    kid().curFood = berry;
    kid().ChangeState(ChildState::EAT);
    const int hunger = player().curHungry;
    script().EatButton();
    // Neither the hunger nor the berry may change: the food is reserved as long as the child is on
    // its way to it.
    EXPECT_EQ(player().curHungry, hunger);
    EXPECT_EQ(berry->state, ItemScript::ItemState::IDLE);
}

TEST_F(ChildBehaviour, AGrowingChildGainsAThousandthOfScaleEveryFifthOfASecondUpToItsTarget) {
    Following();
    ASSERT_FLOAT_EQ(scale(), 0.5f);
    child().AddStageProgress(4.0f, false);  // target 0.5 + 0.3 * 4 / 200
    EXPECT_NEAR(child().curScale, 0.506f, 1e-6f);
    Run(0.5);
    // Three gains in half a second: the first comes at once, the others after 0.2 and 0.4 s.
    EXPECT_NEAR(scale(), 0.503f, 1e-5f);
    Run(2.0);
    // The gap of 0.006 needs six gains, a little over a second, so the child has stopped growing
    // well before this check.
    EXPECT_GE(scale(), child().curScale);
    EXPECT_LT(scale(), child().curScale + 0.001f) << "one step past the target at most";
}

TEST_F(ChildBehaviour, AGrownChildShrinksAwayAndLeavesNoNeed) {
    Following();
    // The shown berry is worth 3 x 10, so 195 + 30 passes the stage's full 200 and the child is
    // grown.
    child().curStageProgressValue = 195.0f;
    needs().curNeed = ChildNeed::EAT_BERRY;
    needs().ReportProgress(ChildNeed::EAT_BERRY);
    EXPECT_EQ(child().childStage, 0);
    EXPECT_EQ(needs().curNeed, ChildNeed::NONE);
    Run(0.5);
    EXPECT_EQ(state(), ChildState::DISABLED);
    EXPECT_FALSE(kid().BodyShown());
}

}  // namespace
}  // namespace ho::test
