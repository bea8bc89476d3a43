#pragma once
// How long ago a figure's one-shot actions began, started by its animator's triggers: a
// bite (any of its attack triggers), a flinch ("TakeDamage") and a fall ("Die", undone by
// "Respawn"). The bool "dead" holds down a figure that was never told to fall (a game
// loaded dead). A bite and a flinch end after their length; a fallen figure does neither.
#include <string>
#include <vector>

#include "engine/render/Animator.h"

namespace ho {

class ActionClock {
public:
    struct Lengths {
        float attack;  // seconds
        float hurt;
        float fall;
    };
    explicit ActionClock(Lengths lengths) : lengths_(lengths) {}

    // Starts what this frame's triggers ask for (consuming them), then ages what plays by dt.
    void Tick(Animator& animator, const std::vector<std::string>& attackTriggers, float dt);
    void Reset();

    // Seconds since the bite, the flinch or the fall began; negative while it is not playing.
    float attackAge() const { return attack_; }
    float hurtAge() const { return hurt_; }
    float deathAge() const { return death_; }

private:
    Lengths lengths_;
    float attack_ = -1.0f, hurt_ = -1.0f, death_ = -1.0f;
};

}  // namespace ho
