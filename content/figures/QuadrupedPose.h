#pragma once
// The pose of the four-legged figures (squirrels, mouse, badger, wolf), computed each
// frame from the Animator's parameters. States blend smoothly into one another.
//
// Parameters read (names as the game code sets them):
//   walking and running: the bools listed in QuadrupedParameters (they differ between the
//     player and the animals), or the float "speed" alone for the family figures (spouse
//     and child); "speed" also sets the cadence;
//   climbing: the bool "horIdle", or the figure's own up tilted more than 30 degrees from
//     the world's up (on a trunk);
//   bools "fly" (legs spread, the membrane unfolds), "eat" (sits up, paws to the mouth,
//     chewing), "drink" (head down, lapping), "dig" (front paws scraping), "sit" and
//     "backSitting" (sitting up), "dead" (lies on its side);
//   triggers: the attack names (a lunge and bite), "TakeDamage" (a flinch), "Die" (falls
//     and stays down until "Respawn" or until the animator is enabled again).
#include <array>
#include <string>
#include <vector>

#include "content/figures/ActionClock.h"
#include "content/figures/FigureJoint.h"
#include "engine/render/Animator.h"

namespace ho {

// Which animator names move the figure: game code differs between the player and the animals.
struct QuadrupedParameters {
    std::vector<std::string> walk;               // any of these bools set: walking
    std::vector<std::string> run;                // any of these set: running (wins over walking)
    bool speedWalks = false;                     // no bools: "speed" above 0.05 walks
    std::vector<std::string> attacks{"Attack"};  // triggers that start the attack lunge

    // The player's movement: "horMove" is the slow gait, "move" the fast one.
    static QuadrupedParameters Player() { return {{"horMove"}, {"move"}, false, {"Attack"}}; }
    // The animals' behaviour: "move" while walking way points, "pursuit" while chasing.
    static QuadrupedParameters Animal() { return {{"move"}, {"pursuit"}, false, {"Attack"}}; }
    // Family figures, whose walking shows only through "speed".
    static QuadrupedParameters Family() { return {{}, {}, true, {"Attack"}}; }
};

// How a kind moves; angles in degrees, cadence in leg cycles per second.
struct QuadrupedGait {
    float walkStride = 28.0f;  // leg swing either side of rest
    float runStride = 48.0f;
    float walkCadence = 2.2f;
    float runCadence = 3.6f;
    float bounce = 0.12f;  // body lift while running, as a fraction of the leg length
    float tailSway = 10.0f;
};

// The parts the pose moves. Legs hang from their pivots along -Y; tail segments point
// back along -Z, each a child of the one before, curled up by `tailCurl` at rest.
struct QuadrupedRig {
    FigureJoint root;                 // the figure's root (read only: its tilt tells climbing)
    FigureJoint body;                 // pivot at the hind hips, so sitting up turns about them
    FigureJoint head;                 // pivot at the neck
    std::array<FigureJoint, 2> ears;  // left, right
    std::array<FigureJoint, 4> legs;  // front left, front right, hind left, hind right
    std::vector<FigureJoint> tail;
    std::vector<float> tailCurl;  // rest pitch of each tail segment
    FigureJoint wings;            // optional: the gliding membrane, unfolded along X
    float legLength = 0.1f;       // hip pivot to the ground
    float bodyLength = 0.3f;      // hind hips to shoulders
    float halfWidth = 0.1f;       // of the torso, for lying on its side
    QuadrupedGait gait;
    QuadrupedParameters parameters;
};

class QuadrupedPose final : public AnimatorPose {
public:
    explicit QuadrupedPose(QuadrupedRig rig);
    const QuadrupedRig& rig() const { return rig_; }

    void Pose(Animator& animator, float deltaTime) override;
    void Reset() override;

private:
    struct Weights {
        float move = 0, run = 0, climb = 0, fly = 0, eat = 0, drink = 0, dig = 0, sit = 0;
    };
    // Offsets from the rest pose that the states add up.
    struct Offsets {
        Vector3 bodyPosition{0.0f}, body{0.0f}, headPosition{0.0f}, head{0.0f}, ears{0.0f};
        std::array<Vector3, 4> legs{};
        std::vector<Vector3> tail;
        float wings = 0.0f;
        void Blend(const Offsets& other, float t);
    };

    Weights Targets(const Animator& animator) const;
    Offsets Compose(float t) const;
    void Apply(const Offsets& o) const;

    QuadrupedRig rig_;
    Weights w_;
    float phase_ = 0.0f;  // gait cycle
    float cadence_ = 1.0f;
    ActionClock actions_;
};

}  // namespace ho
