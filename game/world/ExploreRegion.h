#pragma once
// A named place of the forest tied to its explorer achievement. It exists only for a
// player signed in to the games service who has not explored it yet: the first visit
// counts it as explored, and the region is gone.
#include <string>

#include "engine/core/Component.h"

namespace ho {

class ExploreRegion final : public Component {
    HO_COMPONENT(ExploreRegion)
public:
    std::string achieveId;  // the games service's identifier of the region's achievement

    void Reflect(Reflector& r) override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    // Removes the region without a signed-in player, or once the sign-in has finished and
    // the achievement table has come, if it shows the region's achievement already earned.
    Routine WaitAchieveLoad();
};

}  // namespace ho
