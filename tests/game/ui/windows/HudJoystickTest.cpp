#include "HudFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace ho::test {
namespace {

// The HUD's joystick pressed with the mouse where a player presses it, on a 1280 x 720
// window: in the middle of its ring, and to one side of the middle.
struct HudJoystick : HudFixture {
    static constexpr Vector2 SCREEN{1280.0f, 720.0f};
    Vector2 ring{0.0f};  // the ring's centre on screen, y up

    void SetUp() override {
        HudFixture::SetUp();
        g.world.GetOrAddSystem<CanvasSystem>(g.world).SetScreenSize({1280, 720});
        Ticks(1);
        GameObject* stick = wm().windowGameRoot->FindChild("Joystick");
        ASSERT_TRUE(stick);
        ring = stick->GetComponent<RectTransform>()->screenRect().center();
    }
    void Mouse(PointerPhase phase, Vector2 offset) {
        Vector2 p = ring + offset;
        Input::system()->InjectPointer(
            {PointerEvent::MOUSE_ID, phase, {p.x, SCREEN.y - p.y}, PointerSource::MOUSE});
        Ticks(1);
    }
    Vector2 dir() { return squirrel->GetComponent<PlayerMove>()->joystickDir; }
};

TEST_F(HudJoystick, TheMiddleOfTheRingIsRestAndASideIsThatWay) {
    ASSERT_GT(ring.x, 0.0f);
    Mouse(PointerPhase::DOWN, {0, 0});
    EXPECT_NEAR(dir().x, 0.0f, 1e-3f) << "pressing the middle turns";
    EXPECT_NEAR(dir().y, 0.0f, 1e-3f) << "pressing the middle runs";
    Mouse(PointerPhase::MOVE, {60, 0});
    EXPECT_GT(dir().x, 0.3f) << "right of the middle turns right";
    EXPECT_NEAR(dir().y, 0.0f, 1e-3f);
    Mouse(PointerPhase::MOVE, {0, 60});
    EXPECT_NEAR(dir().x, 0.0f, 1e-3f);
    EXPECT_GT(dir().y, 0.3f) << "above the middle runs forward";
    Mouse(PointerPhase::UP, {0, 60});
    EXPECT_EQ(dir(), Vector2(0.0f));
}

}  // namespace
}  // namespace ho::test
