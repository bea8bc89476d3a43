#pragma once
// A HUD bar: a front fill image and a trailing fill image that move to a new value
// smoothly, with an alarm animation while the value is in its alarm range. A plain record
// filled in the scene and held in a field of its owner; its animations run as routines
// of the front fill image, so they stop with that image's object.
//
// A bar runs at most one animation: every slow change stops the one in smootherCor
// first. An end action may start the next animation on the same bar (the experience and
// child bars wrap around that way).
#include <any>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"

namespace ho {

class Reflector;

class UI_Bar {
public:
    // Called with the actionArg given to the operation when its animation has finished.
    using EndAction = std::function<void(const std::any&)>;

    Handle<GameObject> MainBarObject;  // the bar's root; the bar shows while it is active
    Handle<Image> mainFillImage;       // front fill 0..1; its component runs the animations
    Handle<Image> animFillImage;       // trailing fill, shown only by the background animation
    RoutineHandle smootherCor;         // the animation in progress, if any
    Handle<Animation> alarmAnimation;  // plays while the value is in the alarm range
    float alarmValue = 900.0f;
    bool alarmWhenLess = true;  // alarm below alarmValue; false: above it

    void Reflect(Reflector& r);

    bool IsEnable() const;
    void IsEnable(bool enable);

    void SetValueInstant(float value);
    // Moves the front fill to `value` in `speed` seconds, one step per physics step.
    void SetValueSlowly(float value, EndAction endAction = {}, std::any actionArg = {}, float speed = 1.0f);
    // The same with the trailing fill: it shows the target while the front fill grows
    // toward it, or the old value while it shrinks toward the new one.
    void SetValueSlowlyBackground(float value, EndAction endAction = {}, std::any actionArg = {},
                                  float speed = 1.0f);
    // Plays the alarm while `curValue` is in the alarm range (strict comparison); outside
    // it stops the alarm and shows the clip at `resetTimeValue`.
    void UpdateAlarmAnimation(float curValue, float resetTimeValue);

    static Routine BarUpdateSmoother(Handle<Image> front, float value, EndAction endAction,
                                     std::any actionArg, float speed);
    static Routine BarUpdateSmootherBackground(Handle<Image> front, Handle<Image> trailing, float value,
                                               EndAction endAction, std::any actionArg, float speed);

private:
    bool AnimationRunning() const;
    // Stops the animation in smootherCor, if one runs.
    void StopSmoother();
};

}  // namespace ho
