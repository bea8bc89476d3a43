#pragma once
// Draws a World with OpenGL 3.3 into the current GL context: the scene through
// Camera::main() (instanced meshes, then sprites and particles, then the debug lines),
// then the overlay of every OverlaySource. The window driver owns the context and
// creates one Renderer for it; nothing here includes a GL header, so the public API
// stays usable from code that never links GL.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace ho {

class World;
class RenderSystem;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;      // sent to GL; mesh faces turned from the camera are dropped before
    int meshInstances = 0;  // mesh renderers drawn (after culling)
    int sprites = 0;
    int particles = 0;
};

class Renderer {
public:
    // Needs a current GL 3.3 core context; loads shaders and fallback textures.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Empty when the renderer is usable, else why not (a shader that did not compile).
    const std::string& error() const;

    // Size of the framebuffer in pixels and pixels per logical point, set by the window
    // driver before each frame.
    void SetTarget(glm::ivec2 pixels, float dpiScale);
    glm::ivec2 targetSize() const;

    // One whole frame of `world` with its render settings.
    void DrawFrame(World& world, RenderSystem& system);

    // Shows frames late: each frame drawn is handed to `present` (the window's buffer swap)
    // only once the next one has been culled and prepared, as it starts to draw, or at
    // PresentPending. A software rasteriser is still filling the last pixels when the
    // drawing calls return, and the swap would wait for them; shown late, the game's next
    // update and the next frame's preparation run in that time instead. Meant for a
    // swap that does not wait for the display: one that does would show every frame one
    // frame later. An empty function turns it off.
    void DeferPresent(std::function<void()> present);
    // Presents the frame drawn and not yet shown, if any.
    void PresentPending();
    const RenderStats& stats() const;

    // The current framebuffer as RGBA8, top row first (alpha forced opaque).
    Texture2D ReadPixels() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ho
