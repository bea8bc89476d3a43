#pragma once
// The snake's pose: a chain of segments that slithers in a travelling wave. From the
// Animator it reads the animals' names: bools "move" (slithering) and "pursuit" (faster,
// wider), the float "speed" (cadence), the attack triggers (the front rears up and
// strikes), "TakeDamage" (a writhing jerk), "Die" (rolls belly up, straight, until the
// animator is enabled again or "Respawn").
#include <string>
#include <vector>

#include "content/figures/ActionClock.h"
#include "content/figures/FigureJoint.h"
#include "engine/render/Animator.h"

namespace ho {

// The chain runs from the body's middle both ways: `front` toward the head (each segment
// reaching along +Z from its pivot), `back` toward the tail tip (along -Z).
struct SnakeRig {
    FigureJoint body;                // the middle segment, child of the root
    std::vector<FigureJoint> front;  // neck segments, the first a child of the body
    FigureJoint head;                // child of the last front segment
    std::vector<FigureJoint> back;   // tail segments, the first a child of the body
    float radius = 0.05f;            // of the thickest segment
    float length = 1.5f;             // nose to tail tip
    std::vector<std::string> attacks{"Attack"};
};

class SnakePose final : public AnimatorPose {
public:
    explicit SnakePose(SnakeRig rig);
    const SnakeRig& rig() const { return rig_; }

    void Pose(Animator& animator, float deltaTime) override;
    void Reset() override;

private:
    SnakeRig rig_;
    float move_ = 0.0f, run_ = 0.0f;
    float phase_ = 0.0f;
    ActionClock actions_;
};

}  // namespace ho
