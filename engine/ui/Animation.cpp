/*
 * Drives one clip at a time: Play, Sample and Update each settle on a time and hand it to Apply,
 * which evaluates the clip's curves and writes the results into sibling components. The clip is
 * looked up again on every call, so changing `clip` or `clips` takes effect at the next one.
 */
#include "engine/ui/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace ho {

void Animation::Reflect(Reflector& r) {
    r.Field("clip", clip);
    r.Field("playAutomatically", playAutomatically);
    r.Field("useUnscaledTime", useUnscaledTime);
    r.Property<bool>("isPlaying", [this] { return playing_; });
    r.Property<float>("time", [this] { return time_; });
    r.Property<float>("clipLength", [this] { return clipLength(); });
    // The cast picks the overload without arguments.
    r.Method("Play", this, static_cast<void (Animation::*)()>(&Animation::Play));
    r.Method("Stop", this, &Animation::Stop);
    r.Method("Sample", this, &Animation::Sample);
}

// Null when there are no clips or the name matches none; the first match wins among duplicates.
// The pointer goes stale when `clips` is reallocated.
const AnimationClip* Animation::Current() const {
    if (clips.empty())
        return nullptr;
    if (clip.empty())
        return &clips.front();
    auto it =
        std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == clip; });
    return it == clips.end() ? nullptr : &*it;
}

float Animation::clipLength() const {
    const AnimationClip* c = Current();
    return c ? c->length : 0.0f;
}

void Animation::Start() {
    if (playAutomatically)
        Play();
}

void Animation::Play() {
    const AnimationClip* c = Current();
    if (!c)
        return;
    playing_ = true;
    time_ = 0.0f;
    // Applied at once, so the first frame shows without waiting for an Update.
    Apply(*c, 0.0f);
}

bool Animation::Play(std::string_view name) {
    // Checked before `clip` is assigned, so an unknown name leaves the current clip and its
    // playback alone.
    if (std::none_of(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == name; }))
        return false;
    clip = std::string(name);
    Play();
    return true;
}

// The time and the last applied values stay; Play starts over from 0.
void Animation::Stop() {
    playing_ = false;
}

// Leaves playing_ alone, so a running clip carries on from the sampled time. NaN and infinity are
// ignored, since they would stick in time_.
void Animation::Sample(float time) {
    if (const AnimationClip* c = Current(); c && std::isfinite(time)) {
        time_ = time;
        Apply(*c, time);
    }
}

void Animation::Update() {
    const AnimationClip* c = Current();
    if (!playing_ || !c)
        return;
    time_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // time_ keeps growing while the wrapped time is applied: 5 seconds into a 2-second loop shows
    // second 1. A loop of zero length falls to the next branch and ends at once.
    if (c->loop && c->length > 0.0f) {
        Apply(*c, std::fmod(time_, c->length));
    } else if (time_ >= c->length) {
        time_ = c->length;
        Apply(*c, c->length);
        playing_ = false;
    } else {
        Apply(*c, time_);
    }
}

void Animation::Apply(const AnimationClip& c, float time) {
    for (const AnimationCurve& curve : c.curves) {
        float v = curve.Evaluate(time);
        switch (curve.property) {
            case AnimatedProperty::SCALE: {
                // One value drives x and y; z keeps its current scale.
                Vector3 s = transform().localScale();
                transform().SetLocalScale({v, v, s.z});
                break;
            }
            case AnimatedProperty::ALPHA:
                // A CanvasGroup takes precedence, and the Graphic is changed only without one.
                // With neither, the curve has no effect.
                if (auto* group = GetComponent<CanvasGroup>())
                    group->alpha = v;
                else if (auto* g = GetComponent<Graphic>())
                    g->color.a = v;
                break;
            case AnimatedProperty::POSITION_X:
            case AnimatedProperty::POSITION_Y:
                if (auto* rt = GetComponent<RectTransform>())
                    rt->anchoredPosition[curve.property == AnimatedProperty::POSITION_X ? 0 : 1] = v;
                break;
        }
    }
}

}  // namespace ho
