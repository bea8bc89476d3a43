/*
 * Turns an animator's triggers into three ages in seconds, where negative means idle. Tick starts
 * actions before it ages them, so one started this frame already stands at dt when Tick returns. A
 * fall outranks the other two and clears them.
 */
#include "content/figures/ActionClock.h"

namespace ho {
namespace {

// An age one step on, or negative once the action has run its length.
float Aged(float age, float dt, float length) {
    return age + dt < length ? age + dt : -1.0f;
}

}  // namespace

void ActionClock::Tick(Animator& a, const std::vector<std::string>& attackTriggers, float dt) {
    // ConsumeTrigger stands first in the condition so that a trigger set during a fall is used up,
    // not kept until after "Respawn".
    for (const std::string& name : attackTriggers)
        if (a.ConsumeTrigger(name) && death_ < 0.0f)
            attack_ = 0.0f;
    if (a.ConsumeTrigger("TakeDamage") && death_ < 0.0f)
        hurt_ = 0.0f;
    if (a.ConsumeTrigger("Die") && death_ < 0.0f)
        death_ = 0.0f;
    if (a.ConsumeTrigger("Respawn"))
        death_ = -1.0f;
    if (a.GetBool("dead") && death_ < 0.0f)
        death_ = lengths_.fall;

    if (death_ >= 0.0f) {
        attack_ = hurt_ = -1.0f;
        death_ += dt;
        return;
    }
    if (attack_ >= 0.0f)
        attack_ = Aged(attack_, dt, lengths_.attack);
    if (hurt_ >= 0.0f)
        hurt_ = Aged(hurt_, dt, lengths_.hurt);
}

void ActionClock::Reset() {
    attack_ = hurt_ = death_ = -1.0f;
}

}  // namespace ho
