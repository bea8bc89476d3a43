/*
 * Turns the Animator's parameters into joint poses for a four-legged figure. Each frame Pose
 * advances the action clock, eases a weight for every state toward the 0 or 1 that Targets asks
 * for, and moves the gait phase on; Compose then adds up offsets from the rest pose, each layer
 * scaled by its weight, and Apply writes the sum to the joints. Weights, phase and clock persist
 * between frames, while the offsets are rebuilt from zero.
 */
#include "content/figures/QuadrupedPose.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Transform.h"

namespace ho {
namespace {

constexpr float ATTACK_SECONDS = 0.55f;
constexpr float HURT_SECONDS = 0.45f;
constexpr float FALL_SECONDS = 0.7f;
constexpr float CLIMB_TILT_DEGREES = 30.0f;

// Walking moves diagonal pairs together; running bounds, front pair then hind pair.
constexpr std::array<float, 4> WALK_PHASE{0.0f, 0.5f, 0.5f, 0.0f};
constexpr std::array<float, 4> RUN_PHASE{0.0f, 0.08f, 0.5f, 0.58f};

// Exponential easing whose result does not depend on how a stretch of time is cut into frames. At
// rate 8 a step of 0.125 s covers 1 - e^-1, about 63% of the gap; no positive dt can overshoot.
float Approach(float value, float target, float rate, float dt) {
    return value + (target - value) * (1.0f - std::exp(-rate * dt));
}

bool AnySet(const Animator& a, const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return a.GetBool(n); });
}

float Smooth01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Left legs splay toward -X, right ones toward +X.
float Side(size_t leg) {
    return leg % 2 == 0 ? -1.0f : 1.0f;
}

}  // namespace

void QuadrupedPose::Offsets::Blend(const Offsets& o, float t) {
    bodyPosition = glm::mix(bodyPosition, o.bodyPosition, t);
    body = glm::mix(body, o.body, t);
    headPosition = glm::mix(headPosition, o.headPosition, t);
    head = glm::mix(head, o.head, t);
    ears = glm::mix(ears, o.ears, t);
    for (size_t i = 0; i < legs.size(); ++i)
        legs[i] = glm::mix(legs[i], o.legs[i], t);
    for (size_t i = 0; i < tail.size() && i < o.tail.size(); ++i)
        tail[i] = glm::mix(tail[i], o.tail[i], t);
    wings = glm::mix(wings, o.wings, t);
}

QuadrupedPose::QuadrupedPose(QuadrupedRig rig)
    : rig_(std::move(rig)), actions_({ATTACK_SECONDS, HURT_SECONDS, FALL_SECONDS}) {}

void QuadrupedPose::Reset() {
    w_ = {};
    phase_ = 0.0f;
    actions_.Reset();
}

// Flight suppresses both the gait and climbing, so those weights fade while the fly weight rises.
// Eating, drinking, digging and sitting are independent and may overlap.
QuadrupedPose::Weights QuadrupedPose::Targets(const Animator& a) const {
    const QuadrupedParameters& p = rig_.parameters;
    Weights t;
    t.fly = a.GetBool("fly") ? 1.0f : 0.0f;
    bool running = AnySet(a, p.run);
    bool walking = AnySet(a, p.walk) || (p.speedWalks && a.GetFloat("speed") > 0.05f);
    t.move = (running || walking) && t.fly == 0.0f ? 1.0f : 0.0f;
    t.run = running ? 1.0f : 0.0f;
    // The dot product of two unit vectors is the cosine of the angle between them. Rounding can
    // push it just past 1, where acos gives NaN, hence the clamp. Without a root transform only
    // "horIdle" can start climbing.
    bool tilted = false;
    if (Transform* root = rig_.root.transform.get())
        tilted = glm::degrees(std::acos(std::clamp(glm::dot(root->up(), Vec3::up), -1.0f, 1.0f))) >
                 CLIMB_TILT_DEGREES;
    t.climb = (a.GetBool("horIdle") || tilted) && t.fly == 0.0f ? 1.0f : 0.0f;
    t.eat = a.GetBool("eat") ? 1.0f : 0.0f;
    t.drink = a.GetBool("drink") ? 1.0f : 0.0f;
    t.dig = a.GetBool("dig") ? 1.0f : 0.0f;
    t.sit = a.GetBool("sit") || a.GetBool("backSitting") ? 1.0f : 0.0f;
    return t;
}

void QuadrupedPose::Pose(Animator& a, float dt) {
    actions_.Tick(a, rig_.parameters.attacks, dt);
    Weights t = Targets(a);
    constexpr float RATE = 8.0f;
    w_.move = Approach(w_.move, t.move, 12.0f, dt);
    w_.run = Approach(w_.run, t.run, RATE, dt);
    w_.climb = Approach(w_.climb, t.climb, RATE, dt);
    w_.fly = Approach(w_.fly, t.fly, RATE, dt);
    w_.eat = Approach(w_.eat, t.eat, RATE, dt);
    w_.drink = Approach(w_.drink, t.drink, RATE, dt);
    w_.dig = Approach(w_.dig, t.dig, RATE, dt);
    w_.sit = Approach(w_.sit, t.sit, RATE, dt);

    const QuadrupedGait& g = rig_.gait;
    float speed = std::abs(a.GetFloat("speed"));
    // Standing still uses a neutral cadence of 1. Otherwise a speed of 0.1 counts as 0.4 and 3 as
    // 1.6, and the easing smooths jumps between them.
    cadence_ = Approach(cadence_, speed > 0.0f ? std::clamp(speed, 0.4f, 1.6f) : 1.0f, 4.0f, dt);
    // The phase runs even at rest, where a zero move weight hides it. Wrapping at 1 shows no step
    // because Compose multiplies the phase by whole turns only.
    phase_ = std::fmod(phase_ + dt * cadence_ * glm::mix(g.walkCadence, g.runCadence, w_.run), 1.0f);

    Apply(Compose(static_cast<float>(a.time())));
}

// Layers add to one another, so each state's terms must carry its weight to vanish when it is off.
// Distances are fractions of leg or body length, so figures of other sizes move in proportion. A
// negative body pitch lifts the front.
QuadrupedPose::Offsets QuadrupedPose::Compose(float t) const {
    const QuadrupedGait& g = rig_.gait;
    const float L = rig_.legLength, B = rig_.bodyLength;
    const size_t tails = rig_.tail.size();
    Offsets o;
    o.tail.assign(tails, Vector3(0.0f));
    // Takes back a fraction of the rest curl: with a curl of 50 degrees, 0.75 leaves 12.5.
    auto tailUncurl = [&](float amount) {
        for (size_t i = 0; i < tails; ++i)
            o.tail[i].x -= amount * rig_.tailCurl[i];
    };

    // Standing still: breathing, a look around, the tail swaying, an ear twitch now and then.
    float busy = std::max({w_.move, w_.fly, w_.eat, w_.drink, w_.dig, w_.climb});
    // Using the largest weight, not the sum, keeps idle between 0 and 1 while states overlap.
    // Sitting is left out, so a seated figure goes on looking around.
    float idle = 1.0f - busy;
    o.bodyPosition.y += 0.02f * L * std::sin(TAU * t / 2.2f);
    o.head += idle * Vector3(4.0f * std::sin(TAU * t / 3.1f), 20.0f * std::sin(TAU * t / 7.0f), 0.0f);
    // The 16th power flattens all but the top of the sine to almost nothing, leaving a short flick
    // every 3.7 seconds.
    o.ears.x -= 18.0f * std::pow(std::max(0.0f, std::sin(TAU * t / 3.7f)), 16.0f);
    for (size_t i = 0; i < tails; ++i)
        o.tail[i].y += g.tailSway * std::sin(TAU * (t * 0.45f) - 0.7f * i) * (1.0f - 0.6f * w_.fly);

    // Gait.
    float m = w_.move, r = w_.run;
    float stride = glm::mix(g.walkStride, g.runStride, r);
    for (size_t i = 0; i < 4; ++i) {
        float legPhase = TAU * (phase_ + glm::mix(WALK_PHASE[i], RUN_PHASE[i], r));
        o.legs[i].x += m * stride * std::sin(legPhase);
    }
    float stepWave = std::sin(TAU * phase_);
    // Walking bobs four times per cycle, the absolute value doubling the two waves; running gives
    // one hop per cycle and stays down for the other half.
    o.bodyPosition.y += m * L *
                        glm::mix(0.04f * std::abs(std::sin(TAU * 2.0f * phase_)),
                                 g.bounce * std::max(0.0f, std::sin(TAU * phase_ + 0.8f)), r);
    o.body.x += m * r * 9.0f * stepWave;
    o.head.x -= m * r * 6.0f * stepWave;
    o.ears.x -= m * r * 25.0f;
    for (size_t i = 0; i < tails; ++i)
        o.tail[i].x += m * r * 6.0f * std::sin(TAU * phase_ - 0.9f * i);

    // Climbing: legs spread to grip, the tail flat along the trunk, looking up it.
    float c = w_.climb;
    for (size_t i = 0; i < 4; ++i)
        o.legs[i] += c * Vector3(i < 2 ? -25.0f : -10.0f, 0.0f, Side(i) * 38.0f);
    o.bodyPosition.y -= c * 0.25f * L;
    o.head.x -= c * 15.0f;
    tailUncurl(0.75f * c);

    // Gliding: all four legs out to the sides, the membrane spread between them.
    float f = w_.fly;
    for (size_t i = 0; i < 4; ++i)
        o.legs[i] += f * Vector3(i < 2 ? -30.0f : 30.0f, 0.0f, Side(i) * 80.0f);
    o.body.z += f * 4.0f * std::sin(TAU * t / 1.6f);
    o.head.x -= f * 10.0f;
    tailUncurl(0.85f * f);
    o.wings = f;

    // Sitting up on the haunches (eating sits too), hind legs forward, front paws at the chest.
    float s = std::max(w_.sit, w_.eat);
    // Taking the larger of the two weights keeps them from stacking: with sitting and eating both
    // at 1 the body tilts 45 degrees, not 90.
    o.body.x -= s * 45.0f;
    o.bodyPosition.y -= s * 0.55f * L;
    for (size_t i = 0; i < 4; ++i)
        o.legs[i] += s * (i < 2 ? Vector3(40.0f, 0.0f, 0.0f) : Vector3(-45.0f, 0.0f, Side(i) * 12.0f));
    o.head.x += s * 30.0f;

    // Eating: paws up to the mouth, the head bent to them, chewing.
    float e = w_.eat;
    for (size_t i = 0; i < 2; ++i)
        o.legs[i] += e * Vector3(-85.0f, 0.0f, -Side(i) * 12.0f);
    o.head.x += e * (12.0f + 7.0f * std::sin(TAU * 5.0f * t));

    // Drinking: neck stretched down and forward, nose to the water, lapping.
    float d = w_.drink;
    o.body.x += d * 10.0f;
    o.bodyPosition.y -= d * 0.12f * L;
    o.headPosition += d * Vector3(0.0f, -0.45f * L, 0.12f * B);
    for (size_t i = 0; i < 2; ++i)
        o.legs[i] += d * Vector3(-22.0f, 0.0f, Side(i) * 20.0f);
    o.head.x += d * (50.0f + 6.0f * std::sin(TAU * 3.0f * t));

    // Digging: front paws scraping in turn, head down, hind legs braced.
    float k = w_.dig;
    o.body.x += k * 14.0f;
    for (size_t i = 0; i < 2; ++i)
        o.legs[i].x += k * (-45.0f + 40.0f * std::sin(TAU * 4.0f * t + (i == 0 ? 0.0f : TAU * 0.5f)));
    for (size_t i = 2; i < 4; ++i)
        o.legs[i].x += k * 12.0f;
    o.head.x += k * 28.0f;
    o.headPosition += k * Vector3(0.0f, -0.3f * L, 0.06f * B);
    for (size_t i = 0; i < tails; ++i)
        o.tail[i].y += k * 12.0f * std::sin(TAU * 2.0f * t - 0.5f * i);

    // Attack: a lunge with paws forward and a snapping bite.
    if (actions_.attackAge() >= 0.0f) {
        float u = actions_.attackAge() / ATTACK_SECONDS;
        // Half a sine wave: zero at both ends and full at mid-attack, so the lunge starts and ends
        // in the pose beneath it without a jump.
        float lunge = std::sin(glm::pi<float>() * u);
        o.bodyPosition.z += 0.35f * B * lunge;
        o.bodyPosition.y += 0.15f * L * lunge;
        o.body.x -= 10.0f * lunge;
        // The head tilts back until 45% of the way, then flips to a downward pitch in one frame,
        // about -22 to +28 degrees, which makes the bite snap.
        o.head.x += (u < 0.45f ? -22.0f : 28.0f) * lunge;
        for (size_t i = 0; i < 2; ++i)
            o.legs[i].x -= 60.0f * lunge;
        o.ears.x -= 30.0f * lunge;
        for (size_t i = 0; i < tails; ++i)
            o.tail[i].x += 10.0f * lunge;
    }

    // Hurt: a recoil and a shake.
    if (actions_.hurtAge() >= 0.0f) {
        float u = actions_.hurtAge() / HURT_SECONDS;
        float recoil = std::sin(glm::pi<float>() * u);
        o.bodyPosition.z -= 0.18f * B * recoil;
        o.body.x -= 12.0f * recoil;
        o.body.z += 9.0f * std::sin(TAU * 9.0f * actions_.hurtAge()) * (1.0f - u);
        o.head.x -= 28.0f * recoil;
        o.ears.x -= 45.0f * recoil;
    }

    // Dead: fallen on its side with the legs stiff and the tail limp.
    if (actions_.deathAge() >= 0.0f) {
        Offsets dead;
        dead.tail.assign(tails, Vector3(0.0f));
        // Lowers the body from leg length to half the torso's width: 0.14 and 0.1 give a drop of
        // 0.04.
        dead.bodyPosition.y = -(L - rig_.halfWidth);
        dead.body = {0.0f, 0.0f, 88.0f};
        dead.head = {10.0f, 0.0f, 0.0f};
        dead.ears = {-20.0f, 0.0f, 0.0f};
        for (size_t i = 0; i < 4; ++i)
            dead.legs[i] = {i < 2 ? -25.0f : 25.0f, 0.0f, 0.0f};
        for (size_t i = 0; i < tails; ++i)
            dead.tail[i].x = -rig_.tailCurl[i] - (i == 0 ? 10.0f : 0.0f);
        // Blending last lets death override the layers above: once the fall ends the weight stays
        // 1 and neither breathing nor gait shows through.
        o.Blend(dead, Smooth01(actions_.deathAge() / FALL_SECONDS));
    }
    return o;
}

void QuadrupedPose::Apply(const Offsets& o) const {
    rig_.body.Pose(o.bodyPosition, o.body);
    rig_.head.Pose(o.headPosition, o.head);
    rig_.ears[0].Pose(Vec3::zero, {o.ears.x, 0.0f, -o.ears.z});
    rig_.ears[1].Pose(Vec3::zero, {o.ears.x, 0.0f, o.ears.z});
    for (size_t i = 0; i < 4; ++i)
        rig_.legs[i].Pose(Vec3::zero, o.legs[i]);
    for (size_t i = 0; i < rig_.tail.size(); ++i)
        rig_.tail[i].Pose(Vec3::zero, o.tail[i]);
    // A scale of zero would collapse the normals: fold the membrane to a sliver instead.
    float open = std::max(o.wings, 0.02f);
    rig_.wings.Pose(Vec3::zero, Vec3::zero, {open, 1.0f, 0.3f + 0.7f * open});
}

}  // namespace ho
