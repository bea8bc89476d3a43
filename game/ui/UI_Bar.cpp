#include "game/ui/UI_Bar.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace ho {

void UI_Bar::Reflect(Reflector& r) {
    r.Field("MainBarObject", MainBarObject);
    r.Field("mainFillImage", mainFillImage);
    r.Field("animFillImage", animFillImage);
    r.Field("alarmAnimation", alarmAnimation);
    r.Field("alarmValue", alarmValue);
    r.Field("alarmWhenLess", alarmWhenLess);
}

bool UI_Bar::IsEnable() const {
    if (!MainBarObject) {
        Log::Error("UI_Bar error: nullPointerException (MainBarObject)");
        return false;
    }
    return MainBarObject->activeSelf();
}

void UI_Bar::IsEnable(bool enable) {
    if (!MainBarObject) {
        Log::Error("UI_Bar error: nullPointerException (MainBarObject)");
        return;
    }
    MainBarObject->SetActive(enable);
}

void UI_Bar::SetValueInstant(float value) {
    if (mainFillImage)
        mainFillImage->fillAmount = value;
}

void UI_Bar::SetValueSlowly(float value, EndAction endAction, std::any actionArg, float speed) {
    if (!MainBarObject || !mainFillImage) {
        Log::Error("UI_Bar error: nullPointerException (SetValueSlowly)");
        return;
    }
    if (AnimationRunning()) {
        if (animFillImage)
            animFillImage->SetEnabled(false);
        StopSmoother();
    }
    IsEnable(true);
    smootherCor = mainFillImage->StartRoutine(
        BarUpdateSmoother(mainFillImage, value, std::move(endAction), std::move(actionArg), speed));
}

void UI_Bar::SetValueSlowlyBackground(float value, EndAction endAction, std::any actionArg, float speed) {
    if (!MainBarObject || !mainFillImage || !animFillImage) {
        Log::Error("UI_Bar error: nullPointerException (SetValueSlowlyBackground)");
        return;
    }
    animFillImage->SetEnabled(true);
    StopSmoother();
    IsEnable(true);
    smootherCor = mainFillImage->StartRoutine(BarUpdateSmootherBackground(
        mainFillImage, animFillImage, value, std::move(endAction), std::move(actionArg), speed));
}

void UI_Bar::UpdateAlarmAnimation(float curValue, float resetTimeValue) {
    if (!alarmAnimation) {
        Log::Error("UI_Bar error: nullPointerException (UpdateAlarmAnimation)");
        return;
    }
    const bool alarm = alarmWhenLess ? curValue < alarmValue : curValue > alarmValue;
    if (alarm) {
        if (!alarmAnimation->isPlaying())
            alarmAnimation->Play();
        return;
    }
    if (alarmAnimation->isPlaying())
        alarmAnimation->Stop();
    alarmAnimation->Sample(resetTimeValue);
}

bool UI_Bar::AnimationRunning() const {
    return mainFillImage && mainFillImage->world().scheduler().IsRunning(smootherCor);
}

void UI_Bar::StopSmoother() {
    if (AnimationRunning())
        mainFillImage->StopRoutine(smootherCor);
    smootherCor = {};
}

// Both routines step once per physics step length of game time, so a bar takes `speed`
// seconds whatever the frame rate, and stands still while the game is paused. A speed that
// gives no step at all (zero, negative, not a number) changes the bar at once.

Routine UI_Bar::BarUpdateSmoother(Handle<Image> front, float value, EndAction endAction, std::any actionArg,
                                  float speed) {
    const float dt = Time::fixedDeltaTime();
    const float stepsExact = speed / dt;
    if (stepsExact > 0.0f) {
        // Past INT_MAX the count cannot be held; such a bar would take years anyway.
        const int steps = stepsExact < static_cast<float>(std::numeric_limits<int>::max())
                              ? static_cast<int>(stepsExact)
                              : std::numeric_limits<int>::max() - 1;
        const float inc = (value - front->fillAmount) / stepsExact;
        // steps + 1 increments, then the exact value: the last increment may overshoot a
        // little, and the snap hides the rounding of the sum.
        for (int step = 0; step <= steps; ++step) {
            front->fillAmount += inc;
            co_await WaitSeconds(dt);
            if (!front)
                co_return;
        }
    }
    front->fillAmount = value;
    if (endAction)
        endAction(actionArg);
}

Routine UI_Bar::BarUpdateSmootherBackground(Handle<Image> front, Handle<Image> trailing, float value,
                                            EndAction endAction, std::any actionArg, float speed) {
    const float dt = Time::fixedDeltaTime();
    const float stepsExact = speed / dt;
    const bool stepping = stepsExact > 0.0f;
    const float cur = front->fillAmount;
    const float inc = stepping ? (value - cur) / stepsExact : 0.0f;
    // A step too small to change the moving fill (its rounding swallows it) ends the
    // animation, so it always finishes.
    if (cur < value) {
        trailing->fillAmount = value;
        front->fillAmount = cur;
        while (stepping && trailing->fillAmount >= front->fillAmount + inc) {
            const float next = front->fillAmount + inc;
            if (next == front->fillAmount)
                break;
            front->fillAmount = next;
            co_await WaitSeconds(dt);
            if (!front || !trailing)
                co_return;
        }
        front->fillAmount = trailing->fillAmount;
    } else if (cur > value) {
        front->fillAmount = value;
        trailing->fillAmount = cur;
        while (stepping && trailing->fillAmount + inc >= front->fillAmount) {
            const float next = trailing->fillAmount + inc;
            if (next == trailing->fillAmount)
                break;
            trailing->fillAmount = next;
            co_await WaitSeconds(dt);
            if (!front || !trailing)
                co_return;
        }
        trailing->fillAmount = front->fillAmount;
    } else {
        front->fillAmount = value;
        trailing->fillAmount = value;
    }
    trailing->SetEnabled(false);
    if (endAction)
        endAction(actionArg);
}

}  // namespace ho
