/*
 * Checks where the layout puts elements on the screen when the screen size, the scaler's settings,
 * the local scale or the anchors change. The shared fixture supplies a canvas with an 800 x 600
 * reference, and expected values are worked out by hand in screen pixels with y up. Settings are
 * changed first and the rectangles read afterwards, mostly with a frame run in between; the
 * round-trip test reads them with no frame at all, so positions there must already be current.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Transform.h"

namespace ho::test {
namespace {

// Compares each side on its own, so a failure shows which of the four is off, and `what` tells
// which element and case it was.
void ExpectRect(const Rect& r, Rect expected, const std::string& what) {
    EXPECT_NEAR(r.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(r.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(r.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(r.height, expected.height, 1e-3) << what;
}

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsKeepElementsInPlaceUnderOtherResolutions) {
    // A badge in the top right corner, a bar stretched along the bottom, a dot centred in the badge.
    RectTransform* badge = Element("badge", nullptr, {1, 1}, {-10, -10}, {100, 50}, {1, 1});
    RectTransform* bar = Element("bar", nullptr, {0, 0}, {0, 20}, {-40, 30}, {0.5f, 0});
    // With the anchors apart in x, sizeDelta is added to the span between them: at 800 pixels wide
    // the bar is 800 - 40 = 760, and its middle pivot leaves 20 on either side. Element sets both
    // anchors to the same point, so this has to come after it.
    bar->anchorMax = {1, 0};
    // The anchor is taken in the badge's rectangle, not from its pivot, which sits in the top
    // right corner. At 800 x 600 the badge's centre is (740, 565), so the 20 x 20 dot starts at
    // (730, 555).
    RectTransform* dot = Element("dot", &badge->gameObject(), {0.5f, 0.5f}, {0, 0}, {20, 20});
    struct Case {
        glm::ivec2 screen;
        float match;
        Rect badge, bar, dot;
    };
    // 1280 x 720 at match 0.5: scale sqrt(1.6 * 1.2) = 1.38564, canvas 923.76 x 519.62 units.
    const float s = std::sqrt(1.92f);
    // At match 0 only the width sets the scale: 1600 / 800 = 2 doubles every offset and size. The
    // same elements serve all cases, so each one also checks that the layout follows a change of
    // screen.
    const Case cases[] = {
        {{800, 600}, 0.0f, {690, 540, 100, 50}, {20, 20, 760, 30}, {730, 555, 20, 20}},
        {{1600, 1200}, 0.0f, {1380, 1080, 200, 100}, {40, 40, 1520, 60}, {1460, 1110, 40, 40}},
        {{1280, 720},
         0.5f,
         {1280 - 110 * s, 720 - 60 * s, 100 * s, 50 * s},
         {20 * s, 20 * s, 1280 - 40 * s, 30 * s},
         {1280 - 70 * s, 720 - 45 * s, 20 * s, 20 * s}},
    };
    for (const Case& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        ui.SetScreenSize(c.screen);
        Step();
        std::string at = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        ExpectRect(badge->screenRect(), c.badge, "badge at " + at);
        ExpectRect(bar->screenRect(), c.bar, "bar at " + at);
        ExpectRect(dot->screenRect(), c.dot, "dot at " + at);
    }
}

// Expanding, the canvas meets the reference resolution on one side and exceeds it on the
// other, whatever the screen's shape: a layout made for the reference fits every screen.
TEST_F(LayoutTest, AnExpandingCanvasIsNeverSmallerThanItsReference) {
    scaler->referenceResolution = {1024, 576};
    scaler->screenMatchMode = ScreenMatchMode::EXPAND;
    scaler->matchWidthOrHeight = 0.5f;  // not consulted when expanding
    struct Case {
        glm::ivec2 screen;
        Vector2 canvasSize;
    };
    // The smaller of the two ratios becomes the scale. For 800 x 480 they are 800 / 1024 = 0.78125
    // and 480 / 576 = 0.8333, so the width fits exactly and the height becomes 480 / 0.78125 =
    // 614.4 units.
    for (const Case& c :
         {Case{{1280, 720}, {1024, 576}}, Case{{800, 480}, {1024, 614.4f}}, Case{{2400, 1080}, {1280, 576}},
          Case{{1080, 2400}, {1024, 2275.556f}}, Case{{1024, 768}, {1024, 768}}}) {
        ui.SetScreenSize(c.screen);
        Step();
        const std::string at = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 1e-2) << at;
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 1e-2) << at;
    }
}

TEST_F(LayoutTest, ScaleActsAboutThePivotAndCarriesToChildren) {
    RectTransform* panel = Element("panel", nullptr, {0, 0}, {100, 100}, {100, 40}, {0, 0});
    RectTransform* child = Element("child", &panel->gameObject(), {1, 1}, {0, 0}, {10, 10}, {1, 1});
    panel->transform().SetLocalScale({2, 3, 1});
    Step();
    ExpectRect(panel->screenRect(), {100, 100, 200, 120}, "panel");
    // The panel grows from its bottom left pivot to end at (300, 220). The child hangs from that
    // corner by its own top right pivot and takes on the scale, 10 x 10 becoming 20 x 30, hence
    // (280, 190).
    ExpectRect(child->screenRect(), {280, 190, 20, 30}, "child in the panel's top right corner");
    // The element's own rect stays in its own units.
    ExpectRect(panel->rect(), {0, 0, 100, 40}, "own rect");
}

TEST_F(LayoutTest, ScreenPositionsRoundTripThroughScaledParents) {
    ui.SetScreenSize({1600, 1200});  // canvas scale 2
    RectTransform* panel = Element("panel", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    // Half scale under a canvas scale of 2 makes one panel unit one pixel, so the panel spans
    // (700, 500) to (900, 700), and its top right corner should come back as (100, 100) from its
    // central pivot.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    RectTransform* marker = Element("marker", &panel->gameObject(), {0, 0}, {0, 0}, {10, 10});
    marker->SetScreenPosition({700, 300});
    EXPECT_NEAR(marker->screenPosition().x, 700, 1e-3);
    EXPECT_NEAR(marker->screenPosition().y, 300, 1e-3);

    Vector2 local;
    ASSERT_TRUE(panel->ScreenPointToLocal(panel->screenRect().max(), local));
    EXPECT_NEAR(local.x, panel->rect().xMax(), 1e-3);
    EXPECT_NEAR(local.y, panel->rect().yMax(), 1e-3);

    // Without a canvas above it there is no screen to map to: the conversion reports false and the
    // rectangle is empty.
    GameObject* loose = GameObject::Create("not under a canvas");
    auto* rt = loose->AddComponent<RectTransform>();
    EXPECT_FALSE(rt->ScreenPointToLocal({1, 1}, local));
    EXPECT_EQ(rt->screenRect(), Rect{});
}

TEST_F(LayoutTest, StretchLeavesTheMarginsGiven) {
    RectTransform* panel = Element("panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {0.3f, 0.8f});
    // The margins go left, bottom, right, top: 800 - 10 - 30 = 760 wide and 600 - 20 - 40 = 540
    // high. The off-centre pivot shows that the result doesn't depend on it.
    panel->Stretch(10, 20, 30, 40);
    Step();
    ExpectRect(panel->screenRect(), {10, 20, 760, 540}, "stretched");
}

}  // namespace
}  // namespace ho::test
