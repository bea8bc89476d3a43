#pragma once
// Poses a figure procedurally from named parameters: there are no clips. Game code sets
// bools, floats, integers and triggers by name; once a frame, in LateUpdate (after Update
// and the routines have written them), the figure's AnimatorPose turns the parameters and
// the animator's own clock into the local transforms of its parts.
//
// A name exists once it is set; reading one never set gives false or 0, so code and
// figures may disagree on a name without crashing: watch for typos, nothing reports them.
// Each type has its own names ("speed" the float and "speed" the bool are two values).
// A trigger stays set until the pose takes it (ConsumeTrigger) or ResetTrigger clears it.
// Disabling the animator freezes the pose; enabling it again drops every trigger fired
// before and resets the pose's own state (a figure that died stands up when it respawns).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace ho {

class Animator;

// What a figure implements: its pose as a function of the parameters and time.
class AnimatorPose {
public:
    virtual ~AnimatorPose() = default;
    // Sets the parts' local transforms. `deltaTime` is this frame's step of the animator's
    // clock (game time times `speed`), for smoothing between poses.
    virtual void Pose(Animator& animator, float deltaTime) = 0;
    // Forgets running one-shot motions and smoothing, back to the figure's rest state.
    virtual void Reset() {}
};

class Animator final : public Component {
    HO_COMPONENT(Animator)
public:
    float speed = 1.0f;  // playback speed: multiplies game time for the pose's clock

    void Reflect(Reflector& r) override;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    // True once for a set trigger, which is cleared by the call.
    bool ConsumeTrigger(std::string_view name);

    // The animator owns its pose; null leaves the figure as it stands.
    void SetPose(std::unique_ptr<AnimatorPose> pose) { pose_ = std::move(pose); }
    AnimatorPose* pose() const { return pose_.get(); }

    // The pose's clock in seconds: game time scaled by `speed`, only while enabled.
    double time() const { return time_; }
    // Moves the clock by `deltaTime` of game time and poses the figure; LateUpdate calls
    // it with the frame's time, tests and tools may call it directly.
    void Advance(float deltaTime);

    void OnEnable() override;
    void LateUpdate() override;

private:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    Table<bool> bools_;
    Table<float> floats_;
    Table<int> integers_;
    Table<bool> triggers_;
    std::unique_ptr<AnimatorPose> pose_;
    double time_ = 0.0;
};

}  // namespace ho
