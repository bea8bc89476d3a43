#include "content/figures/SnakePose.h"

#include <algorithm>
#include <cmath>

namespace ho {
namespace {

constexpr float TAU = 6.28318530718f;
constexpr float ATTACK_SECONDS = 0.6f;
constexpr float HURT_SECONDS = 0.5f;
constexpr float FALL_SECONDS = 0.8f;

float Approach(float value, float target, float rate, float dt) {
    return value + (target - value) * (1.0f - std::exp(-rate * dt));
}

}  // namespace

void SnakePose::Reset() {
    move_ = run_ = phase_ = 0.0f;
    attackAge_ = hurtAge_ = deathAge_ = -1.0f;
}

void SnakePose::Pose(Animator& a, float dt) {
    for (const std::string& name : rig_.attacks)
        if (a.ConsumeTrigger(name) && deathAge_ < 0.0f)
            attackAge_ = 0.0f;
    if (a.ConsumeTrigger("TakeDamage") && deathAge_ < 0.0f)
        hurtAge_ = 0.0f;
    if (a.ConsumeTrigger("Die") && deathAge_ < 0.0f)
        deathAge_ = 0.0f;
    if (a.ConsumeTrigger("Respawn"))
        deathAge_ = -1.0f;
    if (a.GetBool("dead") && deathAge_ < 0.0f)
        deathAge_ = FALL_SECONDS;

    bool pursuit = a.GetBool("pursuit");
    move_ = Approach(move_, a.GetBool("move") || pursuit ? 1.0f : 0.0f, 6.0f, dt);
    run_ = Approach(run_, pursuit ? 1.0f : 0.0f, 6.0f, dt);
    float cadence = std::clamp(std::abs(a.GetFloat("speed")), 0.5f, 1.6f) * (1.2f + 0.8f * run_);
    phase_ = std::fmod(phase_ + dt * cadence * move_ + dt * 0.15f, 1.0f);
    if (attackAge_ >= 0.0f)
        attackAge_ = attackAge_ + dt < ATTACK_SECONDS ? attackAge_ + dt : -1.0f;
    if (hurtAge_ >= 0.0f)
        hurtAge_ = hurtAge_ + dt < HURT_SECONDS ? hurtAge_ + dt : -1.0f;
    if (deathAge_ >= 0.0f) {
        deathAge_ += dt;
        attackAge_ = hurtAge_ = -1.0f;
    }
    float dead = deathAge_ >= 0.0f ? std::min(deathAge_ / FALL_SECONDS, 1.0f) : 0.0f;
    float alive = 1.0f - dead;

    // A wave that runs from the head to the tail: one angle per segment, counted from the head.
    float amplitude = 14.0f + move_ * (10.0f + 8.0f * run_);
    auto wave = [&](size_t fromHead) {
        return amplitude * std::sin(TAU * phase_ - 0.75f * static_cast<float>(fromHead));
    };
    float writhe = 0.0f, strikeLift = 0.0f, strike = 0.0f;
    if (hurtAge_ >= 0.0f)
        writhe = 25.0f * std::sin(TAU * 7.0f * hurtAge_) * (1.0f - hurtAge_ / HURT_SECONDS);
    if (attackAge_ >= 0.0f) {
        float u = attackAge_ / ATTACK_SECONDS;
        strikeLift = u < 0.4f ? u / 0.4f : std::max(0.0f, 1.0f - (u - 0.4f) / 0.3f);  // rears, then lunges
        strike = std::sin(glm::pi<float>() * std::clamp((u - 0.3f) / 0.5f, 0.0f, 1.0f));
    }

    // At rest the front is raised and watching; moving it lowers toward the ground.
    float raise = (1.0f - 0.75f * move_) * alive;
    size_t n = rig_.front.size();
    for (size_t i = 0; i < n; ++i) {
        size_t fromHead = n - i;
        float pitch = -(i < 2 ? 16.0f : 4.0f) * raise - strikeLift * (i < 2 ? 22.0f : 10.0f) + strike * 14.0f;
        // Yaw mirrored: the front chain is built from the middle outward, against the wave's direction.
        rig_.front[i].Pose(Vec3::zero, {pitch, -(wave(fromHead) + writhe) * alive * 0.6f, 0.0f});
    }
    rig_.head.Pose(Vec3::zero, {(24.0f * raise + strikeLift * 20.0f - strike * 10.0f) * alive,
                                -wave(0) * 0.3f * alive, 0.0f});
    for (size_t i = 0; i < rig_.back.size(); ++i)
        rig_.back[i].Pose(Vec3::zero, {0.0f, (wave(n + 1 + i) + writhe) * alive, 0.0f});
    rig_.body.Pose({0.0f, 0.0f, strike * 0.18f * rig_.length}, {0.0f, wave(n) * alive * 0.5f, 180.0f * dead});
}

}  // namespace ho
