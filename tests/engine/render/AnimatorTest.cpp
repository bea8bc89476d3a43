/*
 * Exercises the Animator's parameters, triggers, clock and reflection, partly through direct calls
 * and partly by running whole frames of a World. In a frame FlagSetter writes a parameter during
 * Update, then the animator hands its scaled time step to its pose. LoggingPose stands in for a
 * real pose and writes what it was given and what it read into a PoseLog that the test inspects
 * afterwards.
 */
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

namespace ho {
namespace {

// Remembers what it saw at each pose and how often it was reset.
struct PoseLog {
    std::vector<float> steps;
    std::vector<bool> flags;
    std::vector<bool> attacks;
    int resets = 0;
};

// The animator takes ownership of the pose, so the results go to a log the test owns and can still
// read.
class LoggingPose final : public AnimatorPose {
public:
    explicit LoggingPose(PoseLog& log) : log_(log) {}
    void Pose(Animator& animator, float deltaTime) override {
        log_.steps.push_back(deltaTime);
        log_.flags.push_back(animator.GetBool("flag"));
        // Consuming takes the trigger away, so one firing shows as true in a single logged step.
        log_.attacks.push_back(animator.ConsumeTrigger("Attack"));
    }
    void Reset() override { ++log_.resets; }

private:
    PoseLog& log_;
};

// Sets the bool in Update, as game code does before the pose runs in LateUpdate.
class FlagSetter final : public Component {
    HO_COMPONENT(FlagSetter)
public:
    void Update() override { GetComponent<Animator>()->SetBool("flag", true); }
};

TEST(AnimatorTest, ParametersKeepTheirValuesPerTypeAndUnknownNamesReadAsDefaults) {
    World world;
    Animator* a = GameObject::Create("figure")->AddComponent<Animator>();
    EXPECT_FALSE(a->GetBool("fly"));
    EXPECT_EQ(a->GetFloat("speed"), 0.0f);
    EXPECT_EQ(a->GetInteger("stage"), 0);
    EXPECT_FALSE(a->GetTrigger("Die"));

    a->SetBool("fly", true);
    a->SetFloat("speed", 0.75f);
    a->SetInteger("stage", 3);
    a->SetBool("speed", true);  // a bool of the same name is another value
    EXPECT_TRUE(a->GetBool("fly"));
    EXPECT_EQ(a->GetFloat("speed"), 0.75f);
    EXPECT_EQ(a->GetInteger("stage"), 3);
    EXPECT_TRUE(a->GetBool("speed"));
    a->SetBool("fly", false);
    a->SetFloat("speed", -2.0f);
    EXPECT_FALSE(a->GetBool("fly"));
    EXPECT_EQ(a->GetFloat("speed"), -2.0f);
    EXPECT_FALSE(a->GetBool("Fly")) << "names are case-sensitive";
}

TEST(AnimatorTest, TriggerStaysSetUntilConsumedOrReset) {
    World world;
    Animator* a = GameObject::Create("figure")->AddComponent<Animator>();
    EXPECT_FALSE(a->ConsumeTrigger("Attack"));
    a->SetTrigger("Attack");
    a->SetTrigger("Attack");  // firing twice before it is taken is still one trigger
    EXPECT_TRUE(a->GetTrigger("Attack"));
    EXPECT_TRUE(a->ConsumeTrigger("Attack"));
    EXPECT_FALSE(a->ConsumeTrigger("Attack"));

    a->SetTrigger("TakeDamage");
    a->ResetTrigger("TakeDamage");
    // Resetting a name that was never set is allowed and changes nothing.
    a->ResetTrigger("NeverSet");
    EXPECT_FALSE(a->ConsumeTrigger("TakeDamage"));
}

TEST(AnimatorTest, PoseRunsEachFrameAfterUpdateWithTimeScaledByPlaybackSpeed) {
    World world;
    PoseLog log;
    GameObject* figure = GameObject::Create("figure");
    Animator* a = figure->AddComponent<Animator>();
    // Added after the animator, so the flag is there at the first pose only if poses wait for the
    // Updates of the frame, not because of component order.
    figure->AddComponent<FlagSetter>();
    a->SetPose(std::make_unique<LoggingPose>(log));
    a->SetTrigger("Attack");

    // Three frames of 0.02 s: at speed 1 the step is 0.02, at speed 2 it is 0.04, and with a time
    // scale of 0 it is 0. The animator's clock adds them up to 0.06.
    world.Frame(0.02);
    a->speed = 2.0f;
    world.Frame(0.02);
    world.clock().timeScale = 0.0f;
    world.Frame(0.02);

    ASSERT_EQ(log.steps.size(), 3u);
    EXPECT_FLOAT_EQ(log.steps[0], 0.02f);
    EXPECT_FLOAT_EQ(log.steps[1], 0.04f);
    EXPECT_EQ(log.steps[2], 0.0f) << "a paused game freezes the pose";
    EXPECT_NEAR(a->time(), 0.06, 1e-6);
    EXPECT_TRUE(log.flags[0]) << "a parameter set in Update shows in the same frame";
    EXPECT_EQ(log.attacks, (std::vector<bool>{true, false, false}));
}

TEST(AnimatorTest, DisablingFreezesAndDropsTriggersEnablingResetsThePose) {
    World world;
    PoseLog log;
    Animator* a = GameObject::Create("figure")->AddComponent<Animator>();
    a->SetPose(std::make_unique<LoggingPose>(log));
    world.Frame(0.02);
    // Setting up may already have reset the pose, so only the difference from here on is checked.
    int resetsBefore = log.resets;

    a->SetEnabled(false);
    a->SetTrigger("Attack");  // fired at a hidden figure
    world.Frame(0.02);
    EXPECT_EQ(log.steps.size(), 1u) << "a disabled animator does not pose";
    a->SetBool("flag", true);
    a->SetEnabled(true);
    EXPECT_EQ(log.resets, resetsBefore + 1);
    world.Frame(0.02);
    ASSERT_EQ(log.steps.size(), 2u);
    EXPECT_TRUE(log.flags[1]) << "parameters survive disabling";
    EXPECT_FALSE(log.attacks[1]) << "a trigger fired while disabled is dropped";
    // Two frames posed at 0.02 s each; the frame spent disabled adds nothing.
    EXPECT_NEAR(a->time(), 0.04, 1e-6);
}

TEST(AnimatorTest, NonFiniteSpeedDoesNotCorruptTheClock) {
    World world;
    PoseLog log;
    Animator* a = GameObject::Create("figure")->AddComponent<Animator>();
    a->SetPose(std::make_unique<LoggingPose>(log));
    // A single NaN or infinity added to the clock would stay in every later sum. Ending at exactly
    // 0.5 shows that the bad steps added nothing, and 0.5 has an exact float value, so no rounding
    // blurs the check.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        a->speed = bad;
        a->Advance(0.02f);
    }
    a->speed = 1.0f;
    a->Advance(0.5f);
    EXPECT_DOUBLE_EQ(a->time(), 0.5);
    for (float step : log.steps)
        EXPECT_TRUE(std::isfinite(step));
}

TEST(AnimatorTest, ParametersAreReflectedForTheConsoleAndTheStateDump) {
    World world;
    Animator* a = GameObject::Create("figure")->AddComponent<Animator>();
    a->SetBool("fly", true);
    a->SetFloat("speed", 0.5f);
    // Both the dump and the field lookup run this same function, so they see the same names and
    // layout.
    auto reflect = [a](Reflector& r) { a->Reflect(r); };
    Json dump = RecordToJson(reflect);
    EXPECT_EQ(dump["bools"]["fly"], true);
    EXPECT_EQ(dump["floats"]["speed"], 0.5);
    auto fly = FindField(reflect, "bools");
    ASSERT_NE(fly, nullptr);
    ASSERT_NE(fly->Member("fly"), nullptr);
    // The write goes through the field into the animator itself, as GetBool shows next; a field
    // holding a copy would leave "fly" true.
    EXPECT_EQ(fly->Member("fly")->Set(false), "");
    EXPECT_FALSE(a->GetBool("fly"));
}

}  // namespace
}  // namespace ho
