/*
 * Checks that a touch on the on-screen joystick moves its knob and ends up in
 * PlayerMove.joystickDir. A press arms the stick, drags then update knob and direction, and a
 * release centres both and disarms it, so a drag outside that span has no effect. Most cases call
 * the pointer handlers directly with positions relative to the joystick's centre; the
 * JoystickPointer cases send the same gestures through the input system, and the last test sets a
 * virtual stick without any pointer.
 */
#include <gtest/gtest.h>

#include "MoveFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/player/JoystickScript.h"

namespace ho::test {
namespace {

// A 200 x 200 joystick centred at (150, 150) of an 800 x 600 screen, with its knob.
struct JoystickFixture : MoveFixture {
    static constexpr Vector2 CENTRE{150.0f, 150.0f};
    Handle<JoystickScript> stick;
    Handle<RectTransform> knob;

    void SetUp() override {
        // This loads the "Main" scene, so it must come before the canvas and joystick are created,
        // and it gives move() a squirrel to read the direction from.
        MoveFixture::SetUp();
        g.world.AddSystem<CanvasSystem>(g.world).SetScreenSize({800, 600});
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // The reference resolution equals the screen size, so one canvas unit is one pixel and the
        // offsets in the tests can be compared with the knob's anchoredPosition directly.
        canvas->AddComponent<CanvasScaler>()->referenceResolution = {800, 600};
        canvas->AddComponent<RectTransform>();
        GameObject* pad = GameObject::Create("Joystick", canvas);
        auto* rt = pad->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->anchoredPosition = CENTRE;
        rt->sizeDelta = {200.0f, 200.0f};
        pad->AddComponent<Image>();
        GameObject* k = GameObject::Create("Knob", pad);
        knob = k->AddComponent<RectTransform>();
        knob->sizeDelta = {60.0f, 60.0f};
        stick = pad->AddComponent<JoystickScript>();
        stick->PointerTransform = knob;
        Steps(1);
    }
    static PointerEventData At(Vector2 offset) {
        PointerEventData d;
        d.position = CENTRE + offset;
        return d;
    }
    Vector2 dir() { return move().joystickDir; }
};

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct PressCase {
    const char* name;
    Vector2 offset;     // from the joystick's centre, pixels
    Vector2 knob;       // where the knob goes
    Vector2 direction;  // what PlayerMove.joystickDir becomes
};

class JoystickPress : public JoystickFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(JoystickPress, PutsTheKnobUnderTheFingerWithinTheEdgeAndWritesTheDirection) {
    const PressCase& c = GetParam();
    stick->PointerDown(At(c.offset));
    ExpectNear(knob->anchoredPosition, c.knob, 1e-3f);
    ExpectNear(dir(), c.direction);
    EXPECT_TRUE(stick->isReadyToDrag);
}

// The edge is 100 pixels from the centre. Sideways, 50 pixels give 0.5; along y there is a gain of
// 1.15, so 50 give 0.575, -80 give -0.92, and 90 would give 1.035 but are held at 1. An offset of
// (-120, -160) is 200 long and is halved to (-60, -80), which keeps its direction.
INSTANTIATE_TEST_SUITE_P(
    Joystick, JoystickPress,
    ::testing::Values(PressCase{"HalfRight", {50, 0}, {50, 0}, {0.5f, 0.0f}},
                      PressCase{"HalfForwardWithTheGain", {0, 50}, {0, 50}, {0.0f, 0.575f}},
                      PressCase{"FullForwardBeforeTheEdge", {0, 90}, {0, 90}, {0.0f, 1.0f}},
                      PressCase{"PastTheEdgeIsClamped", {300, 0}, {100, 0}, {1.0f, 0.0f}},
                      PressCase{"DiagonalBackLeft", {-60, -80}, {-60, -80}, {-0.6f, -0.92f}},
                      PressCase{"FarDiagonalKeepsItsDirection", {-120, -160}, {-60, -80}, {-0.6f, -0.92f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickFixture, DraggingUpdatesOnlyPastThePrecisionButTheKnobAlwaysFollows) {
    stick->PointerDown(At({50, 0}));
    stick->OnDrag(At({70, 0}));
    ExpectNear(dir(), {0.7f, 0.0f});
    stick->OnDrag(At({70.15f, 0.1f}));  // a resting finger's tremor
    // The finger is about 0.18 pixels from the last accepted offset. Had the direction followed, x
    // would read 0.7015, which is well outside the tolerance of 1e-4.
    ExpectNear(dir(), {0.7f, 0.0f});
    ExpectNear(knob->anchoredPosition, {70.15f, 0.1f}, 1e-3f);
    stick->OnDrag(At({70.0f, 30.0f}));
    ExpectNear(dir(), {0.7f, 0.345f});
    ExpectNear(stick->prevDirection, {70.0f, 30.0f}, 1e-3f);
}

TEST_F(JoystickFixture, ADragWithoutAPressDoesNothing) {
    stick->OnDrag(At({70, 0}));
    ExpectNear(dir(), {0.0f, 0.0f});
    ExpectNear(knob->anchoredPosition, {0.0f, 0.0f});
}

TEST_F(JoystickFixture, LettingGoCentresTheKnobAndStopsTheSquirrel) {
    stick->PointerDown(At({0, 80}));
    Steps(10);
    ASSERT_TRUE(move().isMoved);
    stick->PointerUp(At({0, 80}));
    // The direction is zeroed by the release itself, while isMoved changes in the movement step,
    // hence the extra frame before it is checked.
    ExpectNear(dir(), {0.0f, 0.0f});
    ExpectNear(knob->anchoredPosition, {0.0f, 0.0f});
    EXPECT_FALSE(stick->isReadyToDrag);
    Steps(1);
    EXPECT_FALSE(move().isMoved);
    stick->OnDrag(At({0, 80}));
    ExpectNear(dir(), {0.0f, 0.0f});  // a drag after the release is ignored
}

struct PointerCase {
    const char* name;
    int id;
    PointerSource source;
};

class JoystickPointer : public JoystickFixture, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(JoystickPointer, TakesPressDragAndReleaseFromTheEventSystem) {
    const PointerCase& c = GetParam();
    // Window pixels: y runs down from the top of the 600 pixel screen.
    auto send = [&](PointerPhase phase, Vector2 offset) {
        Vector2 p = CENTRE + offset;
        // The offset (40, 0) is the point (190, 150) from the lower left, sent as (190, 450). Each
        // event gets its own frame, so the press has been handled before the drag arrives.
        input().InjectPointer({c.id, phase, {p.x, 600.0f - p.y}, c.source});
        Steps(1);
    };
    send(PointerPhase::DOWN, {40, 0});
    ExpectNear(dir(), {0.4f, 0.0f});
    send(PointerPhase::MOVE, {40, 60});
    ExpectNear(dir(), {0.4f, 0.69f});
    send(PointerPhase::UP, {40, 60});
    ExpectNear(dir(), {0.0f, 0.0f});
}

INSTANTIATE_TEST_SUITE_P(Joystick, JoystickPointer,
                         ::testing::Values(PointerCase{"Mouse", PointerEvent::MOUSE_ID, PointerSource::MOUSE},
                                           PointerCase{"Finger", 0, PointerSource::TOUCH}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickFixture, TheConsoleStickHoldsADeflection) {
    // The deflection is set once and must still be there after two frames; it takes an explicit
    // zero to end it.
    input().SetVirtualStick({0.25f, 1.0f});
    Steps(2);
    ExpectNear(dir(), {0.25f, 1.0f});
    input().SetVirtualStick({0.0f, 0.0f});
    Steps(2);
    ExpectNear(dir(), {0.0f, 0.0f});
}

}  // namespace
}  // namespace ho::test
