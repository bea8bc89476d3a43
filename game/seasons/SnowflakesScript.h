#pragma once
// The winter scene's snowfall: a particle system that follows the squirrel, a little
// ahead of it and above, falling for a while and pausing as long in turn (the season
// manager's snowFlakesInterval_secs each), and never inside a hollow.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace ho {

class SnowflakesScript final : public Component {
    HO_COMPONENT(SnowflakesScript)
public:
    Handle<Transform> target;                   // what the snowfall follows (the squirrel)
    Handle<ParticleSystem> snowflakesParticle;  // the snowfall
    float offsetForward = 10.0f;                // units ahead of the target
    float offsetY = 5.0f;                       // units above it
    bool snowFlakesEnabled = false;             // snow is falling (outside a hollow)

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Update() override;

private:
    // Flips the snowfall on and off every interval outside a hollow; inside, it checks
    // every frame and flips again as soon as the squirrel is out.
    Routine SnowfallSwitch();
    void SetFalling(bool falling);
    static bool PlayerInside();
};

}  // namespace ho
