/*
 * Smooths the real frame time in Update and turns it into fps, which CounterFps, an endless
 * routine begun by Start, samples into the play statistics on game time.
 */
#include "game/services/FPSMeter.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/services/AnalyticsScript.h"
#include "game/ui/WindowManager.h"

namespace ho {

void FPSMeter::Reflect(Reflector& r) {
    r.Field("fps", fps);
    r.Field("smoothedFrameTime", smoothedFrameTime);
    r.Field("countdown", countdown);
    r.Field("debug", debug);
}

void FPSMeter::Start() {
    StartRoutine(CounterFps());
}

void FPSMeter::Update() {
    // The frame as it took in real time: a paused game still draws its frames.
    const float frame = Time::unscaledDeltaTime();
    // Each frame closes a tenth of the gap: from 0, two frames of 0.02 s give 0.002, then 0.0038.
    smoothedFrameTime += (frame - smoothedFrameTime) * 0.1f;
    countdown -= frame;
    // A smoothed time of 0 would divide by zero below.
    if (countdown > 0.0f || smoothedFrameTime <= 0.0f)
        return;
    fps = 1.0f / smoothedFrameTime;
    countdown = 1.0f;
    if (Text* label = GetComponent<Text>(); label && debug)
        label->text = fmt::format("{:.0f}", fps);
}

Routine FPSMeter::CounterFps() {
    for (;;) {
        AnalyticsScript* stats = AnalyticsScript::Current();
        const WindowManager* wm = Managers::windowManager.get();
        if (stats && wm && wm->windowGameRoot && wm->windowGameRoot->activeInHierarchy()) {
            stats->fpsSummary += std::min(fps, MAX_COUNTED_FPS);
            AnalyticsScript::CountOne(stats->fpsCount);
        }
        co_await WaitSeconds(SAMPLE_INTERVAL);
        // Looked up again, as the statistics may have gone during the wait. The minute counts with
        // or without the HUD.
        if (AnalyticsScript* after = AnalyticsScript::Current())
            after->minsGame += 1.0f;
    }
}

}  // namespace ho
