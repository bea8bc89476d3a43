#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Fixtures.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"

namespace ho::test {
namespace {

// Gap expected between the capsule and a surface it rests against: feet on ground at y = 0 settle
// at 0.005, and a wall face at x = 3 stops the centre at 3 - 0.5 - 0.005 = 2.495.
constexpr float SKIN = 0.005f;

// A controller whose feet stand at `feet` (radius 0.5, height 2: the capsule centre is 1 above).
CharacterController* MakeWalker(Vector3 feet) {
    GameObject* o = GameObject::Create("Walker");
    o->transform().SetPosition(feet);
    auto* controller = o->AddComponent<CharacterController>();
    // Lifting the capsule by half its height makes the transform's y the height of the feet, which
    // Feet() relies on.
    controller->SetCenter({0, 1, 0});
    return controller;
}

float Feet(const CharacterController* c) {
    return c->transform().position().y;
}

TEST(CharacterController, FallsOntoTheGroundAndStaysGrounded) {
    World world;
    MakeGround(20, Flat);
    CharacterController* walker = MakeWalker({0, 3, 0});
    // 3 / 0.4 = 7.5, so the eighth move lands and the last two press into ground already reached,
    // which must not sink the walker or clear its grounded state.
    for (int i = 0; i < 10; ++i)
        walker->Move({0, -0.4f, 0});
    EXPECT_NEAR(Feet(walker), SKIN, 1e-3f);
    EXPECT_TRUE(walker->isGrounded());
    // Equality rather than a flag test: a flat landing must not report SIDES as well.
    EXPECT_EQ(walker->collisionFlags(), CollisionFlags::BELOW);
    // A tiny downward move, smaller than the skin, still finds the ground.
    walker->Move({0, -0.0001f, 0});
    EXPECT_TRUE(walker->isGrounded());
    // Moving up leaves it.
    walker->Move({0, 1, 0});
    // Grounded is worked out afresh by each Move; a state kept from the landing would fail here.
    EXPECT_FALSE(walker->isGrounded());
    EXPECT_NEAR(Feet(walker), 1.0f + SKIN, 1e-3f);
}

TEST(CharacterController, SlidesAlongAWall) {
    World world;
    MakeGround(20, Flat);
    MakeBox("Wall", {3.5f, 2, 0}, {1, 4, 20});  // its face at x = 3
    CharacterController* walker = MakeWalker({0, 0, 0});
    CollisionFlags flags = CollisionFlags::NONE;
    // Unblocked, 20 moves of 0.3 would carry both x and z to 6. The ninth move would take x to
    // 2.7, past the 2.5 limit, so from then on only the z part should survive. Flags are
    // accumulated so that the wall contact counts whichever move reports it.
    for (int i = 0; i < 20; ++i)
        flags = flags | walker->Move({0.3f, -0.1f, 0.3f});
    Vector3 p = walker->transform().position();
    EXPECT_LE(p.x, 3.0f - 0.5f) << "never inside the wall";
    EXPECT_NEAR(p.x, 2.5f - SKIN, 0.01f);
    EXPECT_GT(p.z, 5.0f) << "kept going along the wall";
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::SIDES));
    EXPECT_TRUE(walker->isGrounded());
}

// Runs against the controller's default step offset and slope limit, so changing either default
// can flip a case: the offset must lie between 0.2 and 0.5, the limit between 30 and 60 degrees.
TEST(CharacterController, StepsUpLowLedgesAndRespectsTheSlopeLimit) {
    struct Case {
        const char* what;
        float obstacleHeight;  // a box ledge of this height ahead; 0 for a ramp
        float rampDegrees;     // a ramp of this slope ahead
        bool climbs;
    };
    for (const Case& c : {Case{"ledge below the step offset", 0.2f, 0, true},
                          Case{"ledge above the step offset", 0.5f, 0, false},
                          Case{"gentle ramp", 0, 30, true}, Case{"steep ramp", 0, 60, false}}) {
        World world;
        MakeGround(40, Flat);
        if (c.obstacleHeight > 0) {
            // Half the height as centre puts the base on the ground; a depth of 10 around z = 8
            // puts the front face at z = 3, where the ramp starts too.
            MakeBox("Ledge", {0, c.obstacleHeight * 0.5f, 8}, {10, c.obstacleHeight, 10});
        } else {
            // A plank 14 long rising toward +Z from the ground at z = 3.
            float a = glm::radians(c.rampDegrees);
            // The centre lies 7 units up the slope from the foot, lowered by half the thickness.
            // At 30 degrees that is y = 3.5 - 0.1 = 3.4 and z = 3 + 6.06 = 9.06.
            BoxCollider* ramp =
                MakeBox("Ramp", {0, 7 * std::sin(a) - 0.1f, 3 + 7 * std::cos(a)}, {10, 0.2f, 14});
            // A negative turn about X raises the +Z end.
            ramp->transform().SetEulerAngles({-c.rampDegrees, 0, 0});
        }
        CharacterController* walker = MakeWalker({0, 0, 0});
        // 60 moves of 0.2 would reach z = 12, still short of the ledge's far edge at 13. The
        // downward part holds the walker to the surface.
        for (int i = 0; i < 60; ++i)
            walker->Move({0, -0.2f, 0.2f});
        float z = walker->transform().position().z;
        if (c.climbs) {
            EXPECT_GT(z, 4.0f) << c.what;
            EXPECT_GT(Feet(walker), 0.15f) << c.what;
        } else {
            // A ledge that blocks stops the centre near 3 - 0.5 = 2.5; the slack up to 3.6 lets
            // the round capsule bottom nudge onto the foot of the ramp without counting as a
            // climb.
            EXPECT_LT(z, 3.6f) << c.what;
            EXPECT_LT(Feet(walker), 0.1f) << c.what;
        }
    }
}

TEST(CharacterController, NeverPassesThroughGroundOrTrunksAtFullSpeed) {
    World world;
    HeightFieldCollider* ground = MakeGround(60, Hills);
    Vector3 corner = ground->transform().position();
    // Trunks stand at x = -20, -15 and so on to 15, along z = 3. Each foot is sunk 1 below the
    // hills so that no gap opens under it on a slope.
    for (int i = 0; i < 8; ++i)
        MakeTrunk("Trunk", {-20.0f + 5.0f * float(i), Hills(-20.0f + 5.0f * i, 3) - 1, 3}, 0.6f);
    CharacterController* walker = MakeWalker({0, 5, 0});
    // The fixed seed repeats the same walk on each run, so a failing step number can be
    // reproduced.
    RandomGenerator random(3);
    constexpr float SPEED = 40.0f / 50.0f;  // 40 units per second at 50 steps per second
    Vector3 heading{1, 0, 0};
    for (int step = 0; step < 1500; ++step) {
        // A new heading each half second, 60 over the run.
        if (step % 25 == 0) {
            float a = random.Range(0.0f, 6.2831f);
            heading = {std::cos(a), 0, std::sin(a)};
        }
        // Keep within the field: turn back toward the middle near its edge.
        Vector3 p = walker->transform().position();
        // The field ends 30 from the middle and a step covers 0.8, so turning at 24 leaves several
        // steps of margin before the height lookup below would fail.
        if (glm::length(Vector2(p.x, p.z)) > 24.0f)
            heading = glm::normalize(Vector3(-p.x, 0, -p.z));
        float fall = (step % 200 < 100) ? -SPEED : -0.05f;  // falling hard, then walking
        walker->Move(heading * SPEED + Vector3(0, fall, 0));
        p = walker->transform().position();
        float surface = 0;
        // Subtracting the field's corner turns world coordinates into the local ones the lookup
        // takes: world x = -30 becomes 0.
        ASSERT_TRUE(ground->SampleLocalHeight(p.x - corner.x, p.z - corner.z, surface)) << "left the field";
        ASSERT_GE(p.y, surface - 0.02f) << "fell through the ground at step " << step;
        for (int i = 0; i < 8; ++i) {
            Vector2 trunk(-20.0f + 5.0f * float(i), 3.0f);
            // Trunk radius plus walker radius, less a tolerance: the axes must stay at least 1.08
            // apart as seen from above.
            ASSERT_GE(glm::length(Vector2(p.x, p.z) - trunk), 0.6f + 0.5f - 0.02f) << "inside trunk " << i;
        }
    }
}

// Pushed straight at an upright trunk's axis the capsule stops where it met the bark: a
// contact normal a little off the true one would slide it round the trunk, more the thinner
// the trunk, and moving up along the bark it rests against nothing stops it.
TEST(CharacterController, StopsHeadOnAgainstAnUprightTrunkAndMovesFreelyAlongIt) {
    for (float radius : {0.3f, 0.6f, 0.9f})
        for (float yaw : {0.0f, 37.0f})
            for (int side = 0; side < 36; side += 5) {
                World world;
                MakeGround(20, Flat);
                MakeTrunk("Trunk", {0, 0, 0}, radius)->transform().SetEulerAngles({0, yaw, 0});
                float a = glm::radians(side * 10.0f);
                Vector3 toward{std::sin(a), 0, std::cos(a)};
                // A squirrel's capsule: radius 0.2, height 0.5.
                GameObject* o = GameObject::Create("Squirrel");
                o->transform().SetPosition(-toward * (radius + 1.0f) + Vector3{0, 0.01f, 0});
                auto* walker = o->AddComponent<CharacterController>();
                walker->radius = 0.2f;
                walker->height = 0.5f;
                walker->SetCenter({0, 0.25f, 0});
                std::string where = fmt::format("trunk {} turned {} from {}°", radius, yaw, side * 10);
                for (int step = 0; step < 30; ++step)
                    walker->Move(toward * 0.1f);
                Vector3 p = o->transform().position();
                EXPECT_NEAR(glm::length(Vector2(p.x, p.z)), radius + 0.2f + SKIN, 1e-3f) << where;
                EXPECT_LT(glm::length(glm::cross(Vector3(p.x, 0, p.z), toward)), 1e-3f)
                    << where << ": slid round the trunk";
                walker->Move({0, 0.5f, 0});
                EXPECT_NEAR(o->transform().position().y, p.y + 0.5f, 1e-3f)
                    << where << ": held back by the bark";
            }
}

TEST(CharacterController, ReportsWhereItTouched) {
    struct Case {
        const char* what;
        Vector3 feet, motion;
        CollisionFlags flags;
    };
    // The wall covers z from 4 to 8 and the ceiling x and z from -1.5 to 1.5, so the starts at
    // (-6, -6) meet neither. Rising: the head starts at 2.5 and has 0.5 of room for a move of 1.
    // Wall: the capsule's side starts at 2.5 and would reach 3.5, past the face at 3.
    const Case cases[] = {
        {"falling in the open", {-6, 5, -6}, {0, -0.5f, 0}, CollisionFlags::NONE},
        {"landing", {-6, 0.3f, -6}, {0, -0.5f, 0}, CollisionFlags::BELOW},
        {"rising into the ceiling", {0, 0.5f, 0}, {0, 1, 0}, CollisionFlags::ABOVE},
        {"walking into the wall", {2.0f, 0, 6}, {1, -0.1f, 0}, CollisionFlags::SIDES | CollisionFlags::BELOW},
        {"walking in the open", {-6, 0, -6}, {1, -0.1f, 0}, CollisionFlags::BELOW},
    };
    for (const Case& c : cases) {
        World world;
        MakeGround(20, Flat);
        MakeBox("Ceiling", {0, 3.25f, 0}, {3, 0.5f, 3});  // underside at y = 3
        MakeBox("Wall", {3.5f, 2, 6}, {1, 4, 4});         // face at x = 3
        CharacterController* walker = MakeWalker(c.feet);
        // The whole set of flags must match, so an extra contact fails as surely as a missing one.
        EXPECT_EQ(int(walker->Move(c.motion)), int(c.flags)) << c.what;
        EXPECT_EQ(walker->isGrounded(), HasFlag(c.flags, CollisionFlags::BELOW)) << c.what;
    }
}

TEST(CharacterController, TeleportsWhenTheTransformIsSetAndRefusesBadMoves) {
    World world;
    MakeGround(20, Flat);
    MakeBox("Wall", {-5.5f, 2, 0}, {1, 4, 20});
    CharacterController* walker = MakeWalker({0, 0, 0});
    // The wall's face is at x = -5. Starting from -3, the move of -3 is stopped at -4.495; a
    // controller that still started from 0 would end at -3 without touching it.
    walker->transform().SetPosition({-3, 0, 0});
    walker->Move({-3, -0.1f, 0});
    EXPECT_NEAR(walker->transform().position().x, -5.0f + 0.5f + SKIN, 0.01f);

    LogCapture log;
    Vector3 before = walker->transform().position();
    // A refused move returns no contacts, leaves the position exactly as it was and logs a
    // message.
    EXPECT_EQ(walker->Move({NAN, 0, 0}), CollisionFlags::NONE);
    EXPECT_EQ(walker->transform().position(), before);
    EXPECT_TRUE(log.Contains("non-finite"));
}

TEST(CharacterController, PushesItselfOutOfWhatItWasPlacedInside) {
    World world;
    MakeGround(20, Flat);
    CharacterController* walker = MakeWalker({0, -0.3f, 0});  // feet sunk into the ground
    // One Move must both resolve the overlap and find the ground; applying the motion alone would
    // leave the feet at -0.4.
    walker->Move({0, -0.1f, 0});
    EXPECT_GE(Feet(walker), -0.01f);
    EXPECT_TRUE(walker->isGrounded());
}

}  // namespace
}  // namespace ho::test
