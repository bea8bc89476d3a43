/*
 * Steps particle systems by hand with `Simulate`, or through `World::Frame` where the automatic
 * start and the game clock matter, and compares particle counts and positions with values worked
 * out from the definition. Playing and being alive are separate states: a stopped system emits
 * nothing more but stays alive until its last particle expires.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace ho {
namespace {

// Needs a World constructed by the caller. The definition is assigned after the component is
// added, so it must be in place before `Play` or the first frame.
ParticleSystem* MakeSystem(const ParticleSystemDefinition& d) {
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->definition = d;
    return ps;
}

TEST(ParticleSystemTest, PlayEmitsAtTheRateAndStopLetsParticlesFinish) {
    World world;
    ParticleSystemDefinition d;
    d.playOnAwake = false;
    d.emissionRate = 10;
    d.startLifetime = 1;
    // Without variation the lifetimes are exact, which the counts below depend on.
    d.variation = 0;
    ParticleSystem* ps = MakeSystem(d);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    for (int i = 0; i < 50; ++i) ps->Simulate(0.01f);
    EXPECT_EQ(ps->particleCount(), 5u) << "10 per second for half a second";
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    // Born 0.1 s apart, the oldest about 0.4 s ago: it alone passes its second 0.65 s later.
    ps->Simulate(0.65f);
    EXPECT_EQ(ps->particleCount(), 4u);
    // Even a particle born just before the stop is now 0.65 + 0.4 = 1.05 s old, past its lifetime
    // of 1 s.
    ps->Simulate(0.4f);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isAlive());
}

TEST(ParticleSystemTest, OneShotBurstEndsByItselfAndHonoursTheCap) {
    World world;
    ParticleSystemDefinition d = ParticleSystemDefinition::Puff();
    d.burstCount = 50;
    d.maxParticles = 20;
    ParticleSystem* ps = MakeSystem(d);
    EXPECT_FALSE(ps->isPlaying()) << "puffs wait to be played";
    ps->Play();
    // The burst comes out inside `Play`, before any time has passed, and the cap cuts 50 down to
    // 20.
    EXPECT_EQ(ps->particleCount(), 20u);
    ps->Simulate(d.duration + 0.01f);
    EXPECT_FALSE(ps->isPlaying());
    ps->Simulate(5.0f);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST(ParticleSystemTest, StopBeforeTheFirstFrameKeepsItFromStartingOnItsOwn) {
    World world;
    ParticleSystem* ps = MakeSystem(ParticleSystemDefinition::Snowfall());
    ps->Stop();
    world.Frame(1.0 / 60);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystemTest, SnowfallStartsOnItsOwnFallsInsideItsAreaAndFollowsTheGameClock) {
    World world;
    ParticleSystem* ps = MakeSystem(ParticleSystemDefinition::Snowfall({10, 1, 10}));
    ps->transform().SetPosition({100, 20, 0});
    world.Frame(1.0 / 60);  // plays from its first frame
    EXPECT_TRUE(ps->isPlaying());
    for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60);
    ASSERT_GT(ps->particleCount(), 50u);
    for (const Particle& p : ps->particles()) {
        // The area is centred on the object: its top is at 20 + 1 / 2 = 20.5, and x reaches 5
        // either side of 100, with 1 more allowed for drift.
        EXPECT_LT(p.position.y, 20.5f);
        EXPECT_NEAR(p.position.x, 100.0f, 5.0f + 1.0f);
    }
    size_t count = ps->particleCount();
    world.clock().timeScale = 0;
    // The frame still runs, but with zero game time nothing is born and nothing expires.
    world.Frame(1.0 / 60);
    EXPECT_EQ(ps->particleCount(), count) << "a paused game freezes the snow";
}

}  // namespace
}  // namespace ho
