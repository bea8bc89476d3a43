#pragma once
// The spouse in the family hollow (the hollow's "Wife", with its trigger volume). While
// the player stands next to it with enough food stored, the special button offers to
// create a child; the hollow's state update says whether the food is there.
#include "engine/core/Component.h"

namespace ho {

class HouseWife final : public Component {
    HO_COMPONENT(HouseWife)
public:
    bool enableChild = false;  // set by the hollow's state update

    void Reflect(Reflector& r) override;
    // Never in winter, without a spouse, once a child exists or while the hollow says no.
    void OnTriggerStay(Collider& other) override;
    // Any body leaving takes the offer back while the player is inside, unless the
    // button offers sleep.
    void OnTriggerExit(Collider& other) override;
};

}  // namespace ho
