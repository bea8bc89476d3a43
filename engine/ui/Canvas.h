#pragma once
// The root of a screen-space UI: its object's subtree is laid out over the whole window
// and drawn over the 3D frame, later siblings over earlier ones. The game keeps one alive
// across scenes (GameObject::DontDestroyOnLoad). A CanvasScaler on the same object sets
// its units; without one, a canvas unit is one pixel.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ho {

class Canvas final : public Component {
    HO_COMPONENT(Canvas)
public:
    int sortingOrder = 0;  // canvases draw in ascending order; ties by the order they were enabled

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // Set by each layout (CanvasSystem): the canvas's size in canvas units and the
    // number of screen pixels per canvas unit.
    Vector2 size() const { return size_; }
    float scaleFactor() const { return scaleFactor_; }

private:
    friend class CanvasSystem;
    Vector2 size_{1280.0f, 720.0f};
    float scaleFactor_ = 1.0f;
};

}  // namespace ho
