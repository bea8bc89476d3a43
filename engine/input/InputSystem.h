#pragma once
// The input module: keys, gamepads, the mouse and fingers become axes, named buttons and
// pointer events, read by game code through `Input` (Input.h) or this system directly.
//
// Everything that arrives between frames - SDL events and injected input alike - is queued
// and applied, in arrival order, in the Input phase of the next frame (World.h, step 3). So
// a value read in Update is the same all frame long, and "went down this frame" is true from
// that Input phase until the next one (a FixedUpdate of the following frame still sees it).
// A key pressed and released between two frames still counts as down in that frame.
//
// Injected input (tests, console commands, bots) enters the same queue as the hardware, so
// it takes exactly the path a real key or finger takes.
//
// A text box (the in-game console) can take the physical keyboard (CaptureKeyboard): keys
// held then are let go, and from then on keyboard keys reach only textEvents(), so typing
// "wasd" does not move anything. Keys injected by scripts (InjectKey, the console's `key`),
// gamepads, pointers and injected buttons and axes still reach the game.
//
// Built-in bindings: axis "Horizontal" (A/D, left/right, gamepad left stick x), axis
// "Vertical" (S/W, down/up, left stick y, up positive), button "Jump" (space, gamepad A).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/TextEvent.h"

// Declared, not included: game code that includes this header never sees SDL.
union SDL_Event;

namespace ho {

struct AxisDefinition {
    std::vector<Key> negativeKeys;
    std::vector<Key> positiveKeys;
    GamepadAxis gamepadAxis = GamepadAxis::COUNT;  // COUNT: no gamepad axis
    bool invertGamepad = false;                    // turns the stick's y-down into y-up
};

class InputSystem final : public WorldSystem {
public:
    // Defines the built-in axes and buttons and registers the console commands
    // (press, release, axis, joystick, key; see InputCommands.h).
    InputSystem();
    ~InputSystem() override;

    void Input() override;

    // ---- reading: the state of the current frame ----
    // The axis value in -1..1: of its keys (positive minus negative), its gamepad axis (after
    // the dead zone) and an injected value, the one farthest from 0. 0 for an unknown axis.
    float GetAxis(std::string_view name) const;
    bool HasAxis(std::string_view name) const;
    // A named button is held while any of its keys, any of its gamepad buttons or its
    // injected state holds it. Unknown names read false.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool HasButton(std::string_view name) const;
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    bool GetGamepadButton(GamepadButton button) const;
    // After the dead zone: sticks radially, triggers as they are; of the pad pushed farthest.
    float GetGamepadAxis(GamepadAxis axis) const;
    // The stick value set with SetVirtualStick (the console's `joystick X Y`), each axis -1..1.
    Vector2 virtualStick() const { return virtualStick_; }
    // Pointer events applied in this frame's Input phase, in arrival order.
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
    // What was typed on the keyboard in this frame, in order (whether captured or not).
    const std::vector<TextEvent>& textEvents() const { return textEvents_; }
    // Whether a text box has the keyboard (applied in the Input phase, like the rest).
    bool keyboardCaptured() const { return keyboardCaptured_; }
    // Last known mouse position, window pixels (origin top left).
    Vector2 mousePosition() const { return mousePosition_; }
    // Whether a mouse button is held (applied in the Input phase, like the rest).
    bool GetMouseButton(MouseButton button) const;
    // How far the mouse moved in this frame's input, window pixels (y down), whatever the
    // pointer was over.
    Vector2 mouseDelta() const { return mouseDelta_; }
    int gamepadCount() const;

    // ---- configuration ----
    // Fraction of full stick deflection read as 0; the rest is rescaled to start at 0.
    float stickDeadZone = 0.2f;
    // Adds or replaces an axis.
    void DefineAxis(std::string name, AxisDefinition definition);
    // The axis' definition, or null for an unknown axis.
    const AxisDefinition* FindAxis(std::string_view name) const;
    // Replaces the keys of an axis, keeping its gamepad axis; false for an unknown axis.
    bool SetAxisKeys(std::string_view name, std::vector<Key> negativeKeys, std::vector<Key> positiveKeys);
    // Adds a binding to a named button, creating the button if it is new.
    void BindKey(std::string_view button, Key key);
    // Replaces every key of a named button (creating it if it is new); its gamepad
    // buttons stay. A button held only by a key it loses is let go at the next Input phase.
    void SetButtonKeys(std::string_view button, std::vector<Key> keys);
    // The keys bound to a named button; empty for an unknown name.
    std::vector<Key> ButtonKeys(std::string_view button) const;
    void BindGamepadButton(std::string_view button, GamepadButton padButton);
    // Makes a name known with no bindings, so it can be injected (the UI's named buttons).
    void DeclareButton(std::string_view button);

    // Gives the physical keyboard to a text box (true) or back to the game (false).
    void CaptureKeyboard(bool captured);

    // ---- injected input: queued like hardware input, applied at the next Input phase ----
    // A script's key: never captured by a text box.
    void InjectKey(Key key, bool down);
    // Down and up within one frame: GetKeyDown is true for one frame, GetKey stays false.
    void InjectKeyPress(Key key);
    // Holds or lets go of a named button; false (nothing queued) for an unknown name.
    bool InjectButton(std::string_view button, bool down);
    // Holds an axis at `value` (clamped to -1..1) until changed; false for an unknown axis.
    bool SetInjectedAxis(std::string_view axis, float value);
    // Each component clamped to -1..1.
    void SetVirtualStick(Vector2 value);
    void InjectGamepadButton(GamepadButton button, bool down);
    void InjectGamepadAxis(GamepadAxis axis, float value);
    void InjectMouseButton(MouseButton button, bool down);
    // Mouse motion, window pixels; the motions of one frame add up.
    void InjectMouseMotion(Vector2 delta);
    void InjectPointer(PointerEvent event);
    // A key of the physical keyboard and text typed on it, as ProcessEvent queues them.
    void InjectKeyboardKey(Key key, bool down, bool repeat = false);
    void InjectText(std::string utf8);

    // ---- SDL: the window driver's event listener calls this for every event ----
    // Keys, mouse, fingers, game controllers (opened when SDL reports them, which needs
    // SDL_INIT_GAMECONTROLLER) and focus loss, which lets go of everything held so that no
    // key stays stuck while another window has the keyboard.
    void ProcessEvent(const SDL_Event& event);
    // Drawable size in pixels, used when an event's window cannot be asked (touch positions
    // come normalised); the window driver sets it on start and on resize.
    void SetWindowPixels(glm::ivec2 pixels) { windowPixels_ = pixels; }

private:
    struct KeyChange {
        Key key;
        bool down;
        bool fromKeyboard = false;  // the physical keyboard (capturable), not a script
    };
    struct KeyRepeat {
        Key key;
    };
    struct TypedText {
        std::string text;
    };
    struct CaptureChange {
        bool captured;
    };
    struct PadButtonChange {
        int pad;
        GamepadButton button;
        bool down;
    };
    struct PadAxisChange {
        int pad;
        GamepadAxis axis;
        float value;
    };
    struct PadRemoved {
        int pad;
    };
    struct ButtonState;
    struct AxisState;
    // Entries of buttons_ and axes_ are never removed, and std::map nodes never move.
    struct ButtonChange {
        ButtonState* button;
        bool down;
    };
    struct AxisChange {
        AxisState* axis;
        float value;
    };
    struct StickChange {
        Vector2 value;
    };
    struct MouseButtonChange {
        MouseButton button;
        bool down;
    };
    struct MouseMotion {
        Vector2 delta;
    };
    struct ReleaseAll {};
    struct Rebound {};  // a button's keys changed: its held state is worked out again
    using QueuedEvent =
        std::variant<KeyChange, KeyRepeat, TypedText, CaptureChange, PadButtonChange, PadAxisChange,
                     PadRemoved, ButtonChange, AxisChange, StickChange, PointerEvent, MouseButtonChange,
                     MouseMotion, ReleaseAll, Rebound>;

    struct PadState {
        bool buttons[static_cast<size_t>(GamepadButton::COUNT)] = {};
        float axes[static_cast<size_t>(GamepadAxis::COUNT)] = {};
    };
    struct ButtonState {
        std::vector<Key> keys;
        std::vector<GamepadButton> padButtons;
        bool injected = false;
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct AxisState {
        AxisDefinition definition;
        float injected = 0.0f;
    };
    struct SdlState;

    static constexpr int INJECTED_PAD = -1;  // SDL's controller ids are never negative

    void Apply(const QueuedEvent& event);
    void SetKey(Key key, bool down);
    void ReleaseKeys();
    void UpdateButtons();
    float PadAxis(const PadState& pad, GamepadAxis axis) const;
    ButtonState& Button(std::string_view name);

    std::vector<QueuedEvent> queue_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<TextEvent> textEvents_;
    bool keyboardCaptured_ = false;
    std::vector<PointerEvent> pointersDown_;  // last event of each pointer held down
    bool keyHeld_[static_cast<size_t>(Key::COUNT)] = {};
    bool keyDown_[static_cast<size_t>(Key::COUNT)] = {};
    bool keyUp_[static_cast<size_t>(Key::COUNT)] = {};
    std::map<int, PadState> pads_;
    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::map<std::string, AxisState, std::less<>> axes_;
    Vector2 virtualStick_{0.0f};
    Vector2 mousePosition_{0.0f};
    Vector2 mouseDelta_{0.0f};
    bool mouseHeld_[static_cast<size_t>(MouseButton::COUNT)] = {};
    glm::ivec2 windowPixels_{1280, 720};
    std::unique_ptr<SdlState> sdl_;
};

}  // namespace ho
