#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace ho {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}
const std::string& Component::name() const {
    return gameObject_->name;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!awoken_ || !gameObject_->activeInHierarchy())
        return;
    if (enabled)
        world().Enable(this);
    else
        world().Disable(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_->activeInHierarchy()) {
        // Matches the rule that an inactive object runs no routines.
        return {};
    }
    // Forget finished routines whenever the list has doubled, so it stays within twice
    // the live ones at a constant cost per start (a sweep on every start made a component
    // with thousands of routines quadratic).
    Scheduler& scheduler = world().scheduler();
    if (routines_.size() >= routinesSweepAt_) {
        std::erase_if(routines_, [&](RoutineHandle h) { return !scheduler.IsRunning(h); });
        routinesSweepAt_ = std::max<size_t>(8, routines_.size() * 2);
    }
    uint64_t owner = static_cast<uint64_t>(id().index) | (static_cast<uint64_t>(id().generation) << 32);
    RoutineHandle handle = scheduler.Start(std::move(routine), owner);
    if (scheduler.IsRunning(handle))
        routines_.push_back(handle);
    return handle;
}

void Component::StopRoutine(RoutineHandle handle) {
    world().scheduler().Stop(handle);
}

void Component::StopAllRoutines() {
    Scheduler& scheduler = world().scheduler();
    auto routines = std::move(routines_);
    routines_.clear();
    for (RoutineHandle h : routines)
        scheduler.Stop(h);
}

}  // namespace ho
