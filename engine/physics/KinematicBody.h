#pragma once
// A flag component: the object is moved by code (a platform, a carried figure), so its
// colliders take part in trigger overlaps like a character's. There is no simulation:
// nothing falls or is pushed.
#include "engine/core/Component.h"
#include "engine/physics/MovingBody.h"

namespace ho {

class KinematicBody final : public Component, public MovingBody {
    HO_COMPONENT(KinematicBody)
public:
    void OnEnable() override { MovingChanged(*this); }
    void OnDisable() override { MovingChanged(*this); }
};

}  // namespace ho
