/*
 * A light is in RenderList<Light> from construction to destruction, whether enabled or not. That
 * list can hold lights of several worlds, so sun() checks world and state before returning the
 * first match.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/render/RenderList.h"

namespace ho {

Light::Light() { RenderList<Light>::Add(this); }
Light::~Light() { RenderList<Light>::Remove(this); }

void Light::Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("intensity", intensity);
}

Light* Light::sun() {
    World* world = World::TryCurrent();
    return world ? sun(*world) : nullptr;
}

Light* Light::sun(World& world) {
    for (Light* l : RenderList<Light>::All())
        if (&l->gameObject().world() == &world && l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace ho
