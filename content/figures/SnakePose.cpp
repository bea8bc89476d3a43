#include "content/figures/SnakePose.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ho {
namespace {

constexpr float ATTACK_SECONDS = 0.6f;
constexpr float HURT_SECONDS = 0.5f;
constexpr float FALL_SECONDS = 0.8f;

float Approach(float value, float target, float rate, float dt) {
    return value + (target - value) * (1.0f - std::exp(-rate * dt));
}

}  // namespace

SnakePose::SnakePose(SnakeRig rig)
    : rig_(std::move(rig)), actions_({ATTACK_SECONDS, HURT_SECONDS, FALL_SECONDS}) {}

void SnakePose::Reset() {
    move_ = run_ = phase_ = 0.0f;
    actions_.Reset();
}

void SnakePose::Pose(Animator& a, float dt) {
    actions_.Tick(a, rig_.attacks, dt);

    bool pursuit = a.GetBool("pursuit");
    move_ = Approach(move_, a.GetBool("move") || pursuit ? 1.0f : 0.0f, 6.0f, dt);
    run_ = Approach(run_, pursuit ? 1.0f : 0.0f, 6.0f, dt);
    float cadence = std::clamp(std::abs(a.GetFloat("speed")), 0.5f, 1.6f) * (1.2f + 0.8f * run_);
    phase_ = std::fmod(phase_ + dt * cadence * move_ + dt * 0.15f, 1.0f);
    float dead = actions_.deathAge() >= 0.0f ? std::min(actions_.deathAge() / FALL_SECONDS, 1.0f) : 0.0f;
    float alive = 1.0f - dead;

    // A wave that runs from the head to the tail: one angle per segment, counted from the head.
    float amplitude = 14.0f + move_ * (10.0f + 8.0f * run_);
    auto wave = [&](size_t fromHead) {
        return amplitude * std::sin(TAU * phase_ - 0.75f * static_cast<float>(fromHead));
    };
    float writhe = 0.0f, strikeLift = 0.0f, strike = 0.0f;
    if (actions_.hurtAge() >= 0.0f)
        writhe =
            25.0f * std::sin(TAU * 7.0f * actions_.hurtAge()) * (1.0f - actions_.hurtAge() / HURT_SECONDS);
    if (actions_.attackAge() >= 0.0f) {
        float u = actions_.attackAge() / ATTACK_SECONDS;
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
