/*
 * Turns the input queued since the last frame into state that game code can query for the whole
 * frame. The Inject functions only append to queue_; Input() then takes the queue and hands each
 * entry to Apply(), which updates keys, pads, mouse and pointers and recomputes the named buttons.
 * The const getters read that state. Axis values are combined from keys, pads and injection at the
 * moment they are asked for, while named buttons are stored, because their down and up flags
 * depend on the previous state.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace ho {

// The edge flags, event lists and mouse delta are cleared before the queue is drained, so they
// describe this frame's batch alone. Held keys, pad state, the virtual stick and injected values
// carry over until an event changes them.
void InputSystem::Input() {
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
    for (auto& [name, b] : buttons_)
        b.down = b.up = false;
    frameEvents_.clear();
    textEvents_.clear();
    mouseDelta_ = Vector2{0.0f};

    // Applying may not queue more, but a handler reached from here could inject: take the
    // queue first so that such input waits for the next frame instead of invalidating this loop.
    std::vector<QueuedEvent> events;
    events.swap(queue_);
    for (const QueuedEvent& e : events)
        Apply(e);
}

// Applies one event and then recomputes the named buttons. Doing that after each event, not once
// per batch, keeps short presses visible: with Space queued down and then up, "Jump" becomes held
// and then free, and ends the frame with both its down and up flags set.
void InputSystem::Apply(const QueuedEvent& event) {
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, KeyChange>) {
                // Recorded before the capture test, so a text box gets the press in either case.
                // Releases are not recorded.
                if (e.fromKeyboard && e.down && e.key != Key::UNKNOWN)
                    textEvents_.push_back({{}, e.key, false});
                // A captured keyboard has its releases dropped too. No key sticks because of that:
                // keys held at the start of the capture were let go then, and later presses never
                // reached keyHeld_.
                if (!e.fromKeyboard || !keyboardCaptured_)
                    SetKey(e.key, e.down);
            } else if constexpr (std::is_same_v<E, KeyRepeat>) {
                if (e.key != Key::UNKNOWN)
                    textEvents_.push_back({{}, e.key, true});
            } else if constexpr (std::is_same_v<E, TypedText>) {
                textEvents_.push_back({e.text, Key::UNKNOWN, false});
            } else if constexpr (std::is_same_v<E, CaptureChange>) {
                // Only the change from free to captured lets keys go. Asking for a capture that is
                // already in force leaves alone the keys scripts have pressed since.
                if (e.captured && !keyboardCaptured_)
                    ReleaseKeys();
                keyboardCaptured_ = e.captured;
            } else if constexpr (std::is_same_v<E, PadButtonChange>) {
                // The first event of a pad creates its entry, with every button up and every axis
                // at 0.
                pads_[e.pad].buttons[static_cast<size_t>(e.button)] = e.down;
            } else if constexpr (std::is_same_v<E, PadAxisChange>) {
                pads_[e.pad].axes[static_cast<size_t>(e.axis)] = e.value;
            } else if constexpr (std::is_same_v<E, PadRemoved>) {
                // Dropping the whole entry also drops its held buttons and deflected sticks;
                // UpdateButtons below then gives an up edge to named buttons that nothing else
                // holds.
                pads_.erase(e.pad);
            } else if constexpr (std::is_same_v<E, ButtonChange>) {
                e.button->injected = e.down;
            } else if constexpr (std::is_same_v<E, AxisChange>) {
                e.axis->injected = e.value;
            } else if constexpr (std::is_same_v<E, StickChange>) {
                virtualStick_ = e.value;
            } else if constexpr (std::is_same_v<E, PointerEvent>) {
                // pointersDown_ has one entry per pressed pointer: DOWN adds it, later events
                // refresh it, UP or CANCEL removes it. A MOVE with nothing pressed, such as a
                // hovering mouse, is not stored but still goes into frameEvents_.
                auto down = std::find_if(pointersDown_.begin(), pointersDown_.end(),
                                         [&](const PointerEvent& p) { return p.pointerId == e.pointerId; });
                if (e.phase == PointerPhase::UP || e.phase == PointerPhase::CANCEL) {
                    if (down != pointersDown_.end())
                        pointersDown_.erase(down);
                } else if (down != pointersDown_.end()) {
                    *down = e;
                } else if (e.phase == PointerPhase::DOWN) {
                    pointersDown_.push_back(e);
                }
                if (e.pointerId == PointerEvent::MOUSE_ID)
                    mousePosition_ = e.position;
                frameEvents_.push_back(e);
            } else if constexpr (std::is_same_v<E, MouseButtonChange>) {
                mouseHeld_[static_cast<size_t>(e.button)] = e.down;
            } else if constexpr (std::is_same_v<E, MouseMotion>) {
                mouseDelta_ += e.delta;
            } else if constexpr (std::is_same_v<E, ReleaseAll>) {
                // This lets go of script-held keys as well, since keyHeld_ does not record who
                // pressed a key. Injected buttons and axes, the virtual stick, the injected pad
                // and the axis values of real pads stay as they are.
                ReleaseKeys();
                std::fill(std::begin(mouseHeld_), std::end(mouseHeld_), false);
                for (auto& [id, pad] : pads_)
                    if (id != INJECTED_PAD)
                        std::fill(std::begin(pad.buttons), std::end(pad.buttons), false);
                // Each entry is copied so that its phase can be changed. Every pressed pointer
                // ends with a CANCEL at its last known position, so whoever follows
                // pointerEvents() sees the press finish.
                for (PointerEvent held : pointersDown_) {
                    held.phase = PointerPhase::CANCEL;
                    frameEvents_.push_back(held);
                }
                pointersDown_.clear();
            }
        },
        event);
    // Runs for every kind of event. Rebound has no branch above because this call is all it needs.
    UpdateButtons();
}

// Sets an edge flag only when the held state really changes, so a second down for a held key does
// nothing. UNKNOWN is refused, which keeps unmapped keys from ever reading as held.
void InputSystem::SetKey(Key key, bool down) {
    auto k = static_cast<size_t>(key);
    if (k >= static_cast<size_t>(Key::COUNT) || key == Key::UNKNOWN || keyHeld_[k] == down)
        return;
    keyHeld_[k] = down;
    (down ? keyDown_ : keyUp_)[k] = true;
}

// Goes through SetKey so that each key let go also gets its up edge.
void InputSystem::ReleaseKeys() {
    for (size_t k = 0; k < static_cast<size_t>(Key::COUNT); ++k)
        if (keyHeld_[k])
            SetKey(static_cast<Key>(k), false);
}

void InputSystem::UpdateButtons() {
    for (auto& [name, b] : buttons_) {
        // All sources are joined with OR, so with two bound keys held, letting go of one leaves
        // the button held and sets no up flag. The flags are only ever set here; Input() clears
        // them.
        bool held = b.injected ||
                    std::any_of(b.keys.begin(), b.keys.end(), [this](Key k) { return GetKey(k); }) ||
                    std::any_of(b.padButtons.begin(), b.padButtons.end(),
                                [this](GamepadButton p) { return GetGamepadButton(p); });
        if (held != b.held)
            (held ? b.down : b.up) = true;
        b.held = held;
    }
}

// ---- reading -------------------------------------------------------------------

float InputSystem::PadAxis(const PadState& pad, GamepadAxis axis) const {
    auto raw = [&](GamepadAxis a) { return pad.axes[static_cast<size_t>(a)]; };
    if (axis == GamepadAxis::TRIGGER_LEFT || axis == GamepadAxis::TRIGGER_RIGHT)
        return raw(axis);
    // Radial dead zone over the stick's two axes: a worn stick resting slightly off centre
    // reads 0 on both, and a diagonal push is not cut on one axis only.
    bool left = axis == GamepadAxis::LEFT_X || axis == GamepadAxis::LEFT_Y;
    // Both axes of the stick are needed even when one is asked for, because the dead zone depends
    // on the length of the whole deflection.
    Vector2 v{raw(left ? GamepadAxis::LEFT_X : GamepadAxis::RIGHT_X),
              raw(left ? GamepadAxis::LEFT_Y : GamepadAxis::RIGHT_Y)};
    float length = glm::length(v);
    // The upper limit of 0.99 keeps the divisor 1 - dead above zero whatever stickDeadZone is set
    // to.
    float dead = std::clamp(stickDeadZone, 0.0f, 0.99f);
    if (length <= dead)
        return 0.0f;
    // Rescales the length so the output starts at 0 at the edge of the dead zone. With dead 0.2, a
    // stick at (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5. The min limits the result to length 1, so a
    // corner reading of (1, 1) comes out as about 0.71 on each axis. The length is above dead
    // here, so it is never 0.
    v *= std::min(1.0f, (length - dead) / (1.0f - dead)) / length;
    return (axis == GamepadAxis::LEFT_X || axis == GamepadAxis::RIGHT_X) ? v.x : v.y;
}

float InputSystem::GetGamepadAxis(GamepadAxis axis) const {
    // COUNT is a normal argument: GetAxis passes it for an axis with no gamepad binding and gets
    // 0.
    if (axis >= GamepadAxis::COUNT)
        return 0.0f;
    float best = 0.0f;
    for (const auto& [id, pad] : pads_) {
        float v = PadAxis(pad, axis);
        if (std::abs(v) > std::abs(best))
            best = v;
    }
    return best;
}

bool InputSystem::GetGamepadButton(GamepadButton button) const {
    if (button >= GamepadButton::COUNT)
        return false;
    // Looks at every pad, the injected one included, so two players' pads are not told apart.
    return std::any_of(pads_.begin(), pads_.end(),
                       [button](const auto& p) { return p.second.buttons[static_cast<size_t>(button)]; });
}

int InputSystem::gamepadCount() const {
    // Entries are created by a pad's first applied button or axis event. The injected pad has one
    // too, but is not a device and is left out.
    return static_cast<int>(pads_.size()) - (pads_.count(INJECTED_PAD) ? 1 : 0);
}

float InputSystem::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end())
        return 0.0f;
    const AxisDefinition& d = it->second.definition;
    auto anyHeld = [this](const std::vector<Key>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](Key k) { return GetKey(k); });
    };
    // Opposite keys cancel out: A and D together give 0, which leaves the pad or an injected value
    // to decide.
    float keys = (anyHeld(d.positiveKeys) ? 1.0f : 0.0f) - (anyHeld(d.negativeKeys) ? 1.0f : 0.0f);
    float pad = GetGamepadAxis(d.gamepadAxis) * (d.invertGamepad ? -1.0f : 1.0f);
    float value = keys;
    // The comparison is strict, so keys win a tie: D held with the stick fully left gives 1. For
    // the same reason an injected 0 does not override a held key.
    for (float v : {pad, it->second.injected})
        if (std::abs(v) > std::abs(value))
            value = v;
    return std::clamp(value, -1.0f, 1.0f);
}

bool InputSystem::HasAxis(std::string_view name) const {
    return axes_.find(name) != axes_.end();
}
bool InputSystem::HasButton(std::string_view name) const {
    return buttons_.find(name) != buttons_.end();
}

bool InputSystem::GetButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}
bool InputSystem::GetButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}
bool InputSystem::GetButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.up;
}

bool InputSystem::GetMouseButton(MouseButton button) const {
    return button < MouseButton::COUNT && mouseHeld_[static_cast<size_t>(button)];
}

bool InputSystem::GetKey(Key key) const {
    return key < Key::COUNT && keyHeld_[static_cast<size_t>(key)];
}
bool InputSystem::GetKeyDown(Key key) const {
    return key < Key::COUNT && keyDown_[static_cast<size_t>(key)];
}
bool InputSystem::GetKeyUp(Key key) const {
    return key < Key::COUNT && keyUp_[static_cast<size_t>(key)];
}

// ---- configuration -----------------------------------------------------------------

void InputSystem::DefineAxis(std::string name, AxisDefinition definition) {
    // Replaces only the definition, so an injected value stays in force and an AxisChange already
    // queued still points at a valid entry.
    axes_[std::move(name)].definition = std::move(definition);
}

const AxisDefinition* InputSystem::FindAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : &it->second.definition;
}

bool InputSystem::SetAxisKeys(std::string_view name, std::vector<Key> negativeKeys,
                              std::vector<Key> positiveKeys) {
    auto it = axes_.find(name);
    if (it == axes_.end())
        return false;
    // Takes effect at the next GetAxis call, which reads the definition afresh; axes store no held
    // state that would have to be recomputed.
    it->second.definition.negativeKeys = std::move(negativeKeys);
    it->second.definition.positiveKeys = std::move(positiveKeys);
    return true;
}

// Finds or creates a button. The lookup works on the string_view itself, so a std::string is built
// only for a new name.
InputSystem::ButtonState& InputSystem::Button(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end())
        it = buttons_.emplace(std::string(name), ButtonState{}).first;
    return it->second;
}

void InputSystem::BindKey(std::string_view button, Key key) {
    auto& keys = Button(button).keys;
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        keys.push_back(key);
}

// The key list changes at once, but the held state waits for the queued Rebound, so a resulting up
// edge appears in the Input phase like any other.
void InputSystem::SetButtonKeys(std::string_view button, std::vector<Key> keys) {
    Button(button).keys = std::move(keys);
    queue_.push_back(Rebound{});
}

std::vector<Key> InputSystem::ButtonKeys(std::string_view button) const {
    auto it = buttons_.find(button);
    return it == buttons_.end() ? std::vector<Key>{} : it->second.keys;
}

void InputSystem::BindGamepadButton(std::string_view button, GamepadButton padButton) {
    auto& pads = Button(button).padButtons;
    if (std::find(pads.begin(), pads.end(), padButton) == pads.end())
        pads.push_back(padButton);
}

void InputSystem::DeclareButton(std::string_view button) {
    // Called only for its effect of creating the entry, without which InjectButton would refuse
    // the name.
    Button(button);
}

// ---- injection ---------------------------------------------------------------------

void InputSystem::InjectKey(Key key, bool down) {
    // fromKeyboard stays false, so Apply skips the capture test and records no text event.
    queue_.push_back(KeyChange{key, down});
}

void InputSystem::InjectKeyPress(Key key) {
    queue_.push_back(KeyChange{key, true});
    queue_.push_back(KeyChange{key, false});
}

bool InputSystem::InjectButton(std::string_view button, bool down) {
    auto it = buttons_.find(button);
    if (it == buttons_.end())
        return false;
    // Queues a pointer to the entry, so no second lookup by name is needed when it is applied.
    queue_.push_back(ButtonChange{&it->second, down});
    return true;
}

bool InputSystem::SetInjectedAxis(std::string_view axis, float value) {
    auto it = axes_.find(axis);
    // Non-finite values must be refused before the clamp, because std::clamp lets NaN through.
    if (it == axes_.end() || !std::isfinite(value))
        return false;
    queue_.push_back(AxisChange{&it->second, std::clamp(value, -1.0f, 1.0f)});
    return true;
}

void InputSystem::SetVirtualStick(Vector2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y))
        return;
    // Each component is clamped on its own, so (1, 1) stays as it is, with a length of about 1.41.
    queue_.push_back(StickChange{glm::clamp(value, Vector2{-1.0f}, Vector2{1.0f})});
}

void InputSystem::InjectGamepadButton(GamepadButton button, bool down) {
    // Apply indexes its arrays without checking, so the range test has to happen before queueing.
    // The axis and mouse button versions below follow the same rule.
    if (button < GamepadButton::COUNT)
        queue_.push_back(PadButtonChange{INJECTED_PAD, button, down});
}

void InputSystem::InjectGamepadAxis(GamepadAxis axis, float value) {
    if (axis < GamepadAxis::COUNT && std::isfinite(value))
        queue_.push_back(PadAxisChange{INJECTED_PAD, axis, std::clamp(value, -1.0f, 1.0f)});
}

void InputSystem::InjectMouseButton(MouseButton button, bool down) {
    if (button < MouseButton::COUNT)
        queue_.push_back(MouseButtonChange{button, down});
}

void InputSystem::InjectMouseMotion(Vector2 delta) {
    if (std::isfinite(delta.x) && std::isfinite(delta.y))
        queue_.push_back(MouseMotion{delta});
}

void InputSystem::InjectPointer(PointerEvent event) {
    queue_.push_back(event);
}

void InputSystem::InjectKeyboardKey(Key key, bool down, bool repeat) {
    // A repeat counts only together with down. A release is always queued as a KeyChange, so it
    // can end the hold.
    if (repeat && down)
        queue_.push_back(KeyRepeat{key});
    else
        queue_.push_back(KeyChange{key, down, true});
}

void InputSystem::InjectText(std::string utf8) {
    // An empty string would become a text event with neither text nor a key.
    if (!utf8.empty())
        queue_.push_back(TypedText{std::move(utf8)});
}

}  // namespace ho
