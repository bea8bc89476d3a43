/*
 * Runs the snowfall as two cooperating parts: a routine started in Awake flips snowFlakesEnabled
 * at intervals, while Update applies that flag to the particle system each frame and moves this
 * object along with the target. Both ask whether the player is inside a house and stop the snow
 * there, leaving the flag as it was.
 */
#include "game/seasons/SnowflakesScript.h"

#include "engine/core/Reflect.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/seasons/SeasonManager.h"

namespace ho {
namespace {

constexpr float DEFAULT_INTERVAL = 60.0f;  // seconds, without a season manager

}  // namespace

void SnowflakesScript::Reflect(Reflector& r) {
    r.Field("target", target);
    r.Field("snowflakesParticle", snowflakesParticle);
    r.Field("offsetForward", offsetForward);
    r.Field("offsetY", offsetY);
    r.Field("snowFlakesEnabled", snowFlakesEnabled);
}

bool SnowflakesScript::PlayerInside() {
    return Managers::playerManager && Managers::playerManager->insideHouse;
}

void SnowflakesScript::Awake() {
    StartRoutine(SnowfallSwitch());
}

Routine SnowflakesScript::SnowfallSwitch() {
    while (true) {
        if (PlayerInside()) {
            SetFalling(false);
            co_await NextFrame();
            continue;
        }
        // The flag starts out false, so the first pass outside a house starts the snow at once.
        snowFlakesEnabled = !snowFlakesEnabled;
        SetFalling(snowFlakesEnabled);
        co_await WaitSeconds(Managers::seasonManager ? Managers::seasonManager->snowFlakesInterval_secs
                                                     : DEFAULT_INTERVAL);
    }
}

void SnowflakesScript::Update() {
    // The routine may still be in its long wait when the player enters, so this check stops the
    // snow that same frame.
    if (PlayerInside()) {
        SetFalling(false);
        return;
    }
    SetFalling(snowFlakesEnabled);
    if (target)
        transform().SetPosition(target->position() + offsetForward * target->forward() +
                                Vector3{0.0f, offsetY, 0.0f});
}

// Starting or stopping only on a change: Play begins a new emission cycle each time.
void SnowflakesScript::SetFalling(bool falling) {
    ParticleSystem* snow = snowflakesParticle.get();
    if (!snow || snow->isPlaying() == falling)
        return;
    if (falling)
        snow->Play();
    else
        snow->Stop();
}

}  // namespace ho
