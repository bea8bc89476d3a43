/*
 * Simulates particles on the CPU and keeps the living ones in one vector that the renderer reads.
 * Play starts a cycle with its burst; Simulate then turns elapsed time into new particles through
 * Emit, moves and fades the living and removes the expired. Stopping or finishing a cycle ends
 * just the emission, so the particles already born still need Simulate to age them. The random
 * draws share one generator state, so the order of the calls to Random01 decides the result for a
 * given seed.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderList.h"

namespace ho {

ParticleSystemDefinition ParticleSystemDefinition::Snowfall(Vector3 area) {
    ParticleSystemDefinition d;
    d.emissionRate = 40.0f;
    // Room to spare: 40 flakes a second living 6 s make about 240, and even at the longest varied
    // life of 8.4 s about 336.
    d.maxParticles = 400;
    d.startLifetime = 6.0f;
    d.startSpeed = 0.0f;
    d.startSize = 0.08f;
    d.variation = 0.4f;
    d.gravity = {0.0f, -0.9f, 0.0f};
    d.drag = 0.8f;  // settles at about 1.1 m/s, a flake's pace
    d.sway = 0.35f;
    d.shape = ParticleShape::BOX;
    d.shapeSize = area;
    d.direction = {0.0f, -1.0f, 0.0f};
    return d;
}

ParticleSystemDefinition ParticleSystemDefinition::Sparkles(Color color) {
    ParticleSystemDefinition d;
    d.duration = 1.0f;
    d.loop = false;
    d.playOnAwake = false;
    // With no steady rate the whole effect is the burst that Play emits; duration just decides how
    // long isPlaying stays true.
    d.emissionRate = 0.0f;
    d.burstCount = 30;
    d.startLifetime = 0.9f;
    d.startSpeed = 2.5f;
    d.startSize = 0.07f;
    d.endSizeFactor = 0.3f;
    d.variation = 0.5f;
    d.startColor = color;
    d.gravity = {0.0f, -3.0f, 0.0f};
    d.shapeSize = Vector3(0.2f);
    return d;
}

ParticleSystemDefinition ParticleSystemDefinition::Puff(Color color) {
    ParticleSystemDefinition d;
    d.duration = 0.6f;
    d.loop = false;
    d.playOnAwake = false;
    d.emissionRate = 0.0f;
    d.burstCount = 12;
    d.startLifetime = 0.8f;
    d.startSpeed = 0.8f;
    d.startSize = 0.35f;
    d.endSizeFactor = 2.2f;
    d.startColor = color;
    d.drag = 2.0f;
    d.shapeSize = Vector3(0.25f);
    return d;
}

ParticleSystem::ParticleSystem() { RenderList<ParticleSystem>::Add(this); }
ParticleSystem::~ParticleSystem() { RenderList<ParticleSystem>::Remove(this); }

void ParticleSystem::Reflect(Reflector& r) {
    r.Property<bool>("isPlaying", [this] { return isPlaying(); });
    r.Property<int>("particleCount", [this] { return static_cast<int>(particleCount()); });
    r.Field("emissionRate", definition.emissionRate);
    r.Field("loop", definition.loop);
    r.Method("Play", this, &ParticleSystem::Play);
    r.Method("Clear", this, &ParticleSystem::Clear);
}

// A Play or Stop before Start wins over playOnAwake, so an early Stop is not undone here.
void ParticleSystem::Start() {
    if (definition.playOnAwake && !toldWhatToDo_) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// Does not restart a running cycle and leaves older particles alive. The burst is emitted at once,
// before any time is simulated.
void ParticleSystem::Play() {
    toldWhatToDo_ = true;
    if (playing_) return;
    // The generator would stay at zero for ever, so zero can mark it as unseeded. Setting the
    // lowest bit makes the product of two odd numbers odd, hence not zero, even for seed 0.
    if (rng_ == 0) rng_ = 0x9E3779B97F4A7C15ull * (definition.seed | 1u);
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(definition.burstCount);
}

void ParticleSystem::Stop(bool clear) {
    toldWhatToDo_ = true;
    playing_ = false;
    if (clear) particles_.clear();
}

float ParticleSystem::Random01() {
    if (rng_ == 0) rng_ = 0x9E3779B97F4A7C15ull * (definition.seed | 1u);
    // xorshift64*: cheap, and good enough for where a flake starts.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The shift leaves the top 24 bits, which a float holds exactly, so the result runs from 0 up
    // to but not including 1.
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

// Scales by a random factor around 1: a value of 6 with variation 0.4 lands between 3.6 and 8.4.
float ParticleSystem::Vary(float value) { return value * (1.0f + definition.variation * (Random01() * 2.0f - 1.0f)); }

void ParticleSystem::Emit(int count) {
    const ParticleSystemDefinition& d = definition;
    // Cut down to the room left under maxParticles; when there is none, the count is zero or
    // negative and the loop does not run.
    count = std::min(count, std::max(d.maxParticles, 0) - static_cast<int>(particles_.size()));
    const Transform& t = transform();
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vector3 local, dir;
        if (d.shape == ParticleShape::BOX) {
            local = (Vector3(Random01(), Random01(), Random01()) - 0.5f) * d.shapeSize;
            float len = glm::length(d.direction);
            dir = len > 1e-6f ? d.direction / len : Vec3::up;
        } else {
            // A uniform direction, then a radius that fills the ball evenly.
            float z = Random01() * 2.0f - 1.0f, a = Random01() * TAU, s = std::sqrt(1.0f - z * z);
            dir = {s * std::cos(a), z, s * std::sin(a)};
            // Volume grows with the cube of the radius, so the cube root keeps the centre from
            // crowding: a draw of 0.125 lands at half the radius.
            local = dir * d.shapeSize.x * std::cbrt(Random01());
        }
        p.position = d.worldSpace ? t.TransformPoint(local) : local;
        Vector3 velocity = dir * Vary(d.startSpeed);
        p.velocity = d.worldSpace ? t.TransformDirection(velocity) : velocity;
        // Kept above zero because the age is divided by it.
        p.lifetime = std::max(Vary(d.startLifetime), 1e-3f);
        p.size = Vary(d.startSize);
        p.phase = Random01() * TAU;
        p.color = d.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const ParticleSystemDefinition& d = definition;
    if (playing_) {
        cycleTime_ += dt;
        float emitTime = dt;
        // A looping cycle carries its overshoot on: with a duration of 5, a time of 5.2 becomes
        // 0.2 and a new burst starts. A single cycle emits just for the part before its end: with
        // a duration of 1, stepping 0.3 from 0.9 leaves 0.1 s.
        if (cycleTime_ >= d.duration) {
            if (d.loop && d.duration > 0.0f) {
                cycleTime_ = std::fmod(cycleTime_, d.duration);
                Emit(d.burstCount);
            } else {
                emitTime -= cycleTime_ - d.duration;
                playing_ = false;
            }
        }
        // Fractions of a particle wait for later steps: at 40 a second and 0.016 s, the debt goes
        // 0.64, then 1.28, which emits one and keeps 0.28.
        emitDebt_ += std::max(emitTime, 0.0f) * std::max(d.emissionRate, 0.0f);
        int whole = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(whole);
        Emit(whole);
    }
    // Exponential decay, so the drag over a second does not depend on how many steps it is cut
    // into.
    float keep = std::exp(-std::max(d.drag, 0.0f) * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + d.gravity * dt) * keep;
        Vector3 swayVelocity{0.0f};
        if (d.sway > 0.0f) {
            float a = p.phase + p.age * 1.7f;
            swayVelocity = Vector3(std::cos(a), 0.0f, std::sin(a * 0.8f)) * d.sway;
        }
        // The sway shifts the position without entering the stored velocity, so it neither builds
        // up nor is damped by drag.
        p.position += (p.velocity + swayVelocity) * dt;
        float life = p.age / p.lifetime;
        p.color = d.startColor;
        // At life 0.8 the alpha is multiplied by 0.6. It starts from startColor again at each
        // step, so the fade does not compound.
        if (d.fadeOut && life > 2.0f / 3.0f) p.color.a *= std::clamp((1.0f - life) * 3.0f, 0.0f, 1.0f);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// Linear from birth to death: size 0.35 with an end factor of 2.2 is 0.56 halfway through life.
float ParticleSystem::currentSize(const Particle& p) const {
    float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (1.0f + (definition.endSizeFactor - 1.0f) * life);
}

}  // namespace ho
