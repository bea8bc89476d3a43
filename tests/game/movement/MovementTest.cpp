/*
 * Checks how the squirrel runs, turns, jumps, glides and climbs by driving its movement component
 * through fixed physics steps of 0.02 s. A test sets the stick, an axis, a button or a player
 * flag, advances with Steps, then reads the result from the body, the movement fields, the
 * animator or the achievements object. Inputs persist between steps, so a test that wants one to
 * end clears it itself. The parameterized suites hold input and expected value in one table row,
 * and the fixtures that change the scene do so before calling MoveFixture::SetUp.
 */
#include <gtest/gtest.h>

#include "MoveFixture.h"

namespace ho::test {
namespace {

// ---- running and turning -----------------------------------------------------------------

struct SpeedCase {
    const char* name;
    int floorLayer;
    float vertical, stick;
    float speed;  // expected forward speed, units per second
};

// The floor layer comes from the row and is written before the base SetUp, since a value written
// afterwards would come too late for the scene set up there.
class ForwardSpeed : public MoveFixture, public ::testing::WithParamInterface<SpeedCase> {
    void SetUp() override {
        floorLayer = GetParam().floorLayer;
        MoveFixture::SetUp();
    }
};

// Axis and stick are added, held within -1 to 1, and multiplied by 10 on the ground or 5 on a
// trunk; backwards gets half. So 0.3 + 0.4 gives 7, 1 + 1 still gives 10, and -1 on a trunk gives
// -2.5.
TEST_P(ForwardSpeed, IsLimitedToTheRunningOrClimbingSpeedAndHalfOfItBackwards) {
    const SpeedCase& c = GetParam();
    // The stick's y is the forward part and its x turns the body, so x stays 0 here to keep the
    // path straight.
    move().joystickDir = {0.0f, c.stick};
    Axis("Vertical", c.vertical);
    Vector2 before = Flat();
    Steps(50);
    EXPECT_FLOAT_EQ(move().saveDelta, c.speed);
    // The exact comparison with zero is fine: the value is a literal from the table, not a
    // computed one.
    EXPECT_EQ(move().isMoved, c.speed != 0.0f);
    // The body faces +z: one second of steps carries it the speed's distance along z.
    EXPECT_NEAR(Flat().y - before.y, c.speed, 0.05f);
    EXPECT_NEAR(Flat().x - before.x, 0.0f, 1e-3f);
}

// The last argument names each case in the test output. GoogleTest accepts just letters, digits
// and underscores there, and the names within a suite must differ.
INSTANTIATE_TEST_SUITE_P(
    Movement, ForwardSpeed,
    ::testing::Values(SpeedCase{"AxisAndStickFullForward", Layers::GROUND, 1.0f, 1.0f, 10.0f},
                      SpeedCase{"AxisHalfForward", Layers::GROUND, 0.5f, 0.0f, 5.0f},
                      SpeedCase{"StickAndAxisAddUp", Layers::GROUND, 0.3f, 0.4f, 7.0f},
                      SpeedCase{"FullBackward", Layers::GROUND, -1.0f, -1.0f, -5.0f},
                      SpeedCase{"OnATrunkFullForward", Layers::TRUNKS, 1.0f, 1.0f, 5.0f},
                      SpeedCase{"OnATrunkFullBackward", Layers::TRUNKS, -1.0f, 0.0f, -2.5f},
                      SpeedCase{"NoInput", Layers::GROUND, 0.0f, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    int floorLayer;
    float horizontal, stickX;
    float degreesPerSecond;
};

class TurnRate : public MoveFixture, public ::testing::WithParamInterface<TurnCase> {
    void SetUp() override {
        floorLayer = GetParam().floorLayer;
        MoveFixture::SetUp();
    }
};

// The rate is 300 degrees per second times the sum of the axis and the squared stick, which keeps
// its sign: 0.5 on both gives 150 + 75 = 225, and a full left stick gives -300. On a trunk 70 % of
// it remains, 210 instead of 300.
TEST_P(TurnRate, FollowsTheAxisAndTheSquaredStickDeflection) {
    const TurnCase& c = GetParam();
    move().joystickDir = {c.stickX, 0.0f};
    Axis("Horizontal", c.horizontal);
    float before = Heading();
    // The fastest row turns 60 degrees in this time, well under half a turn, so the signed
    // difference of the two headings is unambiguous.
    Steps(10);  // 0.2 s
    EXPECT_NEAR(HeadingChange(before, Heading()), c.degreesPerSecond * 0.2f, 0.05f);
    // _rotY is the turn of a single step, not a rate: 300 degrees per second gives 6 degrees.
    EXPECT_NEAR(move()._rotY, c.degreesPerSecond * 0.02f, 1e-3f);
    EXPECT_NEAR(Tilt(), 0.0f, 1e-3f) << "turning on level ground keeps the body upright";
}

INSTANTIATE_TEST_SUITE_P(
    Movement, TurnRate,
    ::testing::Values(TurnCase{"FullAxis", Layers::GROUND, 1.0f, 0.0f, 300.0f},
                      TurnCase{"FullStickLeft", Layers::GROUND, 0.0f, -1.0f, -300.0f},
                      TurnCase{"HalfStickAQuarterRate", Layers::GROUND, 0.0f, 0.5f, 75.0f},
                      TurnCase{"AxisAndStickAdd", Layers::GROUND, 0.5f, 0.5f, 225.0f},
                      TurnCase{"OnATrunkAt70Percent", Layers::TRUNKS, 1.0f, 0.0f, 210.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The pause takes away what the input does but leaves vertical motion running, so the body is
// lifted first to give it something to fall through.
TEST_F(MoveFixture, AnActionPauseStopsTurningAndRunningButNotFalling) {
    Lift(2.0f);
    player().actionPause = true;
    move().joystickDir = {1.0f, 1.0f};
    Axis("Vertical", 1.0f);
    float heading = Heading();
    Vector2 flat = Flat();
    float y = body().position().y;
    Steps(10);
    EXPECT_NEAR(HeadingChange(heading, Heading()), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(Flat(), flat), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(move().saveDelta, 0.0f);
    EXPECT_LT(body().position().y, y - 0.3f) << "still falls";
}

// The whole position is compared here, height included, because a sleeper on the ground should not
// move along any axis.
TEST_F(MoveFixture, ASleepingSquirrelStaysWhereItLies) {
    player().sleeping = true;
    move().joystickDir = {1.0f, 1.0f};
    Vector3 at = body().position();
    Steps(10);
    EXPECT_NEAR(glm::distance(body().position(), at), 0.0f, 1e-3f);
    EXPECT_FALSE(move().isMoved);
}

TEST_F(MoveFixture, ReleasingTheJoystickStopsTheSquirrelInTheNextStep) {
    move().joystickDir = {0.0f, 1.0f};
    Steps(20);
    // Without this check the test would also pass for a squirrel that had never started to run.
    ASSERT_TRUE(move().isMoved);
    move().joystickDir = {0.0f, 0.0f};
    Steps(1);
    // The reference is taken after the releasing step, so the five steps that follow would reveal
    // any sliding on.
    Vector2 stopped = Flat();
    EXPECT_FALSE(move().isMoved);
    EXPECT_FLOAT_EQ(move().saveDelta, 0.0f);
    Steps(5);
    EXPECT_NEAR(glm::distance(Flat(), stopped), 0.0f, 1e-4f);
}

// The stages build on each other. After the first, each one also checks that the pose turned on by
// the stage before is off again, so poses must replace one another and not pile up.
TEST_F(MoveFixture, PosesFollowTheInputAndTheGround) {
    Steps(2);
    EXPECT_TRUE(animator().GetBool("idle"));
    EXPECT_FALSE(animator().GetBool("move"));
    move().joystickDir = {0.0f, 1.0f};
    Steps(2);
    EXPECT_TRUE(animator().GetBool("move")) << "full forward is a run";
    EXPECT_FALSE(animator().GetBool("idle"));
    EXPECT_FLOAT_EQ(animator().GetFloat("speed"), 1.0f);
    move().joystickDir = {0.0f, 0.5f};
    Steps(2);
    EXPECT_TRUE(animator().GetBool("horMove")) << "half forward is a walk";
    EXPECT_FALSE(animator().GetBool("move"));
    EXPECT_FLOAT_EQ(animator().GetFloat("speed"), 0.5f);
    // The stick is still half forward, so this also shows that being in the air wins over the
    // walking pose.
    Lift(3.0f);
    Steps(2);
    EXPECT_TRUE(animator().GetBool("fly"));
    EXPECT_FALSE(animator().GetBool("horMove"));
}

// ---- jumping --------------------------------------------------------------------------

struct JumpCase {
    const char* name;
    float height;  // of the feet above the floor when the button is pressed
    bool jumps;
};

class Jump : public MoveFixture, public ::testing::WithParamInterface<JumpCase> {};

// The long probe reaches 0.35 below the feet. At 0.25 it still finds the floor while the short one
// misses, and that is enough to jump; at 1.0 both miss and the button does nothing.
TEST_P(Jump, NeedsGroundUnderEitherProbe) {
    const JumpCase& c = GetParam();
    Steps(5);
    Lift(c.height);
    // One step at rest to take the probes where the button is pressed.
    move()._vertSpeed = 0.0f;
    Steps(1);
    // Read after the step, which may itself have lowered the body, so that the difference below
    // comes from the button alone.
    float y = body().position().y;
    move().JumpButton();
    EXPECT_EQ(move().jumping, c.jumps);
    if (c.jumps) {
        // The vertical speed is in units per step, not per second. No step runs between the button
        // and these checks, so JumpButton itself must apply the first rise.
        EXPECT_FLOAT_EQ(move()._vertSpeed, 0.27f);
        EXPECT_NEAR(body().position().y, y + 0.27f, 1e-3f) << "the first rise is at once";
    } else {
        EXPECT_NEAR(body().position().y, y, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Movement, Jump,
                         ::testing::Values(JumpCase{"OnTheGround", 0.0f, true},
                                           JumpCase{"OnlyTheLongProbeTouches", 0.25f, true},
                                           JumpCase{"InTheAir", 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveFixture, AJumpRisesAboutTwoUnitsAndLands) {
    Steps(5);
    move().JumpButton();
    float peak = 0.0f;
    // The rise ends after 0.27 / 0.018 = 15 steps and the fall takes about as many, so 60 steps
    // leave ample time to land.
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        peak = std::max(peak, body().position().y);
    }
    // 0.27 at once, then 0.27 less 0.018 a step for 15 steps: 0.27 + 4.05 - 2.16.
    EXPECT_NEAR(peak, 2.16f, 0.03f);
    EXPECT_FALSE(move().jumping);
    EXPECT_TRUE(move().hitGround);
    EXPECT_NEAR(body().position().y, 0.0f, 0.02f);
}

// The first steps put the squirrel on the ground, where a jump would otherwise work, so the pause
// alone can be what refuses it.
TEST_F(MoveFixture, NoJumpDuringAnActionPause) {
    Steps(5);
    player().actionPause = true;
    move().JumpButton();
    EXPECT_FALSE(move().jumping);
}

TEST_F(MoveFixture, TheJumpButtonOfTheKeyboardJumpsAndThenOpensTheWings) {
    Steps(5);
    input().InjectButton("Jump", true);
    Steps(1);
    // The release matters: the same button must go down anew to count as a second press, which
    // opens the wings because the squirrel is now in the air.
    input().InjectButton("Jump", false);
    Steps(1);
    EXPECT_TRUE(move().jumping);
    Steps(8);  // high enough for the long probe to miss: the fly pose is on
    ASSERT_TRUE(animator().GetBool("fly"));
    input().InjectButton("Jump", true);
    Steps(1);
    EXPECT_TRUE(move().wingsOpen());
    EXPECT_TRUE(achievements().flyDistStarted) << "the glide's start is reported";
}

TEST_F(MoveFixture, TheWingsButtonOpensTheWingsInTheAirOnly) {
    Steps(5);
    input().InjectButton("Wings", true);
    Steps(1);
    // Released so that the later press, made in the air, is a new one and not the ground press
    // still held.
    input().InjectButton("Wings", false);
    Steps(1);
    EXPECT_FALSE(move().wingsOpen());
    Lift(5.0f);
    Steps(2);
    input().InjectButton("Wings", true);
    Steps(1);
    EXPECT_TRUE(move().wingsOpen());
}

// ---- gliding ----------------------------------------------------------------------------

TEST_F(MoveFixture, WingsOpenOnlyInTheAirAndReportEachGlideOnce) {
    move().OpenWings();
    EXPECT_FALSE(move().wingsOpen()) << "not on the ground";
    Lift(6.0f);
    // Full forward for two steps brings the speed to 10, which OpenWings then takes over as the
    // glide's starting speed.
    move().joystickDir = {0.0f, 1.0f};
    Steps(2);
    move().OpenWings();
    EXPECT_TRUE(move().wingsOpen());
    EXPECT_FLOAT_EQ(move().curFlySpeed, 10.0f) << "starts at the running speed";
    ASSERT_TRUE(achievements().flyDistStarted);
    EXPECT_GT(achievements().flyStartPos.y, 5.0f) << "reported where the wings opened";
    // A start reported again would overwrite a marked position.
    const Vector3 marked{-100.0f, -100.0f, -100.0f};
    achievements().flyStartPos = marked;
    move().OpenWings();  // again while gliding: nothing new
    // The limit of 200 steps, 4 s, makes a glide that never ends fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 200 && move().wingsOpen(); ++i)
        Steps(1);
    EXPECT_FALSE(move().wingsOpen()) << "closed on landing";
    EXPECT_EQ(achievements().flyStartPos, marked) << "one start per glide";
    ASSERT_FALSE(achievements().flyDistStarted) << "the end is reported";
    // Landing is the long probe's ground, 0.35 below the feet.
    EXPECT_LT(achievements().flyEndPos.y, 0.4f) << "reported where it landed";
    // A second end would clear a start held again.
    achievements().flyDistStarted = true;
    Steps(20);
    EXPECT_TRUE(achievements().flyDistStarted) << "one end per glide";
}

TEST_F(MoveFixture, TiltingPastTheGlideLimitInTheAirCountsAsLanding) {
    Lift(20.0f);
    Steps(2);
    move().OpenWings();
    ASSERT_TRUE(move().wingsOpen());
    // The 30 degrees exceed the 20 that the glide's own pitch heads for.
    body().Rotate(Vec3::right, -30.0f, Space::Self);  // as if turned onto a trunk
    // After one step the body is still far above the floor, so the tilt and not a ground probe
    // must have closed the wings.
    Steps(1);
    EXPECT_FALSE(move().wingsOpen());
    EXPECT_FALSE(achievements().flyDistStarted) << "the glide's end is reported";
    EXPECT_FALSE(animator().GetBool("fly"));
}

struct GlideCase {
    const char* name;
    float takeOffStick;  // forward deflection while falling: the glide's start speed / 10
    float glideInput;    // forward input while gliding
    int steps;
    float speed;
};

class GlideSpeed : public MoveFixture, public ::testing::WithParamInterface<GlideCase> {};

// The speed changes by 0.3 a step between 3 and 20. From 10, ten steps give 7 or 13, and the
// limits are reached after 24 and 34 steps, within the 60 allowed. A start at 1 is below the
// minimum and climbs to 3 in 7 steps, even with the stick held back; with no input a speed within
// the limits stays.
TEST_P(GlideSpeed, MovesTowardTheLimitsByTheIncrementPerStep) {
    const GlideCase& c = GetParam();
    // High enough that the longest row, 60 steps, ends before the floor does; the second wings
    // check guards this, as landing would end the glide speed being measured.
    Lift(40.0f);
    move().joystickDir = {0.0f, c.takeOffStick};
    Steps(3);
    move().OpenWings();
    ASSERT_TRUE(move().wingsOpen());
    move().joystickDir = {0.0f, c.glideInput};
    Steps(c.steps);
    ASSERT_TRUE(move().wingsOpen());
    EXPECT_NEAR(move().curFlySpeed, c.speed, 1e-3f);
    EXPECT_NEAR(move().saveDelta, c.speed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Movement, GlideSpeed,
                         ::testing::Values(GlideCase{"HeldBackSlows", 1.0f, -1.0f, 10, 7.0f},
                                           GlideCase{"HeldBackStopsAtTheMinimum", 1.0f, -1.0f, 60, 3.0f},
                                           GlideCase{"HeldBackFromBelowRisesToTheMinimum", 0.1f, -1.0f, 20,
                                                     3.0f},
                                           GlideCase{"HeldForwardSpeedsUp", 1.0f, 1.0f, 10, 13.0f},
                                           GlideCase{"HeldForwardStopsAtTheMaximum", 1.0f, 1.0f, 60, 20.0f},
                                           GlideCase{"LeftAloneKeepsItsSpeed", 1.0f, 0.0f, 30, 10.0f},
                                           GlideCase{"LeftAloneBelowTheMinimumRises", 0.1f, 0.0f, 30, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveFixture, TheGlidePitchLeansInSlowly) {
    Lift(40.0f);
    move().joystickDir = {0.0f, 1.0f};
    Steps(3);
    move().OpenWings();
    move().joystickDir = {0.0f, 1.0f};
    Steps(60);  // at full speed after about 34 steps
    // 1 % of the way to 20 degrees per step: well short of it after 60 steps.
    EXPECT_GT(move().curFlyRot, 3.0f);
    // With the full 20 degrees as the goal from the first step, 20 * (1 - 0.99^60) gives about
    // 9.1, under this bound. Counting just the 26 steps at full speed gives about 4.6, above the
    // lower one.
    EXPECT_LT(move().curFlyRot, 10.0f);
    EXPECT_NEAR(Tilt(), move().curFlyRot, 0.05f) << "the body's nose is down by the pitch";
}

// ---- climbing ---------------------------------------------------------------------------

struct ClimbFixture : MoveFixture {
    void SetUp() override {
        // Handed over before the base SetUp runs, for the same reason as the floor layer above.
        buildExtras = [] {
            GameObject* trunk = GameObject::Create("Trunk");
            trunk->layer = Layers::TRUNKS;
            trunk->transform().SetPosition({0.0f, 0.0f, 2.0f});
            auto* c = trunk->AddComponent<CylinderCollider>();
            c->SetRadius(0.6f);
            c->SetHeight(20.0f);
            // Half the height of 20, so the trunk stands on y = 0 and ends at 20. With its axis at
            // z = 2 and a radius of 0.6, the bark facing the origin is at z = 1.4.
            c->SetCenter({0.0f, 10.0f, 0.0f});
        };
        MoveFixture::SetUp();
    }
};

TEST_F(ClimbFixture, RunningIntoATrunkClimbsIt) {
    move().joystickDir = {0.0f, 1.0f};
    bool climbed = false;
    float peakTilt = 0.0f, peakY = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        if (move().treeClimbEnabled) {
            climbed = true;
            EXPECT_FLOAT_EQ(move().saveDelta, 5.0f) << "on the trunk at the climbing speed";
        }
        // Peaks are kept over the whole run, so the squirrel need not still be on the trunk at the
        // last step.
        peakTilt = std::max(peakTilt, Tilt());
        peakY = std::max(peakY, body().position().y);
    }
    EXPECT_TRUE(climbed);
    EXPECT_GT(peakTilt, 65.0f) << "the body turned up along the trunk";
    EXPECT_GT(peakY, 1.0f) << "and went up it";
}

TEST_F(ClimbFixture, OnATrunkTheSquirrelClingsWhenLetGoAndLeavesItWithAJump) {
    move().joystickDir = {0.0f, 0.5f};
    // Stops as soon as the body is nearly upright along the trunk; the cap of 80 steps leaves a
    // failed climb to the assertion after it.
    for (int i = 0; i < 80 && Tilt() < 75.0f; ++i)
        Steps(1);
    ASSERT_GT(Tilt(), 75.0f);
    move().joystickDir = {0.0f, 0.0f};
    // Lets the body come to rest before the height is noted, so the second that follows measures
    // clinging and not the end of the climb.
    Steps(5);
    float y = body().position().y;
    Steps(50);
    EXPECT_NEAR(body().position().y, y, 0.2f) << "it hangs on instead of falling";
    EXPECT_TRUE(move().treeClimbEnabled);
    EXPECT_TRUE(animator().GetBool("horIdle")) << "the tilted idle pose";
    // The jump pushes along the body's up: away from the trunk.
    float fromTrunk = glm::distance(Vector2(body().position().x, body().position().z), Vector2(0.0f, 2.0f));
    // The stick is still at zero, so the distance gained comes from the jump and not from running.
    move().JumpButton();
    Steps(10);
    // Measured in the ground plane from the trunk's axis at x = 0, z = 2, so height gained or lost
    // does not count as leaving the trunk.
    float after = glm::distance(Vector2(body().position().x, body().position().z), Vector2(0.0f, 2.0f));
    EXPECT_GT(after, fromTrunk + 1.0f);
}

}  // namespace
}  // namespace ho::test
