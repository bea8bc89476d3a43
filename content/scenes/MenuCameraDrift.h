#pragma once
// Carries the menu's camera slowly round a point, looking at it: the backdrop breathes
// without drawing the eye away from the menu.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ho {

class MenuCameraDrift : public Component {
    HO_COMPONENT(MenuCameraDrift)
public:
    Vector3 pivot{0.0f};            // what the camera circles and looks at
    float radius = 16.0f;           // units from the pivot, on the ground plane
    float height = 4.0f;            // units above the pivot
    float lookHeight = 5.0f;        // units above the pivot the camera looks at
    float degreesPerSecond = 2.5f;  // of turn about the pivot, in unscaled game time
    float angle = 0.0f;             // degrees, where the camera is on its circle

    void Reflect(Reflector& r) override;
    void Start() override { Place(); }
    void Update() override;

    // Puts the camera at `angle` on its circle, facing the pivot.
    void Place();
};

}  // namespace ho
