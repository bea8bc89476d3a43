/*
 * Drives one animal frame by frame through its states and checks its state, health, timers and
 * place against the tuning. A test usually calls Walking() first, then puts the squirrel at a
 * chosen distance and runs until a state is reached; RunUntil and RunUntilState give the seconds
 * that took, or a negative number when the time ran out. The derived fixtures set their way
 * points, extra scenery or figure scale in their constructors, which gtest runs before SetUp and
 * the test body. Fresh() starts over with a new world from the same settings, so loops over
 * several cases call it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../ServiceFolder.h"
#include "../quests/QuestDraw.h"
#include "AnimalFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/CylinderCollider.h"
#include "game/services/GPGSIds.h"
#include "game/services/GamesService.h"
#include "game/services/LocalGamesService.h"

namespace ho::test {
namespace {

constexpr int MOUSE_HUNT = 11;  // the quest index of the mouse hunt

// The animal's decisions on the flat strip, with the default tuning: noticing at 25,
// chasing, biting, giving up, calming, dying and coming back, vanishing far from the player.
struct AnimalTest : AnimalFixture {
    // Health drops of the squirrel, with the time each came, over `seconds`.
    std::vector<double> StrikeTimes(double seconds) {
        // Compares the health after each frame with the health after the one before. A drop must
        // be exactly one bite, so two bites landing in the same frame fail the check. Times count
        // from the call, the first frame being 0.
        std::vector<double> times;
        int health = player().curHealth;
        for (double t = 0; t < seconds; t += GameWorld::FRAME) {
            Frame();
            if (player().curHealth < health) {
                EXPECT_EQ(health - player().curHealth, ai().attackDamage) << "one bite at " << t;
                times.push_back(t);
            }
            // Taken over after a rise too, so healing between two bites neither hides the next one
            // nor changes its size.
            health = player().curHealth;
        }
        return times;
    }
    // Hurts the animal from beside it: it turns on the squirrel whatever its nature.
    void Provoke(int amount = 10) {
        // 5 units is beyond its reach, so the hurt animal has to run: at the 2 units other tests
        // use it would go straight to ATTACK and the check below would fail.
        SquirrelAlongX(5.0f);
        ai().Damage(amount);
        ASSERT_EQ(ai().state, AIState::PURSUIT);
    }
};

TEST_F(AnimalTest, AnAggressiveAnimalNoticesThePlayerAt25UnitsUnlessTheSkinCalmsIt) {
    struct Case {
        float distance;
        bool calmingSkin;
        bool chases;
    };
    // 25 is the last distance at which it notices and 25.5 lies just outside; the third case is
    // well inside, so only the skin can hold the animal back.
    for (Case c : {Case{25.0f, false, true}, Case{25.5f, false, false}, Case{10.0f, true, false}}) {
        Fresh();
        SCOPED_TRACE(testing::Message() << c.distance << (c.calmingSkin ? " with the calming skin" : ""));
        player().beastAggressionEnabled = !c.calmingSkin;
        Walking();
        ai().aggressive = true;
        SquirrelAlongX(c.distance);
        // A negative result means the 3 s passed without a chase, which is what two of the three
        // cases want.
        const bool chased = RunUntilState(AIState::PURSUIT, 3.0) >= 0.0;
        EXPECT_EQ(chased, c.chases);
        EXPECT_EQ(ai().aggressionEnable, c.chases);
        EXPECT_EQ(hud().aggroText->gameObject().parent()->activeSelf(), c.chases) << "the HUD's warning";
        // posSaved is the point the leash is measured from, so it must be the place of the
        // noticing and not some way point.
        if (c.chases) {
            EXPECT_LT(glm::distance(ai().posSaved, ai().spawnCenter), 0.3f) << "tied where it noticed";
        }
    }
}

TEST_F(AnimalTest, AChaserStopsShortOfItsReachAndBitesOncePerInterval) {
    Walking();
    ai().aggressive = true;
    // Emptied so that the wait for the first bite has a known start; a cooldown already filled
    // would let it bite on arrival.
    ai().attackCooldown = 0.0f;
    SquirrelAlongX(20.0f);
    // 1.2 s leaves room for one whole walking tick of 1 s, whatever part of it has already passed.
    ASSERT_GE(RunUntilState(AIState::PURSUIT, 1.2), 0.0);
    EXPECT_FLOAT_EQ(agent().speed, ai().pursuitSpeed);
    EXPECT_FLOAT_EQ(agent().stoppingDistance, 2.5f);
    // The cooldown runs from the notice: the first bite comes 3 s of ticks later, after
    // the run of about 17.5 units at 6 a second.
    std::vector<double> strikes = StrikeTimes(11.0);
    EXPECT_EQ(ai().state, AIState::ATTACK);
    EXPECT_NEAR(DistanceToSquirrel(), 2.5f, 0.15f) << "stands 2.5 short";
    // The limits below allow just three bites in 11 s: the third comes at 3.7 + 2 * 3.6 = 10.9 at
    // the latest, a fourth at 2.9 + 3 * 3.0 = 11.9 at the earliest.
    ASSERT_EQ(strikes.size(), 3u);
    EXPECT_GE(strikes[0], 2.9);
    EXPECT_LE(strikes[0], 3.7);
    for (size_t i = 1; i < strikes.size(); ++i) {
        EXPECT_GE(strikes[i] - strikes[i - 1], 3.0) << "at most one bite in 3 s";
        EXPECT_LE(strikes[i] - strikes[i - 1], 3.6);
    }
    EXPECT_EQ(player().aiTarget.get(), animal.get()) << "the biting animal shows on the enemy bar";
    EXPECT_TRUE(windows().enemyHealthBarObj->activeSelf());
}

TEST_F(AnimalTest, ACooldownFilledWhileWalkingBitesAsSoonAsTheChaserIsInReach) {
    Walking();
    ai().aggressive = true;
    // Beyond the noticing distance of 25, so the animal goes on walking while its cooldown fills.
    SquirrelAlongX(40.0f);
    // Ticks of 1 s while walking fill it up to the interval.
    ASSERT_GE(RunUntil([&] { return ai().attackCooldown >= ai().attackInterval; }, 4.5), 0.0);
    SquirrelAlongX(20.0f);
    // The run stops as soon as the state is ATTACK, so the health below shows that the bite falls
    // together with the change of state and not a tick later.
    ASSERT_GE(RunUntilState(AIState::ATTACK, 6.0), 0.0);
    EXPECT_LE(DistanceToSquirrel(), ai().attackRange);
    EXPECT_EQ(player().curHealth, player().maxHealth - ai().attackDamage) << "the first bite on arrival";
}

TEST_F(AnimalTest, TheChaseEndsWhenThePlayerIsBeyondTheLeashFromWhereItBegan) {
    // One distance on each side of aggressionOffRange. The expected outcome is worked out from the
    // tuning, so a range moved out of 44 to 46 would leave only one of the two outcomes tested.
    for (float beyond : {44.0f, 46.0f}) {
        Fresh();
        SCOPED_TRACE(beyond);
        Walking();
        // The 30 points lost make the healing visible: still missing while the chase goes on, back
        // to full once it is given up.
        Provoke(30);
        const Vector3 anchor = ai().posSaved;
        PlaceSquirrel(anchor + Vector3{beyond, 0.0f, 0.0f});
        // Far shorter than a walking tick: a chaser has to check its leash more often than a
        // walker looks around.
        Run(0.3);
        const bool gaveUp = beyond > ai().aggressionOffRange;
        EXPECT_EQ(ai().state, gaveUp ? AIState::WALKING : AIState::PURSUIT);
        EXPECT_EQ(ai().curHealth, gaveUp ? ai().maxHealth : ai().maxHealth - 30) << "healed on giving up";
        EXPECT_EQ(ai().aggressionPause, gaveUp);
        EXPECT_EQ(ai().aggressionEnable, !gaveUp);
    }
}

TEST_F(AnimalTest, AChaserThatCannotGetCloserGivesUpAfterStandingFiveSeconds) {
    Walking();
    Provoke();
    // Off the mesh, beside the strip: no path, and no ground under it either.
    PlaceSquirrel(at() + Vector3{0.0f, 0.0f, 30.0f});
    // The squirrel is 30 units from where the chase began, well within the leash, so only the
    // standing can end it. The upper limit leaves about a second for coming to a stop and for the
    // tick that decides.
    const double standing = RunUntilState(AIState::WALKING, 8.0);
    EXPECT_GE(standing, 4.9);
    EXPECT_LE(standing, 6.0);
    EXPECT_TRUE(ai().aggressionPause);
}

struct TallRock : AnimalTest {
    TallRock() {
        // Not walkable nor cut out: the mesh runs on under it.
        buildExtra = [] {
            GameObject* rock = GameObject::Create("Rock");
            // Centred at y 2 and 4 high, the box has its top at y 4, which is where the test puts
            // the squirrel.
            rock->transform().SetPosition({12.0f, 2.0f, 0.0f});
            rock->AddComponent<BoxCollider>()->SetSize({2.0f, 4.0f, 2.0f});
        };
    }
};

TEST_F(TallRock, APlayerOffTheMeshIsChasedToTheGroundBelowIt) {
    Walking();
    Provoke();
    PlaceSquirrel({12.0f, 4.0f, 0.0f});
    Run(4.0);
    EXPECT_EQ(ai().state, AIState::PURSUIT) << "out of reach up there";
    // Measured flat, without the height: the animal stays on the ground 4 units below and can only
    // come near in x and z.
    EXPECT_LT(glm::distance(Vector2(at().x, at().z), Vector2(12.0f, 0.0f)), 3.5f)
        << "it came under the rock, now at (" << at().x << ", " << at().z << ")";
}

TEST_F(AnimalTest, AfterAChaseItStaysCalmForAboutTwelveSeconds) {
    Walking();
    ai().aggressive = true;
    SquirrelAlongX(10.0f);
    ASSERT_GE(RunUntilState(AIState::PURSUIT, 1.2), 0.0);
    // 50 units from the anchor is past the leash, which ends the chase at once and starts the
    // calm.
    PlaceSquirrel(ai().posSaved + Vector3{50.0f, 0.0f, 0.0f});
    ASSERT_GE(RunUntilState(AIState::WALKING, 0.3), 0.0);
    // Back well inside the noticing distance, so nothing but the calm keeps it from chasing again;
    // the time is counted from here.
    SquirrelAlongX(10.0f);
    const double calm = RunUntilState(AIState::PURSUIT, 16.0);
    EXPECT_GE(calm, 11.9);
    EXPECT_LE(calm, 13.6);
    // Standing when it noticed, it chases for real: the calm counted is not standing time.
    Run(1.0);
    EXPECT_NE(ai().state, AIState::WALKING);
}

TEST_F(AnimalTest, EveryAnimalFightsBackWhenHurtWhateverItsNatureAndTheSkin) {
    struct Case {
        bool aggressive;
        bool calmingSkin;
    };
    // An aggressive animal without the skin is left out, since it would chase on its own and prove
    // nothing about being hurt.
    for (Case c : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        Fresh();
        SCOPED_TRACE(testing::Message()
                     << "aggressive " << c.aggressive << ", calming skin " << c.calmingSkin);
        ai().aggressive = c.aggressive;
        player().beastAggressionEnabled = !c.calmingSkin;
        Walking();
        // Filled, so that the answering bite does not have to wait for the interval.
        ai().attackCooldown = ai().attackInterval;
        SquirrelAlongX(2.0f);
        // No frame runs between this hit and the checks, so Damage itself has to rouse the animal,
        // choose ATTACK by the distance, and bite. The 10 points leave 90 of the default 100.
        ai().Damage(10);
        EXPECT_TRUE(ai().aggressionEnable);
        EXPECT_EQ(ai().state, AIState::ATTACK) << "in reach at once";
        EXPECT_EQ(ai().curHealth, 90);
        EXPECT_EQ(player().curHealth, player().maxHealth - ai().attackDamage) << "and bites back";
        EXPECT_TRUE(animator().GetTrigger("TakeDamage"));
    }
}

TEST_F(AnimalTest, ThePlayerDyingUnderItsBitesSendsTheAnimalAwayHealed) {
    Walking();
    ai().attackCooldown = ai().attackInterval;
    // Just one bite's worth of health, so the answer to the hit below kills the player.
    player().curHealth = ai().attackDamage;
    SquirrelAlongX(2.0f);
    // All of it happens inside this call: the hit, the bite back, the player's death and the
    // return to WALKING. The healing has to come after the 40 points are taken off, or the animal
    // would not end at full health.
    ai().Damage(40);
    EXPECT_EQ(player().curHealth, 0);
    EXPECT_EQ(ai().state, AIState::WALKING);
    EXPECT_EQ(ai().curHealth, ai().maxHealth);
    EXPECT_FALSE(ai().aggressionEnable);
}

TEST_F(AnimalTest, AKillPaysOnceAndTheBodyLiesThreeSecondsThenSinksTwoUnits) {
    Walking();
    SquirrelAlongX(2.0f);
    // With the cooldown filled and the squirrel in reach, a living animal would bite back at once,
    // so the untouched health below shows that death comes first.
    ai().attackCooldown = ai().attackInterval;
    const int64_t exp = player().totalExp;
    const float y = at().y;
    ai().Damage(ai().maxHealth);
    EXPECT_EQ(ai().state, AIState::DIE);
    EXPECT_EQ(player().totalExp, exp + ai().expGain);
    EXPECT_EQ(player().curHealth, player().maxHealth) << "a dead animal does not bite";
    EXPECT_FALSE(ai()._collider->enabled());
    EXPECT_FALSE(ai().aggressionEnable);
    ai().Damage(10);
    EXPECT_EQ(player().totalExp, exp + ai().expGain) << "a body is not killed twice";

    // The times add up from the kill: still lying at 2.9 s, sunk the whole 2 units by 4.0 s, and
    // DISABLED by 4.5 s.
    Run(2.9);
    EXPECT_FLOAT_EQ(at().y, y) << "lying";
    Run(1.1);
    EXPECT_NEAR(at().y, y - 2.0f, 1e-3f) << "sunk";
    ASSERT_GE(RunUntilState(AIState::DISABLED, 0.5), 0.0);
}

TEST_F(AnimalTest, AKillTellsTheRunningQuestWhichKindDied) {
    for (AIid kind : {AIid::MOUSE, AIid::WOLF}) {
        Fresh();
        SCOPED_TRACE(static_cast<int>(kind));
        // A mouse hunt runs (started as the spawner starts one, past its offer).
        QuestSpawner& spawner = InstallQuests();
        IQuest& hunt = Managers::questManager->Template(MOUSE_HUNT)->CopyTo(*GameObject::Create("Hunt"));
        spawner.curQuest = &hunt;
        spawner.curQuestIndex = MOUSE_HUNT;
        hunt.Init();
        // Two are needed, so that one mouse does not finish the hunt and the progress can still be
        // read. It is set after Init so that nothing Init does can replace it.
        hunt.neededQuestProgress = 2;
        ai().AIid = kind;
        Walking();
        ai().Damage(ai().maxHealth);
        EXPECT_EQ(hunt.curQuestProgress, kind == AIid::MOUSE ? 1 : 0);
    }
}

TEST_F(AnimalTest, AKillTellsTheAchievementsWhichKindDied) {
    ServiceFolder folder("animal-kills");
    auto service = std::make_shared<LocalGamesService>(LocalGamesServiceDefinition{.file = folder.file()});
    // Installed once, outside the loop: Fresh() renews the world but the store goes on, so the
    // steps add up to 1 and then 2.
    GamesService::Install(service);
    // Its destructor takes the service out again however the test is left, also by a failed
    // ASSERT. Being declared last, it goes before the service pointer and the folder do.
    struct Uninstall {
        ~Uninstall() { GamesService::Uninstall(); }
    } uninstall;
    auto stored = [&service](const char* id) {
        for (const AchievementState& a : service->store().AchievementStates())
            if (std::string_view(a.definition->id) == id)
                return a;
        // An id the store does not list gives a default state rather than a crash.
        return AchievementState{};
    };
    int kills = 0;
    for (AIid kind : {AIid::MOUSE, AIid::WOLF}) {
        Fresh();
        SCOPED_TRACE(static_cast<int>(kind));
        Run(0.1);  // signed in, the table loaded
        ai().AIid = kind;
        Walking();
        ai().Damage(ai().maxHealth);
        ++kills;
        EXPECT_EQ(stored(GPGSIds::achievement_squaddie).steps, kills);
        // The mouse has to come first: the store is shared, so after a wolf the completed mark
        // would already be there and the mouse's case could not show its absence.
        EXPECT_EQ(stored(GPGSIds::achievement_cyborg).completed, kind == AIid::WOLF);
    }
}

struct TwoWayPoints : AnimalTest {
    TwoWayPoints() {
        // 30 units apart, so a check on the animal's place can tell which of the two points it
        // came back to.
        wayPoints = std::vector<WayPointSpec>{{{0.0f, 0.0f, 0.0f}, false}, {{30.0f, 0.0f, 0.0f}, false}};
    }
};

TEST_F(TwoWayPoints, AKilledAnimalComesBackAfterFifteenSecondsOnlyNearItsNextWayPoint) {
    Walking();
    ai().Damage(ai().maxHealth);
    ASSERT_GE(RunUntilState(AIState::DISABLED, 5.0), 0.0);
    // Read only once the animal is DISABLED, when the way point for its return has been drawn.
    const Vector3 back = ai().wayPoints[static_cast<size_t>(ai().curWayPoint)];
    // Just outside the spawn radius of the way point it drew.
    PlaceSquirrel(back + Vector3{0.0f, 0.0f, ai().spawnRadius + 1.0f});
    // Longer than the fifteen seconds, so from here on only the distance keeps it hidden.
    Run(17.0);
    EXPECT_EQ(ai().state, AIState::DISABLED);
    EXPECT_FALSE(ai()._mesh->enabled());
    PlaceSquirrel(back + Vector3{0.0f, 0.0f, ai().spawnRadius - 1.0f});
    ASSERT_GE(RunUntilState(AIState::SPAWNING, 1.2), 0.0);
    EXPECT_LT(glm::distance(at(), back), 0.3f);
    EXPECT_EQ(ai().curHealth, ai().maxHealth);
}

TEST_F(TwoWayPoints, TheHiddenTimeAfterADeathIsTheRespawnInterval) {
    Walking();
    ai().Damage(ai().maxHealth);
    ASSERT_GE(RunUntilState(AIState::DISABLED, 5.0), 0.0);
    // Well inside the spawn radius from the start, so the time alone decides when it comes back.
    PlaceSquirrel(ai().wayPoints[static_cast<size_t>(ai().curWayPoint)] + Vector3{0.0f, 0.0f, 5.0f});
    const double hidden = RunUntilState(AIState::SPAWNING, 20.0);
    // The figure shrinks away first (20 steps), then waits out the interval.
    EXPECT_GE(hidden, ai().respawnInterval + 0.3);
    EXPECT_LE(hidden, ai().respawnInterval + 0.6);
}

struct SmallFigure : TwoWayPoints {
    // Not 1, so that growing back to full scale instead of the figure's own would show.
    SmallFigure() { figureScale = 0.9f; }
};

TEST_F(SmallFigure, FarFromThePlayerItVanishesAndComesBackWhereItWasThenWalksOn) {
    Walking();
    EXPECT_NEAR(ai().transform().localScale().x, 0.9f, 1e-3f) << "grown to its own size";
    Run(1.5);  // on its way
    // Just outside the spawn radius, measured from the animal itself, as a living animal vanishes
    // from where it stands.
    PlaceSquirrel(at() + Vector3{0.0f, 0.0f, ai().spawnRadius + 1.0f});
    ASSERT_GE(RunUntilState(AIState::DISABLED, 1.2), 0.0);
    const Vector3 vanished = at();
    const int next = ai().curWayPoint;
    Run(1.0);
    EXPECT_FALSE(ai()._mesh->enabled());
    EXPECT_FALSE(agent().enabled());
    // Measured from where it vanished, not from a way point as after a death.
    PlaceSquirrel(vanished + Vector3{0.0f, 0.0f, ai().spawnRadius - 1.0f});
    ASSERT_GE(RunUntilState(AIState::SPAWNING, 1.2), 0.0);
    EXPECT_LT(glm::distance(at(), vanished), 0.1f) << "back where it vanished";
    ASSERT_GE(RunUntilState(AIState::WALKING, 1.0), 0.0);
    // Coming back also moves it on to the following way point in its direction. Heading for 1 on
    // the way back it now goes to 0; heading for 0 on the way out, to 1. The clamp keeps the
    // expected number on the two points there are.
    const int stepped = ai().isReturningWay ? next - 1 : next + 1;
    EXPECT_EQ(ai().curWayPoint, std::clamp(stepped, 0, 1));
    EXPECT_TRUE(agent().hasPath()) << "on its way there";
    EXPECT_NEAR(ai().transform().localScale().x, 0.9f, 1e-3f);
}

TEST_F(AnimalTest, WhileThePlayerSleepsNothingIsDecidedOrCounted) {
    Walking();
    ai().aggressive = true;
    ai().attackCooldown = 1.0f;
    // Set before the squirrel comes within the noticing distance, so that no tick can see it awake
    // there.
    player().sleeping = true;
    SquirrelAlongX(10.0f);
    Run(5.0);
    EXPECT_EQ(ai().state, AIState::WALKING);
    EXPECT_FLOAT_EQ(ai().attackCooldown, 1.0f);

    // Vanished far away, it does not come back while the player sleeps beside it.
    PlaceSquirrel(at() + Vector3{0.0f, 0.0f, 200.0f});
    // Vanishing is a decision as well, so the player has to be awake for it and is put back to
    // sleep afterwards.
    player().sleeping = false;
    ASSERT_GE(RunUntilState(AIState::DISABLED, 1.2), 0.0);
    Run(0.5);
    player().sleeping = true;
    // Near enough to bring the animal back, as the last check shows once the player wakes.
    SquirrelAlongX(30.0f);
    Run(5.0);
    EXPECT_EQ(ai().state, AIState::DISABLED);
    player().sleeping = false;
    EXPECT_GE(RunUntilState(AIState::SPAWNING, 1.2), 0.0);
}

TEST_F(AnimalTest, TheFacingRoutineTurnsTheAttackerToThePlayer) {
    Walking();
    SquirrelAlongX(2.0f);
    ai().Damage(10);
    ASSERT_EQ(ai().state, AIState::ATTACK);
    // Looking straight at this point would tilt the forward vector to about (0, 0.45, -0.89); the
    // checks want the height dropped, leaving (0, 0, -1).
    PlaceSquirrel(at() + Vector3{0.0f, 1.0f, -2.0f});  // behind it and up on something
    Run(0.1);
    Vector3 forward = ai().transform().forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "stays level";
    EXPECT_NEAR(forward.z, -1.0f, 1e-3f);
}

// ---- way points -------------------------------------------------------------------------

struct NoWayPoints : AnimalTest {};

TEST_F(NoWayPoints, AnAnimalWithoutWayPointsKeepsItsStartAsItsOnlyOne) {
    for (bool emptyParent : {false, true}) {
        wayPoints.reset();
        // An unset list builds no parent at all, an empty one a parent without children. Both have
        // to be chosen before Fresh(), which builds the animal from them.
        if (emptyParent)
            wayPoints = std::vector<WayPointSpec>{};
        Fresh();
        SCOPED_TRACE(emptyParent ? "a parent without children" : "no parent");
        ASSERT_EQ(ai().wayPoints.size(), 1u);
        EXPECT_LT(glm::distance(ai().wayPoints[0], ai().spawnCenter), 0.3f);
        // Its only point counts as a stop, so it rests there instead of looking for a next one.
        EXPECT_EQ(ai().wayPointsStatus, std::vector<bool>{true});
        Walking();
        Run(5.0);
        EXPECT_LT(glm::distance(at(), ai().spawnCenter), 0.3f) << "it stays at its point";
    }
}

struct ThreeWayPoints : AnimalTest {
    ThreeWayPoints() {
        // The flag marks a stop where the animal rests: both ends have it, the middle does not.
        // The last point lies off the x axis, so snapping must keep z as well.
        wayPoints = std::vector<WayPointSpec>{
            {{0.0f, 0.0f, 0.0f}, true}, {{8.0f, 0.0f, 0.0f}, false}, {{16.0f, 0.0f, 2.0f}, true}};
    }
};

TEST_F(ThreeWayPoints, TheWayPointsAreSnappedToTheMeshAndTheirParentIsDestroyed) {
    ASSERT_EQ(ai().wayPoints.size(), 3u);
    EXPECT_EQ(ai().wayPointsStatus, (std::vector<bool>{true, false, true}));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_LT(glm::distance(ai().wayPoints[i], (*wayPoints)[i].at), 0.3f) << i;
    EXPECT_FALSE(GameObject::Find("Wolf Way"));
}

TEST_F(ThreeWayPoints, ThePatrolRunsOutAndBackRestingOnlyAtTheStops) {
    Walking();
    // Which way point the animal is at, frame by frame, and for how long it stays.
    struct Visit {
        int point;
        double stay;
    };
    std::vector<Visit> visits;
    for (double t = 0; t < 70.0; t += GameWorld::FRAME) {
        Frame();
        // The points are about 8 units apart, so a circle of 0.7 round each can hold the animal
        // for one of them at most.
        int here = -1;
        for (size_t i = 0; i < ai().wayPoints.size(); ++i)
            if (glm::distance(at(), ai().wayPoints[i]) < 0.7f)
                here = static_cast<int>(i);
        // Frames between the points are left out, so walking off and coming back to the same point
        // without reaching another counts as one visit.
        if (here < 0)
            continue;
        if (visits.empty() || visits.back().point != here)
            visits.push_back({here, 0.0});
        else
            visits.back().stay += GameWorld::FRAME;
    }
    // Five visits are a whole round: 0, 1, 2, 1, 0.
    ASSERT_GE(visits.size(), 5u);
    for (size_t i = 1; i < visits.size(); ++i) {
        EXPECT_EQ(std::abs(visits[i].point - visits[i - 1].point), 1) << "one step at a time, visit " << i;
        // Only a middle visit with a neighbour on both sides can be judged: 0, 1, 2 is walking
        // through, 0, 1, 0 would be turning round early.
        if (i + 1 < visits.size() && visits[i].point == 1) {
            EXPECT_NE(visits[i - 1].point, visits[i + 1].point) << "walks through the middle, visit " << i;
        }
    }
    // The first and the last visit are skipped, as the start and the end of the watch may cut
    // their stay short.
    for (size_t i = 1; i + 1 < visits.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "visit " << i << " at point " << visits[i].point);
        if (visits[i].point == 1) {
            // Crossing the circle is about 1.4 units of plain walking, so the stay is short but
            // not nothing.
            EXPECT_LT(visits[i].stay, 1.6) << "no rest in the middle";
        } else {
            EXPECT_GE(visits[i].stay, 7.5) << "rests about repathPause";
            EXPECT_LE(visits[i].stay, 11.5);
        }
    }
}

// ---- what it never walks into -------------------------------------------------------------

struct TrunkAndPond : AnimalTest {
    static constexpr Vector3 TRUNK{8.0f, 0.0f, 0.0f};
    static constexpr float TRUNK_RADIUS = 0.8f;
    static constexpr Vector3 POND{17.0f, 0.0f, 0.0f};
    // Half sizes, so the pond covers x from 15 to 19 and z from -4 to 4. Like the trunk it lies
    // across the straight line between the two way points, which forces a detour.
    static constexpr Vector3 POND_HALF{2.0f, 1.0f, 4.0f};
    TrunkAndPond() {
        wayPoints = std::vector<WayPointSpec>{{{0.0f, 0.0f, 0.0f}, false}, {{26.0f, 0.0f, 0.0f}, false}};
        buildExtra = [] {
            GameObject* trunk = GameObject::Create("Trunk");
            trunk->layer = Layers::TRUNKS;
            // The cylinder is 8 high and placed by its middle, so raising it by 4 stands it on the
            // ground.
            trunk->transform().SetPosition(TRUNK + Vector3{0.0f, 4.0f, 0.0f});
            auto* cylinder = trunk->AddComponent<CylinderCollider>();
            cylinder->SetRadius(TRUNK_RADIUS);
            cylinder->SetHeight(8.0f);
            GameObject* pond = GameObject::Create("Pond");
            pond->layer = Layers::WATER;
            pond->transform().SetPosition(POND);
            auto* water = pond->AddComponent<BoxCollider>();
            water->SetSize(2.0f * POND_HALF);
            water->SetTrigger(true);
        };
    }
};

TEST_F(TrunkAndPond, ItWalksRoundATrunkAndAPondAndNeverOffTheGround) {
    Walking();
    double walked = 0.0;
    Vector3 last = at();
    // Checked after each frame, because a short cut through the trunk or the pond would not show
    // in where the animal ends up.
    for (double t = 0; t < 40.0; t += GameWorld::FRAME) {
        Frame();
        const Vector3 p = at();
        walked += glm::distance(p, last);
        last = p;
        ASSERT_GT(glm::distance(Vector2(p.x, p.z), Vector2(TRUNK.x, TRUNK.z)), TRUNK_RADIUS)
            << "in the trunk at " << t;
        ASSERT_FALSE(std::abs(p.x - POND.x) < POND_HALF.x && std::abs(p.z - POND.z) < POND_HALF.z)
            << "in the pond at " << t;
        ASSERT_TRUE(p.x > GROUND_MIN_X && p.x < GROUND_MAX_X && std::abs(p.z) < GROUND_HALF_Z);
        ASSERT_NEAR(p.y, 0.0f, 0.3f) << "on the ground";
    }
    // The points are 26 units apart, so one way cannot make 50; it has to pass both obstacles
    // again on the way back.
    EXPECT_GT(walked, 50.0) << "it did walk its beat, there and back";
}

}  // namespace
}  // namespace ho::test
