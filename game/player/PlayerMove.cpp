#include "game/player/PlayerMove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Animator.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/RotationCorrector.h"
#include "game/player/SurfaceProbe.h"
#include "game/services/Achievements.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"

namespace ho {
namespace {

constexpr float LONG_PROBE = 0.4f;
constexpr float SHORT_PROBE = 0.1f;
// Airborne only while the body is nearly level: tilted further it is on a trunk.
constexpr float FLY_TILT_MARGIN = 2.0f;
constexpr float PITCH_EASING = 0.01f;
constexpr float FACE_EASING = 0.25f;
constexpr float MAX_BARK_TURN = 20.0f;
constexpr float STRAIGHTEN_DEGREES = 30.0f;
// A trunk hit whose normal is this far from the body's up faces along the climb: the
// trunk's end, not the bark under the belly.
constexpr float END_FACE_DEGREES = 60.0f;

// Returns null when no descendant has the name; the root itself does not count, even if it is
// called the same.
GameObject* FindInSubtree(const GameObject& root, std::string_view name) {
    GameObject* found = nullptr;
    root.VisitSubtree(true, [&](const GameObject& o) {
        if (&o != &root && o.name == name)
            found = const_cast<GameObject*>(&o);
        return found == nullptr;
    });
    return found;
}

// Moves `value` by `step` toward `target` without passing it.
float MoveToward(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

void PlayerMove::Reflect(Reflector& r) {
    r.Field("_charController", _charController);
    r.Field("_animator", _animator);
    r.Field("wingsObj", wingsObj);
    r.Field("_rotationCorrector", _rotationCorrector);
    r.Field("center", center);
    r.Field("moveSpeed", moveSpeed);
    r.Field("rotSpeed", rotSpeed);
    r.Field("treeClimbSpeed", treeClimbSpeed);
    r.Field("treeClimpRotMultiplier", treeClimpRotMultiplier);
    r.Field("jumpSpeed", jumpSpeed);
    r.Field("gravity", gravity);
    r.Field("terminalVelocity", terminalVelocity);
    r.Field("jumpInterval", jumpInterval);
    r.Field("jumpCooldown", jumpCooldown);
    r.Field("jumping", jumping);
    r.Field("_vertSpeed", _vertSpeed);
    r.Field("_rotY", _rotY);
    r.Field("movement", movement);
    r.Field("isMoved", isMoved);
    r.Field("saveDelta", saveDelta);
    r.Field("maxFlySpeed", maxFlySpeed);
    r.Field("minFlySpeed", minFlySpeed);
    r.Field("flySpeedInc", flySpeedInc);
    r.Field("curFlySpeed", curFlySpeed);
    r.Field("maxFlyRot", maxFlyRot);
    r.Field("curFlyRot", curFlyRot);
    r.Field("wingsOnInterval", wingsOnInterval);
    r.Field("wingsOnCooldown", wingsOnCooldown);
    r.Field("changeRunValue", changeRunValue);
    r.Field("changeIdleValue", changeIdleValue);
    r.Field("needCorrection", needCorrection);
    r.Field("joystickDir", joystickDir);
    r.Field("hitGround", hitGround);
    r.Field("grounded", grounded);
    r.Field("treeClimbEnabled", treeClimbEnabled);
    r.Field("swimSpeed", swimSpeed);
    r.Field("swimming", swimming);
    r.Property<bool>("wingsOpen", [this] { return wingsOpen(); });
    r.Method("JumpButton", this, &PlayerMove::JumpButton);
    r.Method("OpenWings", this, &PlayerMove::OpenWings);
}

void PlayerMove::Start() {
    _charController = GetComponent<CharacterController>();
    _animator = GetComponentInChildren<Animator>(true);
    _rotationCorrector = GetComponent<RotationCorrector>();
    if (!wingsObj)
        wingsObj = FindInSubtree(gameObject(), "wings");
    if (!center)
        if (GameObject* c = FindInSubtree(gameObject(), "center"))
            center = &c->transform();
    if (_animator)
        _animator->SetBool("idle", true);
    // Its key may already be the player's choice (the key bindings); pad X is always its own.
    if (InputSystem* input = Input::system()) {
        if (!input->HasButton("Wings"))
            input->BindKey("Wings", Key::LEFT_SHIFT);
        input->BindGamepadButton("Wings", GamepadButton::X);
    }
}

bool PlayerMove::actionPause() const {
    return Managers::playerManager && Managers::playerManager->actionPause;
}

bool PlayerMove::sleeping() const {
    return Managers::playerManager && Managers::playerManager->sleeping;
}

bool PlayerMove::wingsOpen() const {
    return wingsObj && wingsObj->activeSelf();
}

Vector3 PlayerMove::ProbeOrigin() const {
    return center ? center->position() : transform().position();
}

std::optional<RaycastHit> PlayerMove::Probe(float reach) const {
    return SurfaceProbe::FirstHit(ProbeOrigin(), -transform().up(), _charController->radius + reach);
}

bool PlayerMove::Afloat(float reach, const std::optional<RaycastHit>& ground) const {
    std::optional<RaycastHit> floor =
        SurfaceProbe::SwimFloor(ProbeOrigin(), -transform().up(), _charController->radius + reach);
    return floor && (!ground || floor->distance <= ground->distance);
}

void PlayerMove::Level() {
    Transform& body = transform();
    if (SurfaceProbe::Angle(body.up(), Vec3::up) < 0.5f)
        return;
    Vector3 heading = body.forward();
    heading.y = 0.0f;
    if (glm::length(heading) < 1e-4f)
        heading = -body.up();  // nose up or down: the belly's side is as good a heading
    heading.y = 0.0f;
    if (glm::length(heading) > 1e-4f)
        body.SetRotation(Quat::LookRotation(glm::normalize(heading), Vec3::up));
}

void PlayerMove::Turn(float degrees) {
    // With the corrector working, the turn goes round the body's own up, which on a trunk keeps
    // the belly to the bark. While it is paused or absent, the turn goes round the world's up, so
    // the body keeps its tilt as it turns.
    bool level = !_rotationCorrector || _rotationCorrector->correctionPause;
    Transform& body = transform();
    body.RotateAround(body.position(), level ? Vec3::up : body.up(), degrees);
}

void PlayerMove::TurnWithTheBark(Vector3 before, Vector3 after) {
    float degrees = SurfaceProbe::Angle(before, after);
    Vector3 axis = glm::cross(before, after);
    if (degrees > MAX_BARK_TURN || glm::length(axis) < 1e-6f)
        return;
    Transform& body = transform();
    body.SetRotation(Quat::AngleAxis(degrees, glm::normalize(axis)) * body.rotation());
}

// Running into a trunk, the squirrel turns to face it, so the controller pushes it into the
// bark instead of sliding it round; on the bark a heading close to straight up straightens,
// while one steered further round is kept (the squirrel circles the trunk).
std::optional<Vector3> PlayerMove::FaceUpTheTrunk() {
    Transform& body = transform();
    Vector3 up = body.up(), forward = body.forward();
    float reach = _charController->radius + LONG_PROBE;
    auto ahead = SurfaceProbe::FirstHit(ProbeOrigin(), forward, reach);
    bool facing = ahead && SurfaceProbe::IsTrunk(*ahead);
    auto trunk = facing ? ahead : Probe(LONG_PROBE);
    if (!trunk || !SurfaceProbe::IsTrunk(*trunk))
        return std::nullopt;
    // Into the bark while upright, straight up it once along it.
    Vector3 climb = Vec3::up - trunk->normal;
    climb -= glm::dot(climb, up) * up;
    if (glm::length(climb) < 0.3f)
        return std::nullopt;
    climb = glm::normalize(climb);
    float error =
        glm::degrees(std::atan2(glm::dot(glm::cross(forward, climb), up), glm::dot(forward, climb)));
    if (facing || std::abs(error) <= STRAIGHTEN_DEGREES)
        body.RotateAround(body.position(), up, error * FACE_EASING);
    return facing ? std::optional(trunk->normal) : std::nullopt;
}

// Pushed along a heading that misses the trunk's axis, the capsule slides round the bark,
// and the slide turns the axis further from the heading; round a thin trunk it outruns the
// turn toward the bark, and the squirrel spirals round the foot of the trunk instead of
// climbing it. Dropping the part of the run along the bark keeps the squirrel where it met
// the trunk while it turns up it.
Vector3 PlayerMove::IntoTheBark(Vector3 motion, Vector3 barkNormal) {
    Vector3 along = glm::cross(Vec3::up, barkNormal);
    if (glm::length(along) < 1e-4f)
        return motion;
    along = glm::normalize(along);
    return motion - glm::dot(motion, along) * along;
}

void PlayerMove::FixedUpdate() {
    if (!_charController)
        return;
    const float dt = Time::deltaTime();
    const bool paused = actionPause();
    const bool asleep = sleeping();
    const float horizontal = Input::GetAxis("Horizontal");
    const float vertical = Input::GetAxis("Vertical");
    Transform& body = transform();

    // Turning and surface alignment happen only while something moves the squirrel.
    float k = treeClimbEnabled ? treeClimpRotMultiplier : 1.0f;
    _rotY = 0.0f;
    std::optional<Vector3> barkAhead;
    if (horizontal != 0.0f || vertical != 0.0f || joystickDir != Vector2(0.0f) || !hitGround) {
        if (!paused && !asleep) {
            float byAxis = k * horizontal * rotSpeed * dt;
            // The joystick turns with the square of its deflection: fine aim near the middle.
            float byStick = k * (joystickDir.x * std::abs(joystickDir.x)) * rotSpeed * dt;
            Turn(byAxis);
            Turn(byStick);
            _rotY = byAxis + byStick;
            // Only where the body can tilt onto a trunk: inside a hollow it slides along the walls.
            bool steered = horizontal != 0.0f || joystickDir.x != 0.0f;
            if (!steered && needCorrection && _rotationCorrector && !swimming)
                barkAhead = FaceUpTheTrunk();
        }
        // Afloat the body lies level, whatever the bed below it does.
        if (needCorrection && _rotationCorrector && !swimming)
            _rotationCorrector->Correction();
    }

    std::optional<RaycastHit> surface = Probe(LONG_PROBE);
    swimming = Afloat(LONG_PROBE, surface);
    grounded = surface.has_value() || swimming;
    treeClimbEnabled = !swimming && surface && SurfaceProbe::IsTrunk(*surface);
    if (swimming)
        Level();
    float tilt = SurfaceProbe::Angle(body.up(), Vec3::up);

    float limit = swimming ? swimSpeed : treeClimbEnabled ? treeClimbSpeed : moveSpeed;
    float v = 0.0f;
    if (!wingsOpen() && !asleep)
        v = std::clamp(vertical * moveSpeed + moveSpeed * joystickDir.y, -0.5f * limit, limit);
    v = AirOrGround(v, limit, tilt, dt, paused);

    movement = Vector3(0.0f, 0.0f, v);
    if (!asleep) {
        Vector3 before = body.position();
        Vector3 motion = body.TransformDirection(movement * dt);
        _charController->Move(barkAhead ? IntoTheBark(motion, *barkAhead) : motion);
        // A climb ends at the top of the trunk: running on would carry the squirrel off
        // its end into the air, so it holds on at the top instead. Right at the top the
        // probe can graze the trunk's end face, which is no bark to hold on to either.
        bool climbing = treeClimbEnabled && tilt > maxFlyRot + FLY_TILT_MARGIN;
        if (climbing) {
            std::optional<RaycastHit> bark = Probe(LONG_PROBE);
            bool trunk = bark && SurfaceProbe::IsTrunk(*bark);
            bool trunkEnd = trunk && SurfaceProbe::Angle(bark->normal, body.up()) > END_FACE_DEGREES;
            if ((!bark || trunkEnd) && v > 0.0f)
                body.SetPosition(before);
            else if (trunk && !trunkEnd)
                TurnWithTheBark(surface->normal, bark->normal);
        }
    }

    std::optional<RaycastHit> underfoot = Probe(SHORT_PROBE);
    hitGround = underfoot.has_value() || Afloat(SHORT_PROBE, underfoot);
    // On a trunk the feet on the ground and the body pressed against the bark count as
    // standing where the short probe reaches neither. Backed down onto the ground, the body
    // still leans up the bark and the probe reaches past the ground into the angle with the
    // trunk (a fall along the body's up would pull it back into that angle). Leaning onto
    // the bark, the probe reaches it only past a lean of about 45 degrees, and below that a
    // fall along the leaning up sinks the squirrel faster than it climbs: off the ground it
    // stalled at the foot of a thin trunk, where too few of the aligner's probes find the
    // bark to lean it further.
    CollisionFlags touched = _charController->collisionFlags();
    bool holdsOn = HasFlag(touched, CollisionFlags::BELOW) || HasFlag(touched, CollisionFlags::SIDES);
    bool standing = hitGround || (treeClimbEnabled && holdsOn);
    if (standing) {
        if (!Input::GetButtonDown("Jump")) {
            if (!jumping) {
                _vertSpeed = 0.0f;
            } else if (jumpCooldown >= jumpInterval) {
                jumping = false;
                _vertSpeed = 0.0f;
            }
        }
    } else {
        _vertSpeed = std::max(_vertSpeed + gravity * dt, terminalVelocity);
    }
    if (jumping)
        jumpCooldown += dt;
    // Per step, not per second: the tuning values are step displacements.
    _vertSpeed = std::clamp(_vertSpeed, terminalVelocity, std::max(jumpSpeed, terminalVelocity));
    _charController->Move(body.TransformDirection(Vector3(0.0f, _vertSpeed, 0.0f)));

    isMoved = v != 0.0f;
    saveDelta = v;
}

float PlayerMove::AirOrGround(float v, float limit, float tilt, float dt, bool paused) {
    float forwardInput = joystickDir.y + Input::GetAxis("Vertical");
    // A pause returns before any pose is written, so the action's own animation is not
    // overwritten.
    if (paused)
        return 0.0f;
    // A full glide pitches by 20 degrees and the limit is 22 by default, so the nose-down tilt
    // alone does not end the flight. An ungrounded body tilted further goes through Land, which
    // closes the wings.
    if (!grounded && tilt < maxFlyRot + FLY_TILT_MARGIN) {
        SetPose(false, false, false, false);
        if (_animator)
            _animator->SetBool("fly", true);
        if (wingsOnCooldown < wingsOnInterval || wingsOpen())
            wingsOnCooldown += dt;
        return wingsOpen() ? Glide(forwardInput) : v;
    }
    Land(v, limit, tilt, forwardInput);
    return v;
}

float PlayerMove::Glide(float forwardInput) {
    // Pulling back brakes toward minFlySpeed and lifts a slower glide up to it. With no input, a
    // glide above the minimum keeps its speed.
    if (forwardInput < 0.0f)
        curFlySpeed = MoveToward(curFlySpeed, minFlySpeed, flySpeedInc);
    else if (forwardInput > 0.0f)
        curFlySpeed += flySpeedInc;
    else if (curFlySpeed < minFlySpeed)
        curFlySpeed = std::min(curFlySpeed + flySpeedInc, minFlySpeed);
    float v = std::clamp(curFlySpeed, 0.0f, maxFlySpeed);
    curFlySpeed = v;

    // The nose dips with speed, eased so the glide leans in gradually.
    float target = maxFlySpeed > 0.0f ? v / maxFlySpeed * maxFlyRot : 0.0f;
    // At speed 10 of 20 the target is 10 degrees, and from 0 the first step leans by 0.1.
    // curFlyRot is stored only when the body is really rotated, so it stays the pitch applied.
    float pitch = curFlyRot + (target - curFlyRot) * PITCH_EASING;
    if (!_rotationCorrector || _rotationCorrector->correctionPause) {
        transform().Rotate(Vec3::right, pitch - curFlyRot, Space::Self);
        curFlyRot = pitch;
    }
    return v;
}

void PlayerMove::Land(float v, float limit, float tilt, float forwardInput) {
    // Pitch, timer and wings are reset before the animator is needed, so a body without one still
    // lands.
    curFlyRot = 0.0f;
    wingsOnCooldown = 0.0f;
    if (_animator)
        _animator->SetBool("fly", false);
    CloseWings();
    if (!_animator)
        return;
    if (forwardInput == 0.0f) {
        bool tilted = tilt > changeIdleValue;
        SetPose(!tilted, tilted, false, false);
    } else {
        _animator->SetFloat("speed", limit != 0.0f ? std::abs(v / limit) : 0.0f);
        bool running = forwardInput > changeRunValue;
        SetPose(false, false, running, !running);
    }
    if (joystickDir.y == 0.0f)
        _animator->speed = 1.0f;
}

void PlayerMove::SetPose(bool idle, bool horIdle, bool move, bool horMove) {
    if (!_animator)
        return;
    _animator->SetBool("idle", idle);
    _animator->SetBool("horIdle", horIdle);
    _animator->SetBool("move", move);
    _animator->SetBool("horMove", horMove);
}

void PlayerMove::CloseWings() {
    if (!wingsOpen())
        return;
    Achievements::Send(AchievementsEvent::FLY_END, transform().position());
    wingsObj->SetActive(false);
}

void PlayerMove::JumpButton() {
    // A swimmer has nothing to push off from.
    if (!(hitGround || grounded) || actionPause() || swimming)
        return;
    jumpCooldown = 0.0f;
    jumping = true;
    _vertSpeed = std::max(jumpSpeed, terminalVelocity);
    if (_charController)
        _charController->Move(transform().TransformDirection(Vector3(0.0f, _vertSpeed, 0.0f)));
}

void PlayerMove::OpenWings() {
    if (!_animator || !_animator->GetBool("fly") || !wingsObj)
        return;
    if (!wingsOpen()) {
        curFlySpeed = saveDelta;
        Achievements::Send(AchievementsEvent::FLY_START, transform().position());
    }
    wingsObj->SetActive(true);
}

void PlayerMove::Update() {
    // Not behind a window over the HUD (pad A on the pause menu's play button must not also
    // jump as the game resumes), nor behind a sleep's or a death's screen, as the HUD's jump
    // button would not.
    const WindowGame* hud = WindowManager::Hud();
    if (!WindowManager::HudTakesKeys() || (hud && hud->ActionsBlocked()) || sleeping())
        return;
    if (Input::GetButtonDown("Jump")) {
        if (hitGround || grounded)
            JumpButton();
        else
            OpenWings();
    }
    if (Input::GetButtonDown("Wings"))
        OpenWings();
}

}  // namespace ho
