#pragma once
// Delivers the frame's pointer events to UI elements, and named-button input to registered
// buttons. Owned by CanvasSystem, which runs it in the Input phase after the input module.
//
// Pointers (mouse and fingers alike): a press goes to the nearest PointerHandler at or
// above the top-most graphic under the pointer that takes raycasts; that handler then gets
// every drag and the release of the same pointer. A cancelled pointer is released with
// releasedOverTarget false.
//
// Named buttons: the game registers a Button under a name (its field name, "eatButton");
// the name becomes a button of the input module, so keys and gamepad buttons bound to it,
// and the console's `press`/`release`, press and release that Button. A press reaches only
// buttons that were shown when the frame's input came, so one key bound to the button that
// opens a window and to the one that closes it does not do both in one frame; and only
// where a pointer could press them, so a key does nothing to a button that a window drawn
// over it hides.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace ho {

class CanvasSystem;
class Component;
class InputSystem;
class World;

class EventSystem {
public:
    EventSystem(World& world, InputSystem& input);

    // Adds or replaces the button known as `name`.
    void RegisterButton(std::string name, Button* button);
    void UnregisterButton(std::string_view name);
    // The registered button, or null (also once it has been destroyed).
    Button* FindButton(std::string_view name) const;

    void Dispatch(CanvasSystem& canvases);

    // Whether the button registered as `name` could take a named press as this frame's
    // input came: shown and not covered. False for an unknown name. For input read outside
    // the UI that belongs to a button (a key the game reads itself but shows on one).
    bool Pressable(std::string_view name) const;

    // The component holding pointer `pointerId` since its press, or null.
    Component* pressedHandler(int pointerId) const;

private:
    struct Capture {
        int pointerId;
        Handle<Component> handler;
        Vector2 pressPosition;
        Vector2 lastPosition;
    };
    void Deliver(Component* handler, const char* where, void (PointerHandler::*hook)(const PointerEventData&),
                 const PointerEventData& data);
    void DispatchNamedButtons(const CanvasSystem& canvases);

    World& world_;
    InputSystem& input_;
    std::vector<Capture> captures_;
    std::map<std::string, Handle<Button>, std::less<>> buttons_;
    std::vector<const Button*> pressable_;  // the named buttons pressable as this frame's input came
};

}  // namespace ho
