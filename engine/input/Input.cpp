/*
 * Forwards static input queries to the InputSystem of the current World. Each query fetches that
 * system anew through system() and keeps no pointer between calls, so it follows a change of
 * World. When there is none, the fallback is 0, false or a zero vector.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace ho {

InputSystem* Input::system() {
    World* world = World::TryCurrent();
    return world ? world->GetSystem<InputSystem>() : nullptr;
}

float Input::GetAxis(std::string_view name) {
    InputSystem* s = system();
    return s ? s->GetAxis(name) : 0.0f;
}
bool Input::GetButton(std::string_view name) {
    InputSystem* s = system();
    return s && s->GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    InputSystem* s = system();
    return s && s->GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    InputSystem* s = system();
    return s && s->GetButtonUp(name);
}
bool Input::GetKey(Key key) {
    InputSystem* s = system();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(Key key) {
    InputSystem* s = system();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    InputSystem* s = system();
    return s && s->GetKeyUp(key);
}
// Returns a zero vector without a system, the same value a new InputSystem holds before any stick
// value is applied.
Vector2 Input::virtualStick() {
    InputSystem* s = system();
    return s ? s->virtualStick() : Vector2{0.0f};
}
Vector2 Input::mousePosition() {
    InputSystem* s = system();
    return s ? s->mousePosition() : Vector2{0.0f};
}

}  // namespace ho
