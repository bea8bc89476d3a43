#pragma once
// The World's rendering state. It holds the render settings and the debug-view switch
// even in headless runs, where it draws nothing and touches no GPU; a window driver
// attaches a Renderer, and from then on the Render phase of each frame draws through it.
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

namespace ho {

class Renderer;

class RenderSystem final : public WorldSystem {
public:
    RenderSettings settings;
    bool debugView = false;  // draw the lines of every DebugDrawSource over the scene

    explicit RenderSystem(World& world) : world_(world) {}
    // The World's render system, added on first use.
    static RenderSystem& Of(World& world) { return world.GetOrAddSystem<RenderSystem>(world); }

    void Render() override;

    // Null detaches. The renderer must outlive its attachment.
    void AttachRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }

private:
    World& world_;
    Renderer* renderer_ = nullptr;
};

}  // namespace ho
