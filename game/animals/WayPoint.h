#pragma once
// A point of an animal's beat: a child of the animal's way-point parent (AIScript).
#include "engine/core/Component.h"

namespace ho {

class WayPoint final : public Component {
    HO_COMPONENT(WayPoint)
public:
    bool stopHere = true;  // the animal rests here before walking on

    void Reflect(Reflector& r) override;
};

}  // namespace ho
