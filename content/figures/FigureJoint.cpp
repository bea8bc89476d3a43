/*
 * Records a part's local transform once and writes every pose relative to that record, so repeated
 * posing does not accumulate.
 */
#include "content/figures/FigureJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace ho {

FigureJoint FigureJoint::Of(GameObject* part) {
    if (!part)
        return {};
    Transform& t = part->transform();
    return {&t, t.localPosition(), t.localRotation(), t.localScale()};
}

void FigureJoint::Pose(Vector3 offset, Vector3 euler, Vector3 scale) const {
    Transform* t = transform.get();
    if (!t)
        return;
    t->SetLocalPosition(restPosition + offset);
    // Multiplied on the right, the extra turn happens in the part's own axes.
    t->SetLocalRotation(restRotation * Quat::Euler(euler));
    t->SetLocalScale(restScale * scale);
}

}  // namespace ho
