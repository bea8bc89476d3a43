#pragma once
// A perspective camera looking along its object's +Z with +Y up. The renderer draws the
// scene through Camera::main() and keeps pixelWidth / pixelHeight at the window's
// drawable size, so the aspect ratio follows resizes; without a window they keep the
// default 1280 x 720, and the projections below still answer.
//
// Screen points are in pixels from the bottom-left corner of the view, y up, with z the
// distance in metres in front of the camera (negative behind it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace ho {

class Camera final : public Component {
    HO_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;     // metres
    float farClipPlane = 1000.0f;   // metres
    Color backgroundColor{0.55f, 0.72f, 0.88f, 1.0f};  // what the frame is cleared to
    int pixelWidth = 1280;
    int pixelHeight = 720;

    Camera();
    ~Camera() override;
    void Reflect(Reflector& r) override;

    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    // Clip space with depth -1..1, as OpenGL wants it.
    Matrix4x4 projectionMatrix() const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The pixels one metre spans on screen, upright, at `depth` metres in front of the
    // camera (the z of WorldToScreenPoint); 0 at or behind the camera.
    float PixelsPerMetre(float depth) const;
    // The ray from the camera through a screen point (its z is ignored).
    Ray ScreenPointToRay(Vector3 screenPoint) const;

    // The enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera, in the current World; null when there is none.
    static Camera* main();
    static Camera* main(World& world);
};

}  // namespace ho
