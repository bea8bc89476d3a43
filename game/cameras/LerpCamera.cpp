/*
 * Moves its own transform between two points while its camera stands in for the player's. Start
 * collects the cameras, the fade group and the points; Update passes the button press to Play,
 * which either launches the Flight routine or stops it. Flight has no end of its own: after
 * arriving it keeps running until Play stops it. Play leaves curLerp as it is, so the next flight
 * resumes from there.
 */
#include "game/cameras/LerpCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Managers.h"
#include "game/ui/WindowManager.h"

namespace ho {
namespace {

// Gives a null handle when there is no such child, which Flight and Start test for.
Handle<Transform> OwnChild(const GameObject& object, const char* name) {
    GameObject* child = object.FindChild(name);
    return child ? &child->transform() : nullptr;
}

}  // namespace

void LerpCamera::Reflect(Reflector& r) {
    r.Field("lerpCamera", lerpCamera);
    r.Field("playerCamera", playerCamera);
    r.Field("canvasGroup", canvasGroup);
    r.Field("startPos", startPos);
    r.Field("endPos", endPos);
    r.Field("lookAtObj", lookAtObj);
    r.Field("lerpInterval", lerpInterval);
    r.Field("framesPerSec", framesPerSec);
    r.Field("isActive", isActive);
    r.Field("curLerp", curLerp);
    r.Field("isForward", isForward);
    r.Field("isPaused", isPaused);
    r.Method("Play", this, &LerpCamera::Play);
}

void LerpCamera::Start() {
    lerpCamera = GetComponent<Camera>();
    if (GameObject* main = GameObject::Find("Main Camera"))
        playerCamera = main->GetComponent<Camera>();
    if (Managers::windowManager && Managers::windowManager->canvas) {
        // The canvas may have no fade group yet; one at full opacity changes nothing.
        GameObject& canvas = Managers::windowManager->canvas->gameObject();
        CanvasGroup* group = canvas.GetComponent<CanvasGroup>();
        canvasGroup = group ? group : canvas.AddComponent<CanvasGroup>();
    }
    // Points that are already set take precedence; the children are only a fallback.
    if (!startPos)
        startPos = OwnChild(gameObject(), "StartPos");
    if (!endPos)
        endPos = OwnChild(gameObject(), "EndPos");
    if (!lookAtObj)
        lookAtObj = OwnChild(gameObject(), "LookAt");
    // Points kept below the camera would travel with it: they become fixed where they are.
    for (const Handle<Transform>& point : {startPos, endPos, lookAtObj})
        if (point && point->parent() == &transform())
            point->SetParent(nullptr, true);
    // An existing "Flyover" button keeps its binding.
    if (InputSystem* input = Input::system(); input && !input->HasButton("Flyover"))
        input->BindKey("Flyover", Key::F);
}

void LerpCamera::Update() {
    if (Input::GetButtonDown("Flyover"))
        Play();
}

// Works as a toggle on isActive. Each handle is tested on its own, so a missing camera or canvas
// does not keep the rest from switching.
void LerpCamera::Play() {
    if (isActive) {
        StopRoutine(flight_);
        if (canvasGroup)
            canvasGroup->alpha = 1.0f;
        if (lerpCamera)
            lerpCamera->SetEnabled(false);
        if (playerCamera)
            playerCamera->SetEnabled(true);
        isActive = false;
    } else {
        if (canvasGroup)
            canvasGroup->alpha = 0.0f;
        if (lerpCamera)
            lerpCamera->SetEnabled(true);
        if (playerCamera)
            playerCamera->SetEnabled(false);
        // The handle must be kept, as the next call needs it to stop this routine.
        flight_ = StartRoutine(Flight());
        isActive = true;
    }
}

Routine LerpCamera::Flight() {
    // The lower limits prevent division by zero. At 30 steps per second and 3 seconds, step is
    // 1/30 and increment 1/90, so the way takes 90 steps.
    const double step = 1.0 / std::max(framesPerSec, 1.0f);
    const float increment = float(step / std::max(lerpInterval, 1e-3f));
    Transform& camera = transform();
    for (;;) {
        if (!isPaused && startPos && endPos) {
            // Changing isForward in mid-flight turns the camera back from where it is, as both
            // directions share curLerp.
            if (isForward && camera.position() != endPos->position())
                curLerp = std::min(curLerp + increment, 1.0f);
            else if (!isForward && camera.position() != startPos->position())
                curLerp = std::max(curLerp - increment, 0.0f);
            // Applied even when curLerp has reached its limit, so the camera follows points that
            // move.
            camera.SetPosition(glm::mix(startPos->position(), endPos->position(), curLerp));
            if (lookAtObj)
                camera.LookAt(lookAtObj->position());
        }
        // Outside the condition, because a paused flight must still yield; otherwise the loop
        // would spin without returning.
        co_await WaitSeconds(step);
    }
}

}  // namespace ho
