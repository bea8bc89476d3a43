#pragma once
// Tilts the squirrel so that its up direction follows the surface under it: probes from
// `center` toward the step objects around the body sum the normals of the ground and
// trunks they reach, and each Correction turns the body a little toward that sum, first
// about its own x axis (pitch), then about its z axis (roll). That is what lets the
// squirrel run up a trunk. On level ground it pauses, so an idle squirrel stays still.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ho {

class RotationCorrector final : public Component {
    HO_COMPONENT(RotationCorrector)
public:
    // Objects placed around the body; each gives one probe direction from `center`.
    // Unset, they are the children of the body's "Steps" object.
    std::vector<Handle<Transform>> steps;
    std::vector<float> magnitudes;  // distance from `center` to each step, measured at Start
    Vector3 calcNormal{0.0f};       // summed surface normal of the last correction
    float rotateLimit = 360.0f;     // degrees: the most the body may tilt from upright
    Handle<Transform> center;       // probe origin; unset, the body's child "center"
    bool correctionPause = false;   // upright on level ground: nothing to correct

    void Reflect(Reflector& r) override;
    void Start() override;

    // One alignment step (the movement calls it once per physics step while the squirrel
    // has input or is airborne).
    void Correction();

private:
    // Turns by `degrees` about the body's own `axis`, first one way then the other, and
    // keeps the first turn that brings the body's up closer to `calcNormal` than `angle`
    // without tilting past `rotateLimit`; `angle` becomes the new error.
    void TryTurn(Vector3 axis, float degrees, float& angle);
    Vector3 ProbeOrigin() const;
};

}  // namespace ho
