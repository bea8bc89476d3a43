/*
 * Each kind of parameter lives in its own map, written by the setters and read back by the
 * getters. LateUpdate passes the frame's time to Advance, which scales it, moves the clock and
 * then hands the animator to its pose; the pose reads the parameters and takes one-shot triggers
 * through ConsumeTrigger.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

namespace ho {
namespace {

template <class T, class Map>
T ValueOrDefault(const Map& table, std::string_view name) {
    auto it = table.find(name);
    return it == table.end() ? T{} : it->second;
}

template <class Map, class T>
void Store(Map& table, std::string_view name, T value) {
    // The table's std::less<> comparison finds a string_view directly, so a std::string is built
    // only when a name is first stored.
    auto it = table.find(name);
    if (it == table.end())
        table.emplace(std::string(name), value);
    else
        it->second = value;
}

}  // namespace

void Animator::Reflect(Reflector& r) {
    r.Field("speed", speed);
    r.Field("bools", bools_);
    r.Field("floats", floats_);
    r.Field("integers", integers_);
    r.Field("triggers", triggers_);
    r.Property<double>("time", [this] { return time_; });
}

void Animator::SetBool(std::string_view name, bool value) {
    Store(bools_, name, value);
}
bool Animator::GetBool(std::string_view name) const {
    return ValueOrDefault<bool>(bools_, name);
}
void Animator::SetFloat(std::string_view name, float value) {
    Store(floats_, name, value);
}
float Animator::GetFloat(std::string_view name) const {
    return ValueOrDefault<float>(floats_, name);
}
void Animator::SetInteger(std::string_view name, int value) {
    Store(integers_, name, value);
}
int Animator::GetInteger(std::string_view name) const {
    return ValueOrDefault<int>(integers_, name);
}
void Animator::SetTrigger(std::string_view name) {
    Store(triggers_, name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    // Resetting a name that was never set does nothing and adds no entry.
    if (auto it = triggers_.find(name); it != triggers_.end())
        it->second = false;
}
bool Animator::GetTrigger(std::string_view name) const {
    return ValueOrDefault<bool>(triggers_, name);
}

bool Animator::ConsumeTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second)
        return false;
    it->second = false;
    return true;
}

void Animator::Advance(float deltaTime) {
    float step = deltaTime * speed;
    // A NaN or infinite speed must not poison the clock (and every pose after it).
    if (!std::isfinite(step))
        step = 0.0f;
    // The clock moves before posing, so Pose sees a time that already includes this step: at speed
    // 2, a 0.016 s frame adds 0.032 s and passes 0.032.
    time_ += step;
    if (pose_)
        pose_->Pose(*this, step);
}

void Animator::OnEnable() {
    // Only triggers are cleared; bools, floats, integers and the clock keep their values.
    for (auto& [name, set] : triggers_)
        set = false;
    if (pose_)
        pose_->Reset();
}

void Animator::LateUpdate() {
    Advance(Time::deltaTime());
}

}  // namespace ho
