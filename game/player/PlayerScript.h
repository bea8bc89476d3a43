#pragma once
// The component on the player character ("Squirrel"). Here: the vitals routine that
// drains satiety, rest, thirst and, in winter, warmth every 0.1 s of game time; the frost
// stage of the body; and the parts of the actions the vitals lead to (damage and death,
// falling asleep, respawning, the action pause).
#include "engine/core/Component.h"
#include "game/player/PlayerManager.h"

namespace ho {

class PlayerScript final : public Component {
    HO_COMPONENT(PlayerScript)
public:
    // Accumulators of the vitals routine, seconds; each advances by a fixed 0.1 per step.
    float hungryIncCooldown = 0.0f;
    float sleepIncCooldown = 0.0f;
    float freezeIncCooldown = 0.0f;
    float drinkWaterCooldown = 0.0f;
    // Progress and length of the running action pause, seconds.
    float curActionCooldown = 0.0f;
    float curActionInterval = 1.0f;

    void Reflect(Reflector& r) override;
    void Start() override;

    // Lowers health by `amount` (a negative amount heals), within 0..maxHealth; at 0 the
    // squirrel dies and lies asleep until it respawns. `animate` asks for the hurt animation.
    void Damage(int amount, bool animate);
    // Falls asleep where the squirrel is (rest rises by the place's amount); only without
    // an action pause.
    void SleepButton();
    // Back on its feet with half health, a third of satiety and at least 100 rest.
    void Respawn();
    // Starts an action pause of `pause` (an ActionPauseType value, milliseconds),
    // replacing a running one.
    void StartPause(int pause);

    // Works out the frost stage from the warmth; true when it changed (never outside winter).
    bool CheckFreezeTextureIndex();
    // Puts the frost stage's overlays on the body and the wings.
    void UpdateFreezeTexture();

private:
    Routine BodyState();
    Routine ActionPause(PlayerManager::ActionPauseType type);
    void VitalsStep(PlayerManager& pm);
    bool OnGround() const;
    static bool InWinterScene();

    RoutineHandle actionPauseCor_;
};

}  // namespace ho
