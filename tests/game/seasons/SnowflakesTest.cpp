/*
 * Runs the snowfall script through simulated time and checks when its particles play and where it
 * moves. SetUp boots the game and loads a winter scene that ties the script to the particle system
 * and to the squirrel's transform. Each test then advances time with Run and reads the outcome
 * through the shared handles. Two states are told apart: whether the particles are playing, and
 * snowFlakesEnabled, which holds whether it is the snow's turn or the pause's.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/seasons/SnowflakesScript.h"
#include "tests/game/GameWorld.h"

namespace ho::test {
namespace {

// A winter scene with the squirrel and the snowfall following it, frames of 0.02 s.
struct SnowfallTest : ::testing::Test {
    GameWorld g;
    Handle<GameObject> squirrel;
    Handle<SnowflakesScript> snow;
    Handle<ParticleSystem> flakes;

    void SetUp() override {
        g.buildWinter = [this] {
            squirrel = GameObject::Create("Squirrel");
            GameObject* snowfall = GameObject::Create("Snowfall");
            flakes = snowfall->AddComponent<ParticleSystem>();
            snow = snowfall->AddComponent<SnowflakesScript>();
            snow->snowflakesParticle = flakes;
            snow->target = &squirrel->transform();
        };
        g.Boot();
        g.Load("Winter");
    }
    bool Falling() { return flakes->isPlaying(); }
    void Inside(bool inside) { g.player().insideHouse = inside; }
};

TEST_F(SnowfallTest, SnowFallsForAMinuteAndPausesForAMinuteInTurn) {
    g.Run(0.1);
    EXPECT_TRUE(Falling());
    g.Run(59.0);
    EXPECT_TRUE(Falling());
    g.Run(1.5);
    EXPECT_FALSE(Falling());
    EXPECT_FALSE(snow->snowFlakesEnabled);
    g.Run(60.0);
    EXPECT_TRUE(Falling());
}

TEST_F(SnowfallTest, NoSnowInsideAHollowAndTheTurnComesAsSoonAsTheSquirrelIsOut) {
    // The snow's minute is over at 60 s, but the squirrel stays inside until about 110.1 s. The
    // pause starts as it leaves, so the following 60 s bring the snow back.
    g.Run(10.0);
    Inside(true);
    g.Run(0.1);
    EXPECT_FALSE(Falling()) << "stopped at once inside";
    g.Run(100.0);
    EXPECT_FALSE(Falling());
    Inside(false);
    g.Run(0.1);
    EXPECT_FALSE(snow->snowFlakesEnabled) << "its minute of snow ran out inside: now the pause";
    EXPECT_FALSE(Falling());
    g.Run(60.0);
    EXPECT_TRUE(Falling());
    Inside(true);
    g.Run(0.1);
    Inside(false);
    g.Run(0.1);
    EXPECT_TRUE(Falling()) << "a short visit leaves the turn where it was";
}

TEST_F(SnowfallTest, TheSnowfallFollowsAheadOfAndAboveTheSquirrel) {
    squirrel->transform().SetPosition({5.0f, 1.0f, 5.0f});
    squirrel->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    g.Run(0.1);
    // Facing +x, the snowfall stands 10 ahead and 5 up: x is 5 + 10, y is 1 + 5, z is unchanged.
    const Vector3 at = snow->transform().position();
    EXPECT_NEAR(at.x, 15.0f, 1e-4f);
    EXPECT_NEAR(at.y, 6.0f, 1e-4f);
    EXPECT_NEAR(at.z, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace ho::test
