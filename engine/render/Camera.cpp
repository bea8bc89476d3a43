#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderList.h"

namespace ho {

Camera::Camera() { RenderList<Camera>::Add(this); }
Camera::~Camera() { RenderList<Camera>::Remove(this); }

void Camera::Reflect(Reflector& r) {
    r.Field("fieldOfView", fieldOfView);
    r.Field("nearClipPlane", nearClipPlane);
    r.Field("farClipPlane", farClipPlane);
    r.Field("backgroundColor", backgroundColor);
    r.Field("pixelWidth", pixelWidth);
    r.Field("pixelHeight", pixelHeight);
}

float Camera::aspect() const {
    return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The inverse of position and rotation only: a scaled camera object must not squash the view.
    const Transform& t = transform();
    return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Matrix4x4(1.0f), -t.position());
}

Matrix4x4 Camera::projectionMatrix() const {
    // Clamped so a zero or inverted clip range from a bad tuning value still gives a usable matrix.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    float fov = glm::clamp(fieldOfView, 1e-3f, 179.0f);
    // Left-handed: view space has +Z forward, like the world.
    return glm::perspectiveLH_NO(glm::radians(fov), aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    Vector4 view = worldToCameraMatrix() * Vector4(worldPoint, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    // A point in the camera's own plane has no screen position; keep it finite.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    Vector2 ndc{clip.x / w, clip.y / w};
    return {(ndc.x * 0.5f + 0.5f) * pixelWidth, (ndc.y * 0.5f + 0.5f) * pixelHeight, view.z};
}

float Camera::PixelsPerMetre(float depth) const {
    if (depth <= 0.0f)
        return 0.0f;
    return static_cast<float>(pixelHeight) / (2.0f * depth * std::tan(glm::radians(fieldOfView) / 2.0f));
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    float x = pixelWidth > 0 ? screenPoint.x / pixelWidth * 2.0f - 1.0f : 0.0f;
    float y = pixelHeight > 0 ? screenPoint.y / pixelHeight * 2.0f - 1.0f : 0.0f;
    float tanHalf = std::tan(glm::radians(glm::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
    Vector3 local{x * tanHalf * aspect(), y * tanHalf, 1.0f};
    const Transform& t = transform();
    return {t.position(), glm::normalize(t.rotation() * local)};
}

Camera* Camera::main() {
    World* world = World::TryCurrent();
    return world ? main(*world) : nullptr;
}

Camera* Camera::main(World& world) {
    Camera* first = nullptr;
    for (Camera* c : RenderList<Camera>::All()) {
        if (&c->gameObject().world() != &world || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace ho
