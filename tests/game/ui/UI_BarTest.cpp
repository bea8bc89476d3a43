/*
 * Runs a UI_Bar frame by frame in a World and checks its fill amounts, end actions, alarm and log
 * messages without drawing anything. The fixture builds the images and the alarm, hands them to
 * the bar, and gives each move an end action that notes its argument in `ended`. A move takes its
 * first increment inside the call and the others as world.Frame runs, so frame counts and
 * increment counts differ by one. A new move replaces the running one, which is why some tests
 * keep running frames after the end: a replaced move that was still alive would add a second
 * entry.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "game/ui/UI_Bar.h"

namespace ho::test {
namespace {

constexpr double STEP = 0.02;  // frames as long as the physics step: one bar step a frame

// A bar object with its front and trailing fills and an alarm pulse.
struct BarFixture : ::testing::Test {
    World world;
    UI_Bar bar;
    Image* front = nullptr;
    Image* trailing = nullptr;
    Animation* alarm = nullptr;
    // Holds them in the order they ran, so a test can tell which move ended as well as how many
    // did.
    std::vector<std::string> ended;  // end actions run, by their argument

    void SetUp() override {
        GameObject* root = GameObject::Create("Bar");
        trailing = GameObject::Create("Trailing", root)->AddComponent<Image>();
        front = GameObject::Create("Front", root)->AddComponent<Image>();
        alarm = GameObject::Create("Alarm", root)->AddComponent<Animation>();
        alarm->clips.push_back(AnimationClip::ScalePulse("pulse", 0.5f, 1.2f));
        bar.MainBarObject = root;
        bar.mainFillImage = front;
        bar.animFillImage = trailing;
        bar.alarmAnimation = alarm;
        trailing->SetEnabled(false);
    }
    UI_Bar::EndAction Record() {
        // The argument must be a std::string exactly: any_cast throws on a string literal, which
        // is stored as a const char*. That is why the tests wrap their names in std::string(...).
        return [this](const std::any& arg) { ended.push_back(std::any_cast<std::string>(arg)); };
    }
    // Frames until the end actions have run `count` times (at most `limit` frames).
    int FramesUntilEnded(size_t count, int limit = 1000) {
        // Counts from the current state: if enough actions have already run it returns 0, and a
        // return value equal to `limit` can mean that the move did not end.
        int frames = 0;
        while (ended.size() < count && frames < limit) {
            world.Frame(STEP);
            ++frames;
        }
        return frames;
    }
};

TEST_F(BarFixture, SlowlyMakesOneIncrementMoreThanStepsThenSnapsToTheValue) {
    // Hidden first, so that the check after the call shows that SetValueSlowly itself turned the
    // bar on.
    bar.IsEnable(false);
    front->fillAmount = 0.0f;
    bar.SetValueSlowly(1.0f, Record(), std::string("full"), 1.0f);
    EXPECT_TRUE(bar.IsEnable()) << "a slow change shows the bar";

    // 1 s at 0.02 s is 50 steps: 51 increments of 1/50, one at once and one per step after.
    const float inc = 1.0f / (1.0f / 0.02f);
    // The first entry is read before a frame has run and already holds the increment made by the
    // call.
    std::vector<float> fills{front->fillAmount};
    while (ended.empty() && fills.size() < 100) {
        world.Frame(STEP);
        fills.push_back(front->fillAmount);
    }
    ASSERT_EQ(fills.size(), 52u) << "51 increments, then the snap in the next step";
    // Entry i holds i + 1 increments, so entry 50 is 51 * 0.02 = 1.02, past the value until the
    // snap brings it back to 1.
    for (size_t i = 0; i < 51; ++i)
        EXPECT_NEAR(fills[i], static_cast<float>(i + 1) * inc, 1e-5) << "increment " << i + 1;
    EXPECT_GT(fills[50], 1.0f) << "the last increment passes the value";
    EXPECT_EQ(fills[51], 1.0f) << "exactly the value at the end";
    EXPECT_EQ(ended, std::vector<std::string>{"full"});
}

TEST_F(BarFixture, AlarmPlaysOnlyInsideItsRangeAndResetsOutsideIt) {
    struct Case {
        bool whenLess;
        float value;
        bool playing;
    };
    // The threshold is 900, which the test leaves as the bar has it. The value 900 itself lies
    // outside both ranges, so it stops the alarm whichever way `alarmWhenLess` points.
    const Case cases[] = {
        {true, 899.0f, true}, {true, 898.0f, true},  {true, 900.0f, false},  {true, 5000.0f, false},
        {true, -1.0f, true},  {false, 901.0f, true}, {false, 900.0f, false}, {false, 0.0f, false},
    };
    // The cases share one alarm and their order matters: the second and the sixth find it already
    // playing, and those are the two that check it is not restarted.
    for (const Case& c : cases) {
        bar.alarmWhenLess = c.whenLess;
        const float timeBefore = alarm->time();
        const bool wasPlaying = alarm->isPlaying();
        bar.UpdateAlarmAnimation(c.value, 0.0f);
        EXPECT_EQ(alarm->isPlaying(), c.playing) << c.value << (c.whenLess ? " below" : " above");
        if (c.playing && wasPlaying) {
            EXPECT_EQ(alarm->time(), timeBefore) << "a playing alarm is not restarted";
        }
        // Moves a playing pulse on from time 0, so that a restart in the next case would show as a
        // changed time.
        world.Frame(0.1);
        if (!c.playing) {
            EXPECT_FLOAT_EQ(alarm->transform().localScale().x, 1.0f) << "put back at time 0";
            EXPECT_EQ(alarm->time(), 0.0f);
        }
    }
}

TEST_F(BarFixture, BackgroundRiseShowsTheTargetBehindTheGrowingFill) {
    // The change of 0.6 over 50 steps is 0.012 a step, so one frame leaves the front just above
    // 0.2 and far from 0.8.
    front->fillAmount = 0.2f;
    bar.SetValueSlowlyBackground(0.8f, Record(), std::string("rise"), 1.0f);
    EXPECT_TRUE(trailing->enabled());
    EXPECT_FLOAT_EQ(trailing->fillAmount, 0.8f);
    world.Frame(STEP);
    EXPECT_GT(front->fillAmount, 0.2f);
    EXPECT_LT(front->fillAmount, 0.8f);
    const int frames = FramesUntilEnded(1);
    // One second is 50 steps; the margin of 2 covers the increment made by the call and the final
    // snap.
    EXPECT_NEAR(frames, 50, 2);
    EXPECT_EQ(front->fillAmount, 0.8f);
    EXPECT_FALSE(trailing->enabled()) << "the trailing fill hides at the end";
}

TEST_F(BarFixture, BackgroundFallDropsTheFrontAtOnceAndLetsTheOldValueShrink) {
    // On a fall the two fills swap parts: the front jumps to the new value and the trailing one
    // starts from the old value and moves.
    front->fillAmount = 0.9f;
    bar.SetValueSlowlyBackground(0.3f, Record(), std::string("fall"), 0.5f);
    EXPECT_FLOAT_EQ(front->fillAmount, 0.3f);
    // 0.5 s is 25 steps of 0.024; the first is taken at once.
    EXPECT_NEAR(trailing->fillAmount, 0.9f - 0.024f, 1e-6);
    world.Frame(STEP);
    EXPECT_NEAR(trailing->fillAmount, 0.9f - 2 * 0.024f, 1e-6);
    // One frame has been run by hand above, so the count starts from the second; the margin covers
    // that as well.
    EXPECT_NEAR(FramesUntilEnded(1), 25, 2);
    EXPECT_EQ(trailing->fillAmount, 0.3f);
    EXPECT_EQ(front->fillAmount, 0.3f);
}

TEST_F(BarFixture, ASecondBackgroundMoveStopsTheFirstAndGoesOnFromWhereItLeftOff) {
    front->fillAmount = 0.2f;
    bar.SetValueSlowlyBackground(0.8f, Record(), std::string("first"), 1.0f);
    // Eleven increments of 0.012, one from the call and ten from the frames, put the front at
    // about 0.332.
    for (int i = 0; i < 10; ++i)
        world.Frame(STEP);
    const float leftAt = front->fillAmount;
    ASSERT_GT(leftAt, 0.3f);
    ASSERT_LT(leftAt, 0.4f);

    bar.SetValueSlowlyBackground(0.5f, Record(), std::string("second"), 1.0f);
    EXPECT_FLOAT_EQ(trailing->fillAmount, 0.5f);
    EXPECT_GT(front->fillAmount, leftAt) << "the front goes on from where the first move left it";
    // The second move has about 0.168 left to cover in 50 steps, roughly 0.0034 a step. A bound of
    // 0.01 lets that one step through but not a jump.
    EXPECT_LT(front->fillAmount, leftAt + 0.01f);
    FramesUntilEnded(1);
    // Sixty more frames outlast the 50 steps of the first move, so it would have ended by now if
    // it were still running.
    for (int i = 0; i < 60; ++i)
        world.Frame(STEP);
    EXPECT_EQ(ended, std::vector<std::string>{"second"}) << "the stopped move never ends";
    EXPECT_EQ(front->fillAmount, 0.5f);
}

TEST_F(BarFixture, BackgroundEndsEvenWhenItsStepIsLostInRounding) {
    struct Case {
        float from;
        float to;
        const char* name;
    };
    // Steps of about 2e-9 on fills near 0.5, whose spacing is 6e-8: adding one changes nothing.
    const Case cases[] = {
        {0.5f, 0.5000001f, "up"}, {0.5000001f, 0.5f, "down"}, {0.4f, 0.4f, "same"}, {0.1f, 0.7f, "no time"}};
    for (const Case& c : cases) {
        // FramesUntilEnded looks at the total size, so a name left from the case before would end
        // its wait at once.
        ended.clear();
        front->fillAmount = c.from;
        // A time of zero leaves no steps to divide the change into; the move must still reach its
        // value and run its end action.
        const float speed = std::string(c.name) == "no time" ? 0.0f : 1.0f;
        bar.SetValueSlowlyBackground(c.to, Record(), std::string(c.name), speed);
        // The limit of 5 keeps a move that does not end from running a thousand frames before the
        // test fails.
        EXPECT_LE(FramesUntilEnded(1, 5), 1) << c.name;
        EXPECT_EQ(ended, std::vector<std::string>{c.name});
        EXPECT_EQ(front->fillAmount, c.to) << c.name;
        EXPECT_EQ(trailing->fillAmount, c.to) << c.name;
        EXPECT_FALSE(trailing->enabled()) << c.name;
    }
}

TEST_F(BarFixture, SlowlyReplacesARunningBackgroundMove) {
    front->fillAmount = 0.0f;
    bar.SetValueSlowlyBackground(1.0f, Record(), std::string("background"), 1.0f);
    world.Frame(STEP);
    // The trailing fill belongs to the background move, so replacing that move has to hide it too.
    // The new one takes 0.2 s, or 10 steps, and the 60 frames below cover what the old one had
    // left.
    bar.SetValueSlowly(0.25f, Record(), std::string("slow"), 0.2f);
    EXPECT_FALSE(trailing->enabled());
    FramesUntilEnded(1);
    for (int i = 0; i < 60; ++i)
        world.Frame(STEP);
    EXPECT_EQ(ended, std::vector<std::string>{"slow"});
    EXPECT_EQ(front->fillAmount, 0.25f);
}

TEST_F(BarFixture, MissingSceneReferencesAreLoggedAndSkipped) {
    // This bar has none of its references set, while `bar` from the fixture loses just the
    // trailing fill further down: one missing image is enough to refuse a background move.
    UI_Bar empty;
    LogCapture log;
    EXPECT_FALSE(empty.IsEnable());
    empty.IsEnable(true);
    empty.SetValueInstant(0.5f);
    empty.SetValueSlowly(0.5f, Record(), std::string("never"));
    empty.UpdateAlarmAnimation(0.0f, 0.0f);
    bar.animFillImage.Reset();
    bar.SetValueSlowlyBackground(0.5f, Record(), std::string("never"));
    // A refused move does not run its end action, so callers cannot count on it for clean-up.
    EXPECT_TRUE(ended.empty());

    std::vector<std::string> messages;
    for (const auto& e : log.entries())
        messages.push_back(e.message);
    // Six calls leave five messages, in the order of the calls; SetValueInstant has no message of
    // its own here.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "UI_Bar error: nullPointerException (MainBarObject)",
                            "UI_Bar error: nullPointerException (MainBarObject)",
                            "UI_Bar error: nullPointerException (SetValueSlowly)",
                            "UI_Bar error: nullPointerException (UpdateAlarmAnimation)",
                            "UI_Bar error: nullPointerException (SetValueSlowlyBackground)",
                        }));
}

}  // namespace
}  // namespace ho::test
