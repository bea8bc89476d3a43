#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace ho::test {
namespace {

class InputTest : public ::testing::Test {
protected:
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    void Step() { world.Frame(1.0 / 60.0); }
};

SDL_Event KeyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    // Zeroed first, so the fields a test does not set have a known value. The system has to tell
    // press from release by the event type, as the key's state field stays 0.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST_F(InputTest, KeysDriveTheAxes) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{Key::D}, 1, 0},     {{Key::LEFT}, -1, 0}, {{Key::A, Key::D}, 0, 0}, {{Key::W, Key::RIGHT}, 1, 1},
        {{Key::DOWN}, 0, -1}, {{}, 0, 0},
    };
    for (const Case& c : cases) {
        for (Key k : c.held)
            input.InjectKey(k, true);
        Step();
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << testing::PrintToString(c.held.size());
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
        // Keys stay down until released, so each case lets go and runs a frame. Otherwise D from
        // the first case would cancel LEFT in the second.
        for (Key k : c.held)
            input.InjectKey(k, false);
        Step();
    }
    // An unknown axis reads as 0 instead of failing.
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
}

TEST_F(InputTest, LeftStickHasARadialDeadZoneAndUpIsPositive) {
    struct Case {
        Vector2 stick;  // hardware convention: y down
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{0.15f, 0.0f}, 0.0f, 0.0f},                                // inside the 0.2 dead zone
        {{0.12f, 0.12f}, 0.0f, 0.0f},                               // diagonal, 0.17 long: still inside
        {{0.6f, 0.0f}, 0.5f, 0.0f},                                 // rescaled: (0.6 - 0.2) / 0.8
        {{1.0f, 0.0f}, 1.0f, 0.0f},   {{0.0f, -1.0f}, 0.0f, 1.0f},  // pushed away from the player
        {{0.0f, 1.0f}, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        // Both axes are set for each case so that nothing of the previous stick position remains.
        // The dead zone depends on the two together: (0.12, 0.12) is about 0.17 long and is
        // dropped as a whole.
        input.InjectGamepadAxis(GamepadAxis::LEFT_X, c.stick.x);
        input.InjectGamepadAxis(GamepadAxis::LEFT_Y, c.stick.y);
        Step();
        EXPECT_NEAR(input.GetAxis("Horizontal"), c.horizontal, 1e-5) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(input.GetAxis("Vertical"), c.vertical, 1e-5) << c.stick.x << "," << c.stick.y;
    }
    // The stick and the keys together: the value farther from 0 wins.
    input.InjectGamepadAxis(GamepadAxis::LEFT_X, -0.6f);
    input.InjectKey(Key::D, true);
    Step();
    // LEFT_Y is still 1 from the last case, but the stick's horizontal share stays smaller than 1
    // in size. The key's +1 therefore wins outright, where adding the two would give less than 1.
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
}

TEST_F(InputTest, JumpGoesDownForOneFrameFromSpaceOrGamepadA) {
    input.InjectKey(Key::SPACE, true);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Step();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    // A second source holding the same button is not a second press.
    input.InjectGamepadButton(GamepadButton::A, true);
    Step();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    // Jump goes up only when no source holds it any more, so both are released before the frame.
    input.InjectKey(Key::SPACE, false);
    input.InjectGamepadButton(GamepadButton::A, false);
    Step();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));

    input.InjectGamepadButton(GamepadButton::A, true);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesStillCountsAsDown) {
    input.ProcessEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
    input.ProcessEvent(KeyEvent(SDL_SCANCODE_SPACE, false));
    Step();
    // Both edges come from the queued events, not from comparing the held state of two frames,
    // which would see no change at all here.
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_TRUE(input.GetKeyDown(Key::SPACE));
}

TEST_F(InputTest, InputArrivingMidFrameWaitsForTheNextInputPhase) {
    input.InjectKey(Key::D, true);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    Step();
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
}

TEST_F(InputTest, KeyRepeatIsNotANewPress) {
    input.ProcessEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
    Step();
    // The last argument marks the event as the repeat SDL sends while a key is held. It must not
    // produce a second down edge, and it must not end the hold either.
    input.ProcessEvent(KeyEvent(SDL_SCANCODE_SPACE, true, true));
    Step();
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.GetButton("Jump"));
}

TEST_F(InputTest, FocusLossLetsGoOfKeysAndCancelsPointers) {
    input.ProcessEvent(KeyEvent(SDL_SCANCODE_D, true));
    input.InjectPointer({PointerEvent::MOUSE_ID, PointerPhase::DOWN, {10, 20}, PointerSource::MOUSE});
    Step();
    ASSERT_EQ(input.GetAxis("Horizontal"), 1.0f);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up or mouse-up event is sent here, so the release and the cancel must come from the
    // focus event itself.
    input.ProcessEvent(focus);
    Step();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(input.GetKeyUp(Key::D));
    ASSERT_EQ(input.pointerEvents().size(), 1u);
    EXPECT_EQ(input.pointerEvents()[0].phase, PointerPhase::CANCEL);
    // The cancel carries the pointer's last known position, because the focus event has none.
    EXPECT_EQ(input.pointerEvents()[0].position, Vector2(10, 20));
}

TEST_F(InputTest, FingersBecomePointersInWindowPixelsAndTheTouchMouseIsIgnored) {
    // Set before the fingers arrive, because SDL gives touch positions as fractions of the window:
    // 0.5 of 1000 is 500 and 0.25 of 500 is 125.
    input.SetWindowPixels({1000, 500});
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 77;
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    SDL_Event second = down;
    second.tfinger.fingerId = 78;
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes from touches with this id. Taking them too would report the
    // same touch twice, so four events give three pointer events.
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    for (const SDL_Event& e : {down, second, mouse, up})
        input.ProcessEvent(e);
    Step();

    const auto& events = input.pointerEvents();
    ASSERT_EQ(events.size(), 3u);
    // Finger ids are mapped to small pointer ids in order of arrival: 77 becomes 0 and 78 becomes
    // 1. The release of finger 77 must find 0 again.
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_EQ(events[0].position, Vector2(500, 125));
    EXPECT_EQ(events[0].source, PointerSource::TOUCH);
    EXPECT_EQ(events[1].pointerId, 1);
    EXPECT_EQ(events[2].phase, PointerPhase::UP);
    EXPECT_EQ(events[2].pointerId, 0);
    // Pointer events last one frame, so a frame without new ones empties the list.
    Step();
    EXPECT_TRUE(input.pointerEvents().empty());
}

TEST_F(InputTest, InjectedAxisAndVirtualStickHoldUntilChanged) {
    EXPECT_TRUE(input.SetInjectedAxis("Vertical", 0.5f));
    EXPECT_FALSE(input.SetInjectedAxis("Sideways", 0.5f));
    // Each component is limited to -1..1 on its own: x drops from 2 to 1 while y keeps -0.25,
    // which scaling the whole vector would have changed.
    input.SetVirtualStick({2.0f, -0.25f});
    for (int i = 0; i < 3; ++i) {
        Step();
        EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);
        EXPECT_EQ(Input::virtualStick(), Vector2(1.0f, -0.25f));
    }
    input.SetInjectedAxis("Vertical", 0.0f);
    Step();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, NamedKeyBindings) {
    input.BindKey("eatButton", Key::E);
    input.BindKey("eatButton", Key::RETURN);
    // A press and release in one go, so only the down edge is checked, not the held state.
    input.InjectKeyPress(Key::RETURN);
    Step();
    EXPECT_TRUE(input.GetButtonDown("eatButton"));
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_FALSE(input.InjectButton("nonexistent", true));
}

TEST_F(InputTest, ACapturedKeyboardReachesOnlyTextEvents) {
    input.ProcessEvent(KeyEvent(SDL_SCANCODE_D, true));
    Step();
    ASSERT_EQ(input.GetAxis("Horizontal"), 1.0f);

    input.CaptureKeyboard(true);
    EXPECT_FALSE(input.keyboardCaptured()) << "applied in the next Input phase";
    Step();
    EXPECT_TRUE(input.keyboardCaptured());
    // D was never released by an event. Taking over the keyboard has to let go of it, or the axis
    // would stay at 1 for as long as the capture lasts.
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f)
        << "a key held when the text box took the keyboard is let go";
    EXPECT_TRUE(input.GetKeyUp(Key::D));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL carries typed text as UTF-8 in a fixed array inside the event, so it is copied in with
    // the array's size as the limit.
    SDL_strlcpy(text.text.text, "ё", sizeof(text.text.text));
    input.ProcessEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
    input.ProcessEvent(text);
    input.ProcessEvent(KeyEvent(SDL_SCANCODE_BACKSPACE, true));
    input.ProcessEvent(KeyEvent(SDL_SCANCODE_BACKSPACE, true, true));
    input.InjectKey(Key::A, true);  // a script's key is not the keyboard's
    input.InjectGamepadButton(GamepadButton::A, true);
    Step();
    const auto& typed = input.textEvents();
    // The four keyboard events appear in the order they were sent, key presses and text in one
    // list. The injected key and the gamepad button add nothing to it.
    ASSERT_EQ(typed.size(), 4u);
    EXPECT_EQ(typed[0].key, Key::SPACE);
    EXPECT_EQ(typed[1].text, "ё");
    EXPECT_EQ(typed[2].key, Key::BACKSPACE);
    EXPECT_FALSE(typed[2].repeat);
    EXPECT_TRUE(typed[3].repeat);
    EXPECT_FALSE(input.GetKey(Key::SPACE));
    EXPECT_FALSE(input.GetKeyDown(Key::BACKSPACE));
    EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(input.GetButtonDown("Jump")) << "from the gamepad";
    // Both are released here so that Jump is free again. A button still held by the gamepad would
    // hide the new SPACE press checked at the end.
    input.InjectKey(Key::A, false);
    input.InjectGamepadButton(GamepadButton::A, false);

    input.CaptureKeyboard(false);
    input.ProcessEvent(KeyEvent(SDL_SCANCODE_SPACE, false));  // let go of a key typed while captured
    Step();
    EXPECT_TRUE(input.textEvents().empty());
    // The gamepad's release makes Jump go up in this same frame, so that alone is allowed. The
    // check fails only if SPACE reports a key-up as well.
    EXPECT_FALSE(input.GetButtonUp("Jump") && input.GetKeyUp(Key::SPACE)) << "its release is no event";
    input.ProcessEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
    Step();
    // Proves that the press swallowed during the capture left no held state behind, which would
    // make this one look like no change.
    EXPECT_TRUE(input.GetKeyDown(Key::SPACE));
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_EQ(input.textEvents().size(), 1u) << "typing is reported uncaptured too";
}

TEST_F(InputTest, RebindingReplacesTheKeysAndKeepsTheGamepad) {
    input.SetButtonKeys("Jump", {Key::J});
    EXPECT_EQ(input.ButtonKeys("Jump"), std::vector<Key>{Key::J});
    EXPECT_TRUE(input.ButtonKeys("nonexistent").empty());
    input.InjectKeyPress(Key::SPACE);
    Step();
    EXPECT_FALSE(input.GetButtonDown("Jump")) << "the old key is gone";
    input.InjectKeyPress(Key::J);
    Step();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    input.InjectGamepadButton(GamepadButton::A, true);
    Step();
    EXPECT_TRUE(input.GetButtonDown("Jump")) << "pad A still jumps";
    input.InjectGamepadButton(GamepadButton::A, false);

    // A key held while its button loses it lets the button go.
    input.SetButtonKeys("Flyover", {Key::F});
    input.InjectKey(Key::F, true);
    Step();
    ASSERT_TRUE(input.GetButton("Flyover"));
    input.SetButtonKeys("Flyover", {Key::G});
    Step();
    EXPECT_FALSE(input.GetButton("Flyover"));
    EXPECT_TRUE(input.GetButtonUp("Flyover"));

    ASSERT_TRUE(input.SetAxisKeys("Vertical", {Key::K}, {Key::I}));
    EXPECT_FALSE(input.SetAxisKeys("Sideways", {}, {}));
    EXPECT_EQ(input.FindAxis("Vertical")->gamepadAxis, GamepadAxis::LEFT_Y);
    EXPECT_EQ(input.FindAxis("Sideways"), nullptr);
    input.InjectKey(Key::I, true);
    input.InjectKey(Key::W, true);
    Step();
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
    input.InjectKey(Key::I, false);
    Step();
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f) << "W no longer runs";
}

TEST_F(InputTest, MouseButtonsAreHeldAndMotionAddsUpPerFrame) {
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.xrel = 5;
    move.motion.yrel = -2;
    input.ProcessEvent(right);
    input.ProcessEvent(move);
    input.ProcessEvent(move);
    Step();
    EXPECT_TRUE(input.GetMouseButton(MouseButton::RIGHT));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::LEFT));
    EXPECT_EQ(input.mouseDelta(), Vector2(10, -4));
    EXPECT_EQ(input.pointerEvents().size(), 2u) << "the moves, but no press of the right button";
    Step();
    EXPECT_EQ(input.mouseDelta(), Vector2(0, 0)) << "motion belongs to its frame";
    EXPECT_TRUE(input.GetMouseButton(MouseButton::RIGHT)) << "held until let go";

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.ProcessEvent(focus);
    Step();
    EXPECT_FALSE(input.GetMouseButton(MouseButton::RIGHT)) << "focus loss lets go";

    input.InjectMouseButton(MouseButton::MIDDLE, true);
    input.InjectMouseMotion({1.5f, 2.0f});
    Step();
    EXPECT_TRUE(input.GetMouseButton(MouseButton::MIDDLE));
    EXPECT_EQ(input.mouseDelta(), Vector2(1.5f, 2.0f));
}

}  // namespace
}  // namespace ho::test
