#pragma once
// A scripted view: a camera of its own flown along the straight line from `startPos` to
// `endPos`, always looking at `lookAtObj`, while the player's camera and the user
// interface step aside. `Play` starts the flight and, called again, ends it; the key F
// (button "Flyover") calls it in the game.
#include "engine/core/Component.h"

namespace ho {

class Camera;
class CanvasGroup;

class LerpCamera final : public Component {
    HO_COMPONENT(LerpCamera)
public:
    Handle<Camera> lerpCamera;        // own camera, taken at Start
    Handle<Camera> playerCamera;      // the camera of "Main Camera", taken at Start
    Handle<CanvasGroup> canvasGroup;  // fade group of the window manager's canvas
    Handle<Transform> startPos;       // unset: own child "StartPos"
    Handle<Transform> endPos;         // unset: own child "EndPos"
    Handle<Transform> lookAtObj;      // unset: own child "LookAt"
    float lerpInterval = 3.0f;        // seconds for the whole flight
    float framesPerSec = 30.0f;       // flight steps per second
    bool isActive = false;
    float curLerp = 0.0f;  // 0 at startPos .. 1 at endPos
    bool isForward = true;
    bool isPaused = false;

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;

    void Play();

private:
    Routine Flight();
    RoutineHandle flight_;
};

}  // namespace ho
