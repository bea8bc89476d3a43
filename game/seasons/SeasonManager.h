#pragma once
// The season being played and the scene of each season. The season clock and the switch
// between the season scenes join this manager with the season cycle.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "game/core/SceneNames.h"
#include "game/save/Season.h"

namespace ho {

class SeasonManager final : public Component {
    HO_COMPONENT(SeasonManager)
public:
    using Season = ho::Season;

    Season curSeason = Season::SUMMER;
    Season nextSeason = Season::WINTER;
    // Scene per season: [SUMMER] the summer scene "Main", [WINTER] the winter scene.
    std::array<std::string, 2> seasonScenes{scenes::kMain, scenes::kWinter};

    void Reflect(Reflector& r) override;
    // Called once by the registry.
    void Init();
};

}  // namespace ho
