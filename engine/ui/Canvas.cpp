/*
 * Registers the canvas with its world's CanvasSystem while enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Reflect.h"
#include "engine/ui/CanvasSystem.h"

namespace ho {

void Canvas::Reflect(Reflector& r) {
    r.Field("sortingOrder", sortingOrder);
    r.Property<Vector2>("size", [this] { return size_; });
    r.Property<float>("scaleFactor", [this] { return scaleFactor_; });
}

void Canvas::OnEnable() {
    // The first canvas enabled creates the system.
    CanvasSystem& system = world().GetOrAddSystem<CanvasSystem>(world());
    system.Add(this);
}

void Canvas::OnDisable() {
    // Only looks the system up, so disabling never creates one and copes with its absence.
    if (CanvasSystem* system = world().GetSystem<CanvasSystem>())
        system->Remove(this);
}

}  // namespace ho
