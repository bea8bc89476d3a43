#pragma once
// Small camera-facing quads born at an emitter, moved by their speed and gravity, and
// faded out at the end of their life: snowfall, sparkles, puffs. The simulation runs in
// Update on the game clock (headless too, so `isPlaying` means the same everywhere);
// only drawing needs a renderer. Random numbers come from the system's own generator,
// so effects never disturb the game's seeded sequence.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace ho {

enum class ParticleShape {
    SPHERE,  // inside a ball of radius shapeSize.x, flying outwards
    BOX,     // inside a box of shapeSize, flying along `direction`
};

struct ParticleSystemDefinition {
    float duration = 5.0f;        // seconds of one emission cycle
    bool loop = true;             // start a new cycle when one ends
    bool playOnAwake = true;      // plays from the first frame without a call to Play
    float emissionRate = 10.0f;   // particles per second while emitting
    int burstCount = 0;           // particles emitted at once when a cycle starts
    int maxParticles = 1000;      // emission pauses while this many are alive
    float startLifetime = 2.0f;   // seconds
    float startSpeed = 1.0f;      // metres per second
    float startSize = 0.2f;       // metres
    float endSizeFactor = 1.0f;   // size at the end of life, as a factor of the start size
    // Random spread of lifetime, speed and size, as a fraction of each (0 = none).
    float variation = 0.2f;
    Color startColor{1.0f};
    bool fadeOut = true;          // alpha falls to 0 over the last third of life
    Vector3 gravity{0.0f};        // metres per second squared
    float drag = 0.0f;            // per second: speed lost in proportion to speed
    float sway = 0.0f;            // metres per second of sideways wobble (falling snow)
    ParticleShape shape = ParticleShape::SPHERE;
    Vector3 shapeSize{0.1f};      // sphere radius in x, or the box's size (metres)
    Vector3 direction{0.0f, 1.0f, 0.0f};  // for BOX, in the emitter's space
    bool worldSpace = true;       // particles stay put when the emitter moves
    TextureRef texture;           // null: a soft round dot
    uint32_t seed = 1;

    // A wide box of slowly falling, swaying flakes above the emitter.
    static ParticleSystemDefinition Snowfall(Vector3 area = {30.0f, 1.0f, 30.0f});
    // A short burst of bright points flying out and falling.
    static ParticleSystemDefinition Sparkles(Color color = {1.0f, 0.9f, 0.4f, 1.0f});
    // A soft cloud that swells and fades.
    static ParticleSystemDefinition Puff(Color color = {0.9f, 0.9f, 0.88f, 0.8f});
};

struct Particle {
    Vector3 position{0.0f};  // world space, or the emitter's when not worldSpace
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.2f;       // metres at birth
    float phase = 0.0f;      // for the sway
    Color color{1.0f};       // as drawn now (fade applied)
};

class ParticleSystem final : public Component {
    HO_COMPONENT(ParticleSystem)
public:
    ParticleSystemDefinition definition;

    ParticleSystem();
    ~ParticleSystem() override;
    void Reflect(Reflector& r) override;
    // Playing on its own waits for Start, so a definition set right after AddComponent
    // is the one that plays.
    void Start() override;
    void Update() override;

    // Starts emitting (a new cycle) unless already playing.
    void Play();
    // Stops emitting; living particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the simulation; Update calls it with the frame's time.
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    // Whether anything is alive or still to come.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    float currentSize(const Particle& p) const;

private:
    float Random01();
    float Vary(float value);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool toldWhatToDo_ = false;  // Play or Stop came before Start: no automatic start
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    uint64_t rng_ = 0;
};

}  // namespace ho
