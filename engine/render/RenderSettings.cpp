/*
 * Binds every scene look and quality setting to a Reflector under its member name; a new setting
 * must be added here too.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Reflect.h"

namespace ho {

void RenderSettings::Reflect(Reflector& r) {
    r.Field("fog", fog);
    r.Field("fogColor", fogColor);
    r.Field("fogStartDistance", fogStartDistance);
    r.Field("fogEndDistance", fogEndDistance);
    r.Field("ambientLight", ambientLight);
    r.Field("masterTextureLimit", masterTextureLimit);
    r.Field("lodBias", lodBias);
}

}  // namespace ho
