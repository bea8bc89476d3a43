/*
 * Checks how the squirrel's body is turned to match the surface below it, one Correction() call at
 * a time. The tests set up a pose, some also choose correctionPause, and then they call
 * Correction() directly with no frame in between, so the change of rotation they measure comes
 * from those calls alone. Slope tests must set the slope before Place() builds the box from it;
 * the level-ground and mid-air tests use the plain fixture.
 */
#include <gtest/gtest.h>

#include "MoveFixture.h"
#include "game/player/SurfaceProbe.h"

namespace ho::test {
namespace {

// A slope `degrees` steep (rising toward -z) under the squirrel's feet.
struct SlopeFixture : MoveFixture {
    float slope = 15.0f;
    Vector3 normal() const { return Quat::Euler(slope, 0.0f, 0.0f) * Vec3::up; }
    // Measured straight up instead of along the normal, the top face is 0.1 / cos(slope) above the
    // box's centre. At 16 degrees that is 0.104, so the feet start at about y = 1.109, 0.005 clear
    // of the face.
    void Place() {
        MakeSolidBox("Slope", {0.0f, 1.0f, 0.0f}, {20.0f, 0.2f, 20.0f}, Layers::GROUND, {slope, 0.0f, 0.0f});
        // The top face passes 0.1 above the box's centre along its normal.
        body().SetPosition({0.0f, 1.0f + 0.1f / std::cos(glm::radians(slope)) + 0.005f, 0.0f});
        Steps(1);
    }
    float Error() { return SurfaceProbe::Angle(body().up(), normal()); }
};

struct FirstStepCase {
    float slope;
    float errorAfter;  // degrees: the step is a sixteenth of the error, at least 0.3
};

class CorrectorFirstStep : public SlopeFixture, public ::testing::WithParamInterface<FirstStepCase> {};

TEST_P(CorrectorFirstStep, TurnsBySixteenthOfTheErrorButAtLeastAThirdOfADegree) {
    slope = GetParam().slope;
    Place();
    corrector().correctionPause = false;
    float before = Error();
    ASSERT_NEAR(before, slope, 0.01f);
    corrector().Correction();
    EXPECT_NEAR(Error(), GetParam().errorAfter, 0.01f);
    EXPECT_NEAR(SurfaceProbe::Angle(corrector().calcNormal, normal()), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Corrector, CorrectorFirstStep,
                         ::testing::Values(FirstStepCase{16.0f, 15.0f}, FirstStepCase{32.0f, 30.0f},
                                           FirstStepCase{2.0f, 1.7f}, FirstStepCase{4.8f, 4.5f}));

TEST_F(SlopeFixture, SettlesOnATiltedSurfaceAndKeepsCorrecting) {
    slope = 20.0f;
    Place();
    for (int i = 0; i < 200; ++i)
        corrector().Correction();
    EXPECT_LE(Error(), 1.0f);
    EXPECT_FALSE(corrector().correctionPause) << "a slope is never level ground";
}

TEST_F(SlopeFixture, RollsAsWellAsPitches) {
    slope = 12.0f;
    Place();
    // Turned sideways on the slope, the error is a roll about the body's forward axis.
    body().Rotate(Vec3::up, 90.0f, Space::World);
    ASSERT_NEAR(Error(), 12.0f, 0.01f);
    // Turning about world up left the body's up vector alone, so the error is still the full 12
    // degrees but now lies across the body.
    for (int i = 0; i < 200; ++i)
        corrector().Correction();
    EXPECT_LE(Error(), 1.0f);
}

TEST_F(SlopeFixture, NeverTiltsPastTheRotateLimit) {
    slope = 20.0f;
    Place();
    corrector().rotateLimit = 8.0f;
    for (int i = 0; i < 200; ++i)
        corrector().Correction();
    // At a tilt of 7 the error is 13 and a step about 0.8 degrees, so a body that stops just short
    // of 8 ends above 7.
    EXPECT_LT(Tilt(), 8.0f);
    EXPECT_GT(Tilt(), 7.0f);
}

TEST_F(MoveFixture, PausesOnLevelGroundAndLeavesTheBodyAlone) {
    Steps(2);
    body().Rotate(Vec3::right, 6.0f, Space::Self);
    corrector().correctionPause = false;
    for (int i = 0; i < 100; ++i)
        corrector().Correction();
    EXPECT_TRUE(corrector().correctionPause);
    EXPECT_LE(Tilt(), 1.0f);
    Quaternion settled = body().rotation();
    corrector().Correction();
    EXPECT_EQ(body().rotation(), settled);
    EXPECT_TRUE(SurfaceProbe::PointsUp(corrector().calcNormal));
}

TEST_F(MoveFixture, InTheAirAPausedCorrectorKeepsTheGlidePitch) {
    Lift(20.0f);
    Steps(1);
    body().Rotate(Vec3::right, 10.0f, Space::Self);
    corrector().correctionPause = true;
    Quaternion pitched = body().rotation();
    corrector().Correction();
    EXPECT_EQ(corrector().calcNormal, Vec3::up) << "nothing below: world up";
    EXPECT_EQ(body().rotation(), pitched);
    // Not paused (it took off from a slope), it rights the body first.
    corrector().correctionPause = false;
    for (int i = 0; i < 100; ++i)
        corrector().Correction();
    EXPECT_LE(Tilt(), 1.0f);
    EXPECT_TRUE(corrector().correctionPause);
}

}  // namespace
}  // namespace ho::test
