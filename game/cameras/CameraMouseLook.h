#pragma once
// Looking round with the mouse, beside the camera's anchor below the squirrel
// ("CameraTarget", placed by CameraAnchor): while the right button is held, moving the
// mouse swings the anchor round the squirrel, left and right freely and up and down within
// limits, so the orbiting camera follows it; let go, it swings back behind the squirrel.
// Its speed and whether up looks down are the player's desktop settings (mouseSensitivity,
// invertMouseY). Nothing moves while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ho {

class CameraMouseLook final : public Component {
    HO_COMPONENT(CameraMouseLook)
public:
    float degreesPerPixel = 0.25f;    // at sensitivity 1
    float minPitch = -30.0f;          // degrees added to the anchor's own tilt; below 0 looks up
    float maxPitch = 45.0f;
    float returnRate = 3.0f;          // per second: the share of the swing undone, as a rate
    Vector3 pivot{0.0f, 0.5f, 0.0f};  // what it swings round, in the squirrel's space
    float yaw = 0.0f;                 // degrees, to the right
    float pitch = 0.0f;               // degrees, down

    void Reflect(Reflector& r) override;
    void Update() override;

    // A point of the squirrel's space swung as the mouse has turned the view.
    Vector3 Swing(Vector3 point) const;
};

}  // namespace ho
