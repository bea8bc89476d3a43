#pragma once
// Plays UI clips on its object. `Play` starts the current clip from its beginning; each
// Update advances it by the frame's scaled time (or real time with useUnscaledTime, for
// menus shown at time scale 0) and applies it; a clip that does not loop is applied at its
// length and stops there. `Sample(t)` applies the clip at time t without playing, so a
// caller can put it back to its first frame (t = 0) or jump to its end (t = clipLength()).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/AnimationClip.h"

namespace ho {

class Animation final : public Component {
    HO_COMPONENT(Animation)
public:
    std::vector<AnimationClip> clips;
    std::string clip;  // the current clip by name; empty: the first one
    bool playAutomatically = false;
    bool useUnscaledTime = false;

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;

    void Play();
    // Makes `name` the current clip and plays it; false (and nothing changes) if unknown.
    bool Play(std::string_view name);
    void Stop();
    void Sample(float time);
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    // The current clip's length in seconds; 0 without clips.
    float clipLength() const;

private:
    const AnimationClip* Current() const;
    void Apply(const AnimationClip& c, float time);
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace ho
