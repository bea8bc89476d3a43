/*
 * Drives animation clips on UI elements and checks the pose they leave in scale, anchored position
 * and alpha. Poses are reached in two ways: Sample sets one for a given time directly, while Play
 * starts a clip that each Step of the fixture then advances by a sixtieth of a second. The tests
 * also cover looping, stopping, a time scale of zero and names that match no clip.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animation.h"
#include "engine/ui/CanvasGroup.h"

namespace ho::test {
namespace {

using AnimationTest = UiFixture;

// The pulse peaks at half its 0.5 s length, so 0.125 s is halfway up: 1 + 0.2 / 2 = 1.1. The slide
// at 0.5 s is midway between (-100, 0) and (0, 50), and 7 s is held at its end.
TEST_F(AnimationTest, SampleAppliesTheClipAtAnyTime) {
    RectTransform* rt = Element("border", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* anim = rt->gameObject().AddComponent<Animation>();
    anim->clips.push_back(AnimationClip::ScalePulse("pulse", 0.5f, 1.2f));
    anim->clips.push_back(AnimationClip::Slide("in", 1.0f, {-100, 0}, {0, 50}));
    struct Case {
        const char* clip;
        float time;
        float scale;
        Vector2 position;
    };
    // Row order matters: the rows share one element, and the last pulse row brings the scale back
    // to 1, which the slide rows expect.
    const Case cases[] = {
        {"pulse", 0.0f, 1.0f, {0, 0}}, {"pulse", 0.25f, 1.2f, {0, 0}}, {"pulse", 0.125f, 1.1f, {0, 0}},
        {"pulse", 0.5f, 1.0f, {0, 0}}, {"in", 0.5f, 1.0f, {-50, 25}},  {"in", 7.0f, 1.0f, {0, 50}},
    };
    for (const Case& c : cases) {
        anim->clip = c.clip;
        anim->Sample(c.time);
        EXPECT_NEAR(rt->transform().localScale().x, c.scale, 1e-5) << c.clip << " at " << c.time;
        EXPECT_NEAR(rt->anchoredPosition.x, c.position.x, 1e-4) << c.clip << " at " << c.time;
        EXPECT_NEAR(rt->anchoredPosition.y, c.position.y, 1e-4) << c.clip << " at " << c.time;
    }
    EXPECT_FALSE(anim->isPlaying()) << "sampling does not play";
    // The length is that of the selected clip, here "in" from the last row.
    EXPECT_FLOAT_EQ(anim->clipLength(), 1.0f);
}

TEST_F(AnimationTest, AClipPlaysToItsEndAndStopsThereUnlessItLoops) {
    RectTransform* rt = Element("banner", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* group = rt->gameObject().AddComponent<CanvasGroup>();
    auto* anim = rt->gameObject().AddComponent<Animation>();
    anim->clips.push_back(AnimationClip::Fade("show", 0.5f, 0.0f, 1.0f));
    anim->Play();
    EXPECT_TRUE(anim->isPlaying());
    // No Step has run yet, so Play itself must apply the first pose.
    EXPECT_EQ(group->alpha, 0.0f);
    int frames = 0;
    // The cap makes a clip that never ends fail the frame count below instead of hanging the test.
    while (anim->isPlaying() && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 30) << "0.5 s at 60 frames a second";
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(anim->time(), 0.5f);

    anim->clips[0].loop = true;
    anim->Play();
    // 45 frames are 0.75 s, which wraps to 0.25 s, half of the 0.5 s fade from 0 to 1.
    for (int i = 0; i < 45; ++i)
        Step();
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f) << "0.75 s into a 0.5 s loop";
    anim->Stop();
    Step();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f) << "stopping leaves the last pose";
}

TEST_F(AnimationTest, TimeScaleZeroHoldsScaledClipsButNotUnscaledOnes) {
    auto make = [&](const char* name, bool unscaled) {
        RectTransform* rt = Element(name, nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
        auto* anim = rt->gameObject().AddComponent<Animation>();
        anim->clips.push_back(AnimationClip::Fade("fade", 1.0f, 1.0f, 0.0f));
        anim->useUnscaledTime = unscaled;
        anim->Play();
        return rt->GetComponent<Image>();
    };
    Image* game = make("game", false);
    Image* menu = make("menu", true);
    // 30 frames are 0.5 s of unscaled time, so the one second fade from 1 to 0 is half done on the
    // menu and not begun on the game element.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i)
        Step();
    EXPECT_EQ(game->color.a, 1.0f);
    EXPECT_NEAR(menu->color.a, 0.5f, 0.02f) << "no CanvasGroup: the graphic's alpha fades";
}

TEST_F(AnimationTest, UnknownClipsChangeNothing) {
    RectTransform* rt = Element("x", nullptr, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* anim = rt->gameObject().AddComponent<Animation>();
    // With no clips at all, Play and Sample must both return without effect.
    anim->Play();
    anim->Sample(0.3f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->clipLength(), 0.0f);
    anim->clips.push_back(AnimationClip::ScalePulse("pulse", 1.0f, 2.0f));
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(anim->Play("pulse"));
}

}  // namespace
}  // namespace ho::test
