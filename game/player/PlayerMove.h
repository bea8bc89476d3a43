#pragma once
// The squirrel's locomotion. Every physics step turns the on-screen joystick, the input
// axes "Horizontal" / "Vertical" and the jump into turning, running, climbing trunks,
// falling and gliding, through the body's character controller, and writes the
// animator's pose parameters ("idle", "horIdle", "move", "horMove", "fly", "speed").
// The achievement rules hear of each glide's start and end with the squirrel's position.
//
// Units to watch: the forward speeds are per second, but `_vertSpeed`, `jumpSpeed`,
// `gravity` (its change per second) and `terminalVelocity` are displacements per physics
// step, so their scene values depend on the step length (content/tuning/forest.json).
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace ho {

class Animator;
class CharacterController;
class RotationCorrector;

class PlayerMove final : public Component {
    HO_COMPONENT(PlayerMove)
public:
    Handle<CharacterController> _charController;   // own component, taken at Start
    Handle<Animator> _animator;                    // own component, taken at Start
    Handle<GameObject> wingsObj;                   // active while gliding; unset: the body's "wings"
    Handle<RotationCorrector> _rotationCorrector;  // own component, taken at Start
    Handle<Transform> center;                      // probe origin; unset: the body's child "center"

    float moveSpeed = 10.0f;              // full running speed, units per second
    float rotSpeed = 300.0f;              // degrees per second at full deflection
    float treeClimbSpeed = 5.0f;          // speed limit on a trunk, units per second
    float treeClimpRotMultiplier = 0.7f;  // turning is scaled by this on a trunk
    float jumpSpeed = 15.0f;              // vertical speed of a jump (per step); its upper limit
    float gravity = -0.9f;                // change of the vertical speed per second in the air
    float terminalVelocity = -2.7f;       // lower limit of the vertical speed (per step)
    float jumpInterval = 0.2f;            // seconds after a jump in which the ground does not end the rise
    float jumpCooldown = 0.0f;            // seconds since the last jump (counts while jumping)
    bool jumping = false;
    float _vertSpeed = 0.0f;  // world units per physics step, along the body's up
    float _rotY = 0.0f;       // degrees turned in the last step
    Vector3 movement{0.0f};   // the last step's motion in the body's frame (forward per second)
    bool isMoved = false;     // the last step had a forward speed
    float saveDelta = 0.0f;   // forward speed of the last step: the glide's start speed
    float maxFlySpeed = 20.0f;
    float minFlySpeed = 3.0f;
    float flySpeedInc = 0.3f;  // glide speed change per physics step
    float curFlySpeed = 0.0f;
    float maxFlyRot = 20.0f;  // degrees of nose-down pitch at full glide speed
    float curFlyRot = 0.0f;
    float wingsOnInterval = 0.25f;  // seconds the airborne timer runs before it needs open wings
    float wingsOnCooldown = 0.0f;   // airborne timer, seconds
    float changeRunValue = 0.9f;    // forward input above which the run pose is used
    float changeIdleValue = 30.0f;  // body tilt (degrees) above which the tilted idle pose is used
    bool needCorrection = true;     // surface alignment on (off inside a hollow)
    Vector2 joystickDir{0.0f};      // on-screen joystick: x turns, y runs, each -1..1
    bool hitGround = false;         // ground within 0.1 beyond the controller's radius
    bool grounded = true;           // ground within 0.4 beyond the controller's radius
    bool treeClimbEnabled = false;  // the long probe's first surface is a trunk
    // In water the squirrel swims at the surface, held up by the water's floor under it:
    // slower, level, and with nothing to jump off from. Ashore it walks out again.
    float swimSpeed = 4.0f;  // speed limit afloat, units per second
    bool swimming = false;   // the long probe met the water's floor before any ground

    void Reflect(Reflector& r) override;
    void Start() override;
    void FixedUpdate() override;
    // Keyboard and gamepad: "Jump" jumps from the ground and opens the wings in the air;
    // "Wings" opens them too. Only while the HUD takes keys.
    void Update() override;

    // The HUD's jump button: jumps when either probe found ground and no action runs.
    void JumpButton();
    // Opens the wings while airborne (the "fly" pose is on); may be called repeatedly.
    void OpenWings();
    // Folds open wings (a glide ends; the squirrel dies).
    void CloseWings();
    bool wingsOpen() const;

private:
    void Turn(float degrees);
    // Eases the heading toward facing a trunk ahead, or toward straight up the one under the
    // squirrel when it is already close to that. Returns the normal of the bark ahead when
    // the squirrel is running into it.
    std::optional<Vector3> FaceUpTheTrunk();
    // The first ground or trunk along the body's down within `reach` beyond the
    // controller's radius.
    std::optional<RaycastHit> Probe(float reach) const;
    // Whether a water's floor lies along the body's down within `reach` beyond the radius,
    // no farther than `ground` (what Probe found).
    bool Afloat(float reach, const std::optional<RaycastHit>& ground) const;
    // `motion` without its part along the bark of normal `barkNormal` (round the trunk).
    static Vector3 IntoTheBark(Vector3 motion, Vector3 barkNormal);
    // Upright, keeping the heading.
    void Level();
    // Moving round a trunk the bark's normal turns from `before` to `after`: the body turns
    // with it, keeping its heading on the bark and its belly to it. Jumps larger than a
    // curve gives in one step (a stave's edge) are left to the corrector.
    void TurnWithTheBark(Vector3 before, Vector3 after);
    // Step 6's three cases; returns the forward speed after them.
    float AirOrGround(float v, float limit, float tilt, float dt, bool paused);
    float Glide(float forwardInput);
    void Land(float v, float limit, float tilt, float forwardInput);
    void SetPose(bool idle, bool horIdle, bool move, bool horMove);
    Vector3 ProbeOrigin() const;
    bool actionPause() const;
    bool sleeping() const;
};

}  // namespace ho
