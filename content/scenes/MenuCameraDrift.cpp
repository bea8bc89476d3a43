/*
 * Moves the camera by advancing one angle and deriving its whole pose from that, so position
 * errors don't build up from frame to frame.
 */
#include "content/scenes/MenuCameraDrift.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace ho {

void MenuCameraDrift::Reflect(Reflector& r) {
    r.Field("pivot", pivot);
    r.Field("radius", radius);
    r.Field("height", height);
    r.Field("lookHeight", lookHeight);
    r.Field("degreesPerSecond", degreesPerSecond);
    r.Field("angle", angle);
}

void MenuCameraDrift::Update() {
    // Unscaled, so the backdrop keeps drifting while a window holds the game paused.
    angle = std::fmod(angle + degreesPerSecond * Time::unscaledDeltaTime(), 360.0f);
    Place();
}

void MenuCameraDrift::Place() {
    float a = glm::radians(angle);
    // Angle 0 puts the camera on the pivot's +z side, 90 on its +x side.
    transform().SetPosition(pivot + Vector3{radius * std::sin(a), height, radius * std::cos(a)});
    transform().LookAt(pivot + Vector3{0.0f, lookHeight, 0.0f});
}

}  // namespace ho
