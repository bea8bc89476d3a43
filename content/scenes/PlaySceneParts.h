#pragma once
// What the builders of a play scene's parts share: the season's plan and art.
#include "content/forest/ForestArt.h"
#include "content/forest/ForestPlan.h"

namespace ho {

struct PlaySceneParts {
    const ForestPlan& plan;
    const ForestArt& art;
    bool summer() const { return plan.season == Season::SUMMER; }
};

}  // namespace ho
