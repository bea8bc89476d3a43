#pragma once
// The player's squirrel with everything the movement, the actions and the cameras hang on
// it, the main camera that follows it, and the camera of scripted flights.
#include "content/scenes/PlaySceneParts.h"

namespace ho {

class GameObject;

class SquirrelRig {
public:
    // Capsule of the body's character controller (units).
    static constexpr float kRadius = 0.2f;
    static constexpr float kHeight = 0.5f;
    // Radius of the reach volume through which the squirrel notices what it can take.
    static constexpr float kReach = 0.9f;

    // Builds "Squirrel" at the plan's start, then "Main Camera" and the flight camera.
    static GameObject* Build(const PlaySceneParts& parts);
};

}  // namespace ho
