/*
 * Hands the World's Render phase to the attached renderer, and does nothing without one.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Renderer.h"

namespace ho {

void RenderSystem::Render() {
    if (renderer_) renderer_->DrawFrame(world_, *this);
}

}  // namespace ho
