#pragma once
// Saves the game every autosaveInterval_secs of game time in a play scene, as the
// application's pause does (the player's save hook and the managers' file), so a crash or a
// power cut loses at most that much play. While a window holds the game paused (time scale
// 0) no time passes and nothing is saved. Lives on the managers object beside the save manager.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace ho {

class Autosave final : public Component {
    HO_COMPONENT(Autosave)
public:
    float autosaveInterval_secs = 60.0f;  // game time; 0 saves every frame

    void Reflect(Reflector& r) override;
    void Start() override;

private:
    Routine AutosaveRoutine();
};

}  // namespace ho
