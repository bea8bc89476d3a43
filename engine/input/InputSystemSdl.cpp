// The SDL side of InputSystem: turns SDL events into queued input. Kept apart so that only
// this file sees SDL.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputCommands.h"
#include "engine/input/InputSystem.h"

namespace ho {

// What has to be remembered from one SDL event to the next. ProcessEvent creates it on its first
// call. The controllers map owns its handles: each is closed either when its device is removed or
// in the destructor.
struct InputSystem::SdlState {
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    std::map<SDL_FingerID, int> fingers;  // SDL's finger ids -> our small pointer ids

    // Controllers removed earlier have already been erased from the map, so none is closed twice.
    ~SdlState() {
        for (auto& [id, controller] : controllers)
            SDL_GameControllerClose(controller);
    }
    // Returns the pointer id of a finger. An unknown finger gets a new id only if create is true;
    // otherwise the result is -2, which the caller drops as negative.
    int FingerPointer(SDL_FingerID finger, bool create) {
        if (auto it = fingers.find(finger); it != fingers.end())
            return it->second;
        if (!create)
            return -2;
        // Takes the lowest free id, so ids stay small and are reused: with fingers 0 and 1 down,
        // lifting 0 makes the next touch 0 again.
        int id = 0;
        while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; }))
            ++id;
        fingers[finger] = id;
        return id;
    }
};

namespace {

// Maps physical key positions, not the letters printed on them, so WASD keeps its shape on every
// layout: on a French keyboard the key labelled Q arrives as Key::A.
Key KeyFromScancode(SDL_Scancode s) {
    // Relies on Key listing A to Z in sequence, as SDL does: D is 3 after A in both. The digit and
    // function key ranges below need the same of NUM_1 to NUM_9 and F1 to F12.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::NUM_1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        // Handled apart from the other digits because SDL places 0 after 9, not before 1.
        case SDL_SCANCODE_0:
            return Key::NUM_0;
        case SDL_SCANCODE_SPACE:
            return Key::SPACE;
        case SDL_SCANCODE_RETURN:
            return Key::RETURN;
        // Both Enter keys become RETURN, so a binding cannot tell them apart.
        case SDL_SCANCODE_KP_ENTER:
            return Key::RETURN;
        case SDL_SCANCODE_ESCAPE:
            return Key::ESCAPE;
        case SDL_SCANCODE_BACKSPACE:
            return Key::BACKSPACE;
        case SDL_SCANCODE_TAB:
            return Key::TAB;
        case SDL_SCANCODE_GRAVE:
            return Key::BACKQUOTE;
        case SDL_SCANCODE_MINUS:
            return Key::MINUS;
        case SDL_SCANCODE_EQUALS:
            return Key::EQUALS;
        case SDL_SCANCODE_LEFTBRACKET:
            return Key::LEFT_BRACKET;
        case SDL_SCANCODE_RIGHTBRACKET:
            return Key::RIGHT_BRACKET;
        case SDL_SCANCODE_SEMICOLON:
            return Key::SEMICOLON;
        case SDL_SCANCODE_APOSTROPHE:
            return Key::APOSTROPHE;
        case SDL_SCANCODE_COMMA:
            return Key::COMMA;
        case SDL_SCANCODE_PERIOD:
            return Key::PERIOD;
        case SDL_SCANCODE_SLASH:
            return Key::SLASH;
        case SDL_SCANCODE_BACKSLASH:
            return Key::BACKSLASH;
        case SDL_SCANCODE_LEFT:
            return Key::LEFT;
        case SDL_SCANCODE_RIGHT:
            return Key::RIGHT;
        case SDL_SCANCODE_UP:
            return Key::UP;
        case SDL_SCANCODE_DOWN:
            return Key::DOWN;
        case SDL_SCANCODE_HOME:
            return Key::HOME;
        case SDL_SCANCODE_END:
            return Key::END;
        case SDL_SCANCODE_PAGEUP:
            return Key::PAGE_UP;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PAGE_DOWN;
        case SDL_SCANCODE_INSERT:
            return Key::INSERT;
        case SDL_SCANCODE_DELETE:
            return Key::DELETE;
        case SDL_SCANCODE_LSHIFT:
            return Key::LEFT_SHIFT;
        case SDL_SCANCODE_RSHIFT:
            return Key::RIGHT_SHIFT;
        case SDL_SCANCODE_LCTRL:
            return Key::LEFT_CTRL;
        case SDL_SCANCODE_RCTRL:
            return Key::RIGHT_CTRL;
        case SDL_SCANCODE_LALT:
            return Key::LEFT_ALT;
        case SDL_SCANCODE_RALT:
            return Key::RIGHT_ALT;
        // Apply and SetKey ignore UNKNOWN, so an unmapped key changes no key state and makes no
        // text event.
        default:
            return Key::UNKNOWN;
    }
}

// Pixels per window point of the event's window (2 on a doubled screen); 1 when the window
// cannot be asked (no video subsystem, as in tests that feed events by hand).
float PixelRatio(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window)
        return 1.0f;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // Only the widths are compared, so one ratio serves both x and y. The zero tests avoid a
    // division by 0 and a ratio that would collapse every position to the origin.
    return w > 0 && pw > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
}

}  // namespace

// Here rather than in InputSystem.cpp: members are destroyed where SdlState is complete.
InputSystem::InputSystem() {
    // The fields are in the order negative keys, positive keys, gamepad axis, invert.
    DefineAxis("Horizontal", {{Key::A, Key::LEFT}, {Key::D, Key::RIGHT}, GamepadAxis::LEFT_X, false});
    // The stick's y grows downwards, so it is inverted here: pushing it fully up gives -1 from the
    // pad and 1 from the axis, the same as W.
    DefineAxis("Vertical", {{Key::S, Key::DOWN}, {Key::W, Key::UP}, GamepadAxis::LEFT_Y, true});
    BindKey("Jump", Key::SPACE);
    BindGamepadButton("Jump", GamepadButton::A);
    InputCommands::Register();
}

InputSystem::~InputSystem() = default;

void InputSystem::CaptureKeyboard(bool captured) {
    // Being queued, the capture takes its place among the key events: presses queued before it
    // still reach the game. SDL's text input, in contrast, is switched right away below.
    queue_.push_back(CaptureChange{captured});
    // Desktop SDL sends text from the start, but a platform or hint may have turned it off;
    // asking also places the input method's window while a text box is open.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (captured)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

// Translates one SDL event into queue entries. Key, button and axis state is left to Apply; what
// changes at once is the SDL bookkeeping: open controllers, finger ids and windowPixels_.
void InputSystem::ProcessEvent(const SDL_Event& e) {
    if (!sdl_)
        sdl_ = std::make_unique<SdlState>();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat would turn a held key into a string of "went down" frames: it only
            // reaches text boxes.
            InjectKeyboardKey(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN,
                              e.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            // strnlen keeps the copy inside SDL's fixed-size array even if no terminator is found.
            InjectText(std::string(e.text.text, strnlen(e.text.text, sizeof(e.text.text))));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports fingers as a mouse; those arrive as finger events already.
            if (e.button.which == SDL_TOUCH_MOUSEID)
                break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Middle and right buttons only update the held state read by GetMouseButton. The left
            // button does that too, but is the only one that also becomes a pointer press.
            if (e.button.button == SDL_BUTTON_MIDDLE)
                queue_.push_back(MouseButtonChange{MouseButton::MIDDLE, down});
            else if (e.button.button == SDL_BUTTON_RIGHT)
                queue_.push_back(MouseButtonChange{MouseButton::RIGHT, down});
            // Middle and right are finished at this point, and any extra mouse buttons leave
            // without having queued anything.
            if (e.button.button != SDL_BUTTON_LEFT)
                break;
            queue_.push_back(MouseButtonChange{MouseButton::LEFT, down});
            // SDL reports mouse positions in window points while pointer events use pixels: (100,
            // 50) on a doubled screen becomes (200, 100).
            float ratio = PixelRatio(e.button.windowID);
            queue_.push_back(PointerEvent{
                PointerEvent::MOUSE_ID, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::DOWN : PointerPhase::UP,
                Vector2{e.button.x, e.button.y} * ratio, PointerSource::MOUSE});
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                break;
            float ratio = PixelRatio(e.motion.windowID);
            // The relative motion is scaled by the same ratio as the position, so mouseDelta() and
            // mousePosition() share one unit. It is queued separately because it can be non-zero
            // while the position stands still, as at a screen edge in relative mode.
            queue_.push_back(MouseMotion{Vector2{e.motion.xrel, e.motion.yrel} * ratio});
            queue_.push_back(PointerEvent{PointerEvent::MOUSE_ID, PointerPhase::MOVE,
                                          Vector2{e.motion.x, e.motion.y} * ratio, PointerSource::MOUSE});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may create an id; motion and lift must find the one made
            // then.
            int id = sdl_->FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0)
                break;  // motion or lift of a finger whose touch began elsewhere
            // SDL gives the finger as a fraction of the window size it knows, not of the
            // window's real size (the two differ on X after a full screen nobody granted):
            // times that same size it is the pixel in the real window, as a mouse position is.
            Vector2 size{windowPixels_};
            // Asks the event's own window first; windowPixels_ remains the answer when there is no
            // window or it reports an empty size.
            if (SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID)) {
                int pw = 0, ph = 0;
                SDL_GetWindowSizeInPixels(window, &pw, &ph);
                if (pw > 0 && ph > 0)
                    size = {pw, ph};
            }
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::DOWN
                                 : e.type == SDL_FINGERUP ? PointerPhase::UP
                                                          : PointerPhase::MOVE;
            // The id was read above, so the UP event still carries it. A new touch may take the
            // same id straight away, because the queue keeps this UP ahead of that DOWN.
            if (phase == PointerPhase::UP)
                sdl_->fingers.erase(e.tfinger.fingerId);
            // The fraction becomes a pixel position: (0.5, 0.25) in a 1280 by 720 window is (640,
            // 180).
            queue_.push_back(
                PointerEvent{id, phase, Vector2{e.tfinger.x, e.tfinger.y} * size, PointerSource::TOUCH});
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // ReleaseAll cancels the pressed pointers, so their ids are forgotten as well. A
                // later motion or lift of such a finger finds no id and is dropped, instead of
                // continuing a press that has already been cancelled.
                sdl_->fingers.clear();
                queue_.push_back(ReleaseAll{});
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // If the window cannot be found, the previous size stays in use.
                if (SDL_Window* window = SDL_GetWindowFromID(e.window.windowID))
                    SDL_GetWindowSizeInPixels(window, &windowPixels_.x, &windowPixels_.y);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which)) {
                // In this event `which` is a device index, but in the removal, button and axis
                // events it is the instance id. The map and the queued pad events therefore use
                // the instance id.
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                if (sdl_->controllers.count(id)) {
                    SDL_GameControllerClose(controller);  // already open; SDL counts opens
                } else {
                    sdl_->controllers[id] = controller;
                    // SDL may have no name for a controller and return null, hence the replacement
                    // text.
                    Log::Info("gamepad connected: {}", SDL_GameControllerName(controller)
                                                           ? SDL_GameControllerName(controller)
                                                           : "unnamed");
                }
            } else {
                Log::Warn("gamepad could not be opened: {}", SDL_GetError());
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = sdl_->controllers.find(e.cdevice.which); it != sdl_->controllers.end()) {
                SDL_GameControllerClose(it->second);
                sdl_->controllers.erase(it);
            }
            // Queued rather than applied here, so the pad's earlier events in the same batch are
            // handled before its state is erased. For a pad without an entry the erase does
            // nothing.
            queue_.push_back(PadRemoved{e.cdevice.which});
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The cast works because GamepadButton follows SDL's numbering. Buttons past COUNT,
            // such as paddles, are dropped, which also keeps Apply's array index in range.
            if (e.cbutton.button < static_cast<Uint8>(GamepadButton::COUNT))
                queue_.push_back(PadButtonChange{e.cbutton.which,
                                                 static_cast<GamepadButton>(e.cbutton.button),
                                                 e.type == SDL_CONTROLLERBUTTONDOWN});
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's axis values run from -32768 to 32767. Dividing by 32767 makes full right
            // exactly 1, and the clamp brings the lowest value, about -1.00003, back to -1.
            if (e.caxis.axis < static_cast<Uint8>(GamepadAxis::COUNT))
                queue_.push_back(PadAxisChange{e.caxis.which, static_cast<GamepadAxis>(e.caxis.axis),
                                               std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f)});
            break;
        default:
            break;
    }
}

}  // namespace ho
