/*
 * Answers bounds questions for a scene: a rectangle test on world x and z, joined in Lost with a
 * height test against the terrain. The rectangle's Vector2 corners hold world z in their y.
 */
#include "game/world/PlayArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/HeightFieldCollider.h"

namespace ho {

void PlayArea::Reflect(Reflector& r) {
    r.Field("areaMin", areaMin);
    r.Field("areaMax", areaMax);
    r.Field("fallDepth", fallDepth);
    r.Field("ground", ground);
}

PlayArea* PlayArea::Current() {
    // Looked up by name on every call, so no pointer is kept across a scene change.
    GameObject* object = GameObject::Find("PlayArea");
    return object ? object->GetComponent<PlayArea>() : nullptr;
}

bool PlayArea::Contains(Vector3 point, float margin) const {
    return point.x >= areaMin.x + margin && point.x <= areaMax.x - margin && point.z >= areaMin.y + margin &&
           point.z <= areaMax.y - margin;
}

Vector3 PlayArea::ClampInside(Vector3 point, float margin) const {
    // A margin wider than half the area leaves its middle.
    const Vector2 middle = (areaMin + areaMax) * 0.5f;
    // std::clamp needs low <= high, which the middle guarantees while areaMin <= areaMax. For 0 to
    // 10 with margin 8, the bounds 8 and 2 both become 5.
    const Vector2 low = glm::min(areaMin + margin, middle), high = glm::max(areaMax - margin, middle);
    return {std::clamp(point.x, low.x, high.x), point.y, std::clamp(point.z, low.y, high.y)};
}

std::optional<float> PlayArea::GroundHeight(float x, float z) const {
    if (!ground)
        return std::nullopt;
    // The height field is sampled in its own space, then the result is taken back to world space
    // for its y.
    const Vector3 local = ground->transform().InverseTransformPoint({x, 0.0f, z});
    float height = 0.0f;
    if (!ground->SampleLocalHeight(local.x, local.z, height))
        return std::nullopt;
    return ground->transform().TransformPoint({local.x, height, local.z}).y;
}

bool PlayArea::Lost(Vector3 point) const {
    if (!Contains(point))
        return true;
    if (!ground)
        return false;
    std::optional<float> height = GroundHeight(point.x, point.z);
    // With ground at 5 and fallDepth 2, a point is lost below 3, but not at exactly 3.
    return !height || point.y < *height - fallDepth;
}

}  // namespace ho
