/*
 * Registers sprites for drawing while they exist and exposes their plain values by name.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderList.h"

namespace ho {

SpriteRenderer::SpriteRenderer() { RenderList<SpriteRenderer>::Add(this); }
// Undoes the constructor's Add, which would otherwise leave a dangling pointer.
SpriteRenderer::~SpriteRenderer() { RenderList<SpriteRenderer>::Remove(this); }

void SpriteRenderer::Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("size", size);
    r.Field("pivot", pivot);
    r.Field("facing", facing);
}

}  // namespace ho
