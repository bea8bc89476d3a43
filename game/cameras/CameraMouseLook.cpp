/*
 * Update turns mouse movement into a yaw and a pitch while the right button is held, and lets both
 * decay once it is released. Swing applies the two angles to a point and changes no state, so a
 * caller can swing the anchor's position and its look point by the same turn.
 */
#include "game/cameras/CameraMouseLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/core/Managers.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowSettings.h"

namespace ho {
namespace {

// The player's settings, or the defaults in a world without the settings window.
DesktopSettings Settings() {
    if (Managers::windowManager && Managers::windowManager->windowSettings)
        return Managers::windowManager->windowSettings->desktop;
    return {};
}

}  // namespace

void CameraMouseLook::Reflect(Reflector& r) {
    r.Field("degreesPerPixel", degreesPerPixel);
    r.Field("minPitch", minPitch);
    r.Field("maxPitch", maxPitch);
    r.Field("returnRate", returnRate);
    r.Field("pivot", pivot);
    r.Field("yaw", yaw);
    r.Field("pitch", pitch);
}

void CameraMouseLook::Update() {
    const float dt = Time::deltaTime();
    InputSystem* input = Input::system();
    if (dt <= 0.0f || !input)
        return;
    if (input->GetMouseButton(MouseButton::RIGHT)) {
        const DesktopSettings settings = Settings();
        const Vector2 moved = input->mouseDelta() * degreesPerPixel * settings.mouseSensitivity;
        // Wraps to -180..180, so the return takes the shorter way: 170 + 20 becomes -170, not 190.
        yaw = std::remainder(yaw + moved.x, 360.0f);
        pitch = std::clamp(pitch + (settings.invertMouseY ? -moved.y : moved.y), minPitch, maxPitch);
    } else if (yaw != 0.0f || pitch != 0.0f) {
        // Exponential decay makes the return independent of frame rate: at rate 3 about 5 % of the
        // swing is left after one second.
        const float keep = std::exp(-returnRate * dt);
        yaw *= keep;
        pitch *= keep;
        // The decay only approaches zero, so small remainders are snapped to it.
        if (std::abs(yaw) < 0.05f && std::abs(pitch) < 0.05f)
            yaw = pitch = 0.0f;
    }
}

Vector3 CameraMouseLook::Swing(Vector3 point) const {
    // Pitch acts first, about the unturned right axis, then yaw about up; swapped, the yaw axis
    // would tilt with the pitch.
    const Quaternion swing = Quat::AngleAxis(yaw, Vec3::up) * Quat::AngleAxis(pitch, Vec3::right);
    return pivot + swing * (point - pivot);
}

}  // namespace ho
