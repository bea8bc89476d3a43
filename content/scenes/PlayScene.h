#pragma once
// Builds a whole play scene of one season: the forest, the squirrel and its cameras, the
// hollows, the things to find, the creatures, the billboards over the hollows' contents
// and, in winter, the snowfall; then hands the scene to the game to attach its rules.
#include "game/save/Season.h"

namespace ho {

class Scene;

void BuildPlayScene(Scene& scene, Season season);

}  // namespace ho
