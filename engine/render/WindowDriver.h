#pragma once
// Runs a World in a desktop window: SDL2 window and OpenGL 3.3 context, events, the real
// clock, vsync with a frame-rate cap, presenting and screenshots.
//
// Events: every SDL event polled is handed to the listeners (the input system), as a
// `const SDL_Event&` (forward-declared here; a listener includes <SDL.h> to read it).
// The driver itself also acts on some: closing the window asks the World to quit, losing
// focus or being minimised pauses the application and coming back resumes it. Keys are
// the input system's: the game asks for full screen and vsync through DisplayMode, and the
// frame rate through FrameRate, which the driver applies before each frame.
//
// Without a display, Open fails unless the offscreen driver was asked for (the definition's
// `offscreen`, or SDL_VIDEODRIVER=offscreen): SDL would otherwise fall back to it silently.
// The driver starts SDL's game controller support with its video; destroy a World whose
// input system holds gamepads before the driver.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

union SDL_Event;

namespace ho {

struct WindowDefinition {
    std::string title = "Hollow Oak";
    glm::ivec2 size{1280, 720};  // logical pixels; non-positive values fall back to 1280 x 720
    bool fullscreen = false;     // desktop-sized fullscreen instead of a window
    // SDL's offscreen video driver: a real GL context without any display, for tests and
    // automation. It overrides SDL_VIDEODRIVER from the environment.
    bool offscreen = false;
    bool vsync = true;
    double maxFramesPerSecond = 60.0;  // the loop waits out the rest of each frame; 0 = no cap
    std::string screenshotPath;        // PNG of the last frame, written when Run ends; empty = none

    // An unseen window of `size` that draws as fast as it can: for pictures drawn and read
    // back by tests and tools.
    static WindowDefinition Offscreen(glm::ivec2 size) {
        WindowDefinition d;
        d.size = size;
        d.offscreen = true;
        d.vsync = false;
        d.maxFramesPerSecond = 0.0;
        return d;
    }
};

class WindowDriver final : public FrameDriver {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    explicit WindowDriver(WindowDefinition definition = {});
    ~WindowDriver() override;
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Creates the window, the GL context and the renderer. Empty on success, else what
    // failed (no display, no GL 3.3). Run opens on its own if this was not called.
    std::string Open();
    bool isOpen() const { return renderer_ != nullptr; }

    // Frames by the real clock until the World quits, a limit is reached or a stop
    // signal arrives; then OnApplicationQuit, and the screenshot if one was asked for.
    // Returns the World's exit status, or 1 if the window could not be opened or the
    // screenshot could not be written.
    int Run(World& world, const RunLimits& limits) override;

    // One frame of `world` advanced by `deltaSeconds`, with events and presenting but
    // without waiting, for tests, tools and benchmarks (without vsync a frame is presented
    // as the next one starts to draw; Run, with a frame cap, presents before it waits).
    // CaptureFrame also returns the picture it drew (what a screenshot would hold); both
    // do nothing if Open fails.
    void Step(World& world, double deltaSeconds = 1.0 / 60.0);
    Texture2D CaptureFrame(World& world, double deltaSeconds = 1.0 / 60.0);

    // Writes the next frame drawn to `path` as a PNG (pictures taken along a script, where
    // the definition's screenshot takes only the last); the outcome is logged.
    void RequestScreenshot(std::string path);

    // Returns an id for RemoveEventListener.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    // The window's size in logical points (a settings window's resolution); the drawable,
    // the camera's aspect and the canvas follow from the next frame on. Non-positive sides
    // are ignored.
    void SetSize(glm::ivec2 size);
    void SetFullscreen(bool fullscreen);
    bool isFullscreen() const;
    // Whether a frame waits for the display's refresh, as the GL driver reports it.
    void SetVSync(bool vsync);
    bool vSync() const;
    // The window's real size in pixels, as the window system has it (which is not always
    // what was asked for: a window manager may refuse a full screen): the frame, the camera
    // and the canvas follow it. A window asked for larger than the screen is made to fit it.
    glm::ivec2 drawableSize() const;
    // Pixels per logical point (2 on a doubled high-DPI screen).
    float dpiScale() const;
    // What the last frame drew; all zero before the first.
    const RenderStats& stats() const;

private:
    // Events, the World's frame and presenting; `capture` (if any) receives the picture
    // when `captureThisFrame` (if any) says so after the World's frame. False when the
    // window was closed before the frame could be drawn.
    bool Frame(World& world, double deltaSeconds, Texture2D* capture,
               const std::function<bool()>& captureThisFrame = {});
    // Applies the DisplayMode requests made since the last frame.
    void ApplyDisplayMode();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace ho
