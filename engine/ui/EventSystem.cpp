#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasSystem.h"

namespace ho {
namespace {

// The nearest enabled component at or above `object` that handles pointers.
Component* FindHandler(GameObject* object) {
    // Walking up the parents lets a press on a label reach the handler on the object above it.
    // Disabled handlers are passed over and the search goes on.
    for (GameObject* o = object; o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->component(i);
            if (c->enabled() && dynamic_cast<PointerHandler*>(c))
                return c;
        }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world, InputSystem& input) : world_(world), input_(input) {}

// A name holds one button: registering it again replaces the earlier one, and unregistering goes
// by the name alone.
void EventSystem::RegisterButton(std::string name, Button* button) {
    input_.DeclareButton(name);
    buttons_[std::move(name)] = button;
}

void EventSystem::UnregisterButton(std::string_view name) {
    if (auto it = buttons_.find(name); it != buttons_.end())
        buttons_.erase(it);
}

Button* EventSystem::FindButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second.get();
}

Component* EventSystem::pressedHandler(int pointerId) const {
    for (const Capture& c : captures_)
        if (c.pointerId == pointerId)
            return c.handler.get();
    return nullptr;
}

void EventSystem::Deliver(Component* handler, const char* where,
                          void (PointerHandler::*hook)(const PointerEventData&),
                          const PointerEventData& data) {
    // Component and PointerHandler are separate bases, so a dynamic_cast is needed to cross
    // between them; a component that is no handler is ignored.
    auto* h = dynamic_cast<PointerHandler*>(handler);
    if (h)
        world_.Guarded(handler, where, [&] { (h->*hook)(data); });
}

void EventSystem::Dispatch(CanvasSystem& canvases) {
    const float height = static_cast<float>(canvases.screenSize().y);
    for (const PointerEvent& e : input_.pointerEvents()) {
        PointerEventData data;
        data.pointerId = e.pointerId;
        data.source = e.source;
        data.position = {e.position.x, height - e.position.y};
        auto capture = std::find_if(captures_.begin(), captures_.end(),
                                    [&](const Capture& c) { return c.pointerId == e.pointerId; });
        if (e.phase == PointerPhase::DOWN) {
            if (capture != captures_.end()) {  // a press whose release never came: end it first
                Capture old = *capture;
                captures_.erase(capture);
                data.pressPosition = old.pressPosition;
                if (old.handler)
                    Deliver(old.handler.get(), "OnPointerUp", &PointerHandler::OnPointerUp, data);
            }
            data.pressPosition = data.position;
            Component* handler = FindHandler(canvases.HitTest(data.position));
            if (!handler)
                continue;
            captures_.push_back({e.pointerId, handler, data.position, data.position});
            Deliver(handler, "OnPointerDown", &PointerHandler::OnPointerDown, data);
            continue;
        }
        if (capture == captures_.end())
            continue;  // hovering, or a press that hit nothing
        data.pressPosition = capture->pressPosition;
        data.delta = data.position - capture->lastPosition;
        Handle<Component> handler = capture->handler;
        if (e.phase == PointerPhase::MOVE) {
            capture->lastPosition = data.position;
            if (handler && handler->isActiveAndEnabled())
                Deliver(handler.get(), "OnDrag", &PointerHandler::OnDrag, data);
            continue;
        }
        captures_.erase(capture);
        if (!handler)
            continue;
        data.releasedOverTarget =
            e.phase == PointerPhase::UP && FindHandler(canvases.HitTest(data.position)) == handler.get();
        Deliver(handler.get(), "OnPointerUp", &PointerHandler::OnPointerUp, data);
    }
    DispatchNamedButtons(canvases);
}

bool EventSystem::Pressable(std::string_view name) const {
    const Button* b = FindButton(name);
    return b && std::find(pressable_.begin(), pressable_.end(), b) != pressable_.end();
}

// A press reaches the buttons that were shown when it came, not one that a click of the
// same frame has just opened: a key bound to both the button that opens a window and the
// one that closes it would otherwise open and close it at once. The layout is the one the
// frame's input came to, so covered means covered then, too.
void EventSystem::DispatchNamedButtons(const CanvasSystem& canvases) {
    pressable_.clear();
    for (auto& [name, handle] : buttons_)
        if (Button* b = handle.get(); b && b->isActiveAndEnabled() && !canvases.Covered(b))
            pressable_.push_back(b);
    for (auto& [name, handle] : buttons_) {
        Button* b = handle.get();
        if (!b)
            continue;
        bool down = input_.GetButtonDown(name), up = input_.GetButtonUp(name);
        if (!down && !up)
            continue;
        auto press = [&] {
            if (b->isActiveAndEnabled() &&
                std::find(pressable_.begin(), pressable_.end(), b) != pressable_.end())
                world_.Guarded(b, "onPress", [&] { b->Press(); });
        };
        auto release = [&] { world_.Guarded(b, "onRelease", [&] { b->Release(true); }); };
        // Both in one frame: the order follows from whether it is held now.
        if (down && up && input_.GetButton(name)) {
            release();
            press();
        } else {
            if (down)
                press();
            if (up)
                release();
        }
    }
}

}  // namespace ho
