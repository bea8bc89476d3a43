#include "engine/render/WindowDriver.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/gl.h>

#include <malloc.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/core/DisplayMode.h"
#include "engine/core/FrameRate.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"

namespace ho {

struct WindowDriver::Impl {
    WindowDefinition definition;
    bool videoStarted = false;
    bool padsStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::vector<std::pair<int, EventListener>> listeners;
    int nextListenerId = 1;
    bool focused = true;
    bool minimised = false;
    bool paused = false;
    bool presentsLate = false;      // the renderer swaps, as the next frame starts to draw
    glm::ivec2 drawable{0, 0};      // the window's real size, read once a frame; zero: not yet
    std::string screenshotRequest;  // where the next frame is to be written, if anywhere
    uint64_t displayRequests = 0;   // DisplayMode's requests applied so far
    RenderStats noStats;

    // Attaches the renderer to the World only while this driver is drawing it, so a World
    // that outlives the driver never reaches a dead renderer.
    struct Attachment {
        RenderSystem& system;
        Attachment(World& world, Renderer* renderer) : system(RenderSystem::Of(world)) {
            system.AttachRenderer(renderer);
        }
        ~Attachment() { system.AttachRenderer(nullptr); }
    };

    void PollEvents(World& world);
    void UpdatePause(World& world);
};

namespace {

// Mesa's software renderer allocates and frees blocks of a few hundred kilobytes for every
// batch of vertices it shades. With glibc's defaults such blocks are mapped and unmapped
// (or trimmed off the heap) each time, and every page is faulted in and zeroed again: about
// 1.5 ms a frame in a forest. Keeping freed memory in the heap makes them reuse it. Only
// for the software renderer, where the game's frame time is decided.
void KeepSoftwareRendererMemory() {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name || (!std::strstr(name, "llvmpipe") && !std::strstr(name, "softpipe")))
        return;
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

// The window's size in pixels as the window system has it. SDL reports the size it last
// asked the window manager for, and a window manager may not grant it: with none at all
// (a bare X server) a window asked to fill the screen keeps its own size while SDL reports
// the screen's, and a frame of SDL's size would be cut off or leave part of the window
// unpainted. On X the window itself is asked; elsewhere SDL's figure is the real one.
glm::ivec2 RealDrawableSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) &&
            attributes.width > 0 && attributes.height > 0)
            return {attributes.width, attributes.height};
    }
#endif
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

// A window asked for larger than the screen would reach past its edges, where the HUD's
// corners are: it is made to fit the usable part of the first display. Only on a real
// display: the offscreen driver's pretend one has no edges to keep to.
glm::ivec2 FitToScreen(glm::ivec2 size) {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_Rect usable;
    if (driver == "offscreen" || driver == "dummy" || SDL_GetDisplayUsableBounds(0, &usable) != 0 ||
        usable.w <= 0 || usable.h <= 0)
        return size;
    glm::ivec2 fitted = glm::min(size, glm::ivec2{usable.w, usable.h});
    if (fitted != size)
        Log::Info("window {} x {} does not fit the screen's {} x {}: {} x {} instead", size.x, size.y,
                  usable.w, usable.h, fitted.x, fitted.y);
    return fitted;
}

}  // namespace

WindowDriver::WindowDriver(WindowDefinition definition) : impl_(std::make_unique<Impl>()) {
    if (definition.size.x <= 0 || definition.size.y <= 0) {
        Log::Warn("window size {} x {} is not usable: 1280 x 720 instead", definition.size.x,
                  definition.size.y);
        definition.size = {1280, 720};
    }
    impl_->definition = std::move(definition);
}

WindowDriver::~WindowDriver() {
    // GL objects go while their context is still current.
    renderer_.reset();
    if (impl_->context)
        SDL_GL_DeleteContext(impl_->context);
    if (impl_->window)
        SDL_DestroyWindow(impl_->window);
    if (impl_->padsStarted)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (impl_->videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string WindowDriver::Open() {
    if (renderer_)
        return {};
    Impl& d = *impl_;
    if (!d.videoStarted) {
        if (d.definition.offscreen)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return fmt::format("no video: {}", SDL_GetError());
        // With no display SDL falls back to a driver that shows nothing; a game nobody
        // can see must be asked for, not happen by accident.
        std::string driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if ((driver == "offscreen" || driver == "dummy") &&
            !(asked && SDL_strcasecmp(asked, driver.c_str()) == 0)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return "no display to open a window on (set DISPLAY or WAYLAND_DISPLAY, or "
                   "SDL_VIDEODRIVER=offscreen to "
                   "draw without one)";
        }
        d.videoStarted = true;
        // Gamepads are optional: the input system opens them as SDL reports them.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            d.padsStarted = true;
        else
            Log::Warn("no gamepad support: {}", SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (d.definition.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const glm::ivec2 size = FitToScreen(d.definition.size);
    d.window = SDL_CreateWindow(d.definition.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                size.x, size.y, flags);
    if (!d.window)
        return fmt::format("cannot open a window: {}", SDL_GetError());
    d.context = SDL_GL_CreateContext(d.window);
    if (!d.context)
        return fmt::format("no OpenGL 3.3 context: {}", SDL_GetError());
    SDL_GL_MakeCurrent(d.window, d.context);
    KeepSoftwareRendererMemory();
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->error().empty())
        return renderer->error();
    renderer_ = std::move(renderer);
    SetVSync(d.definition.vsync);
    DisplayMode::SetFullScreen(d.definition.fullscreen);
    DisplayMode::SetVSync(d.definition.vsync);
    d.displayRequests = DisplayMode::requests();
    Log::Info("window {} x {} on '{}', GL {}", drawableSize().x, drawableSize().y,
              SDL_GetCurrentVideoDriver(), reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return {};
}

void WindowDriver::Impl::PollEvents(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        for (auto& [id, listener] : listeners)
            listener(event);
        switch (event.type) {
            case SDL_QUIT:
                world.RequestQuit(0);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimised = false;
                        break;
                    default:
                        break;
                }
                // Per event, not per poll: a pause and its resume in one batch still both
                // reach the game, so its save-on-pause runs.
                UpdatePause(world);
                break;
            default:
                break;
        }
    }
}

void WindowDriver::Impl::UpdatePause(World& world) {
    bool wanted = minimised || !focused;
    if (wanted == paused)
        return;
    paused = wanted;
    world.SendApplicationPause(paused);
}

void WindowDriver::ApplyDisplayMode() {
    if (impl_->displayRequests == DisplayMode::requests())
        return;
    impl_->displayRequests = DisplayMode::requests();
    if (DisplayMode::fullScreen() != isFullscreen())
        SetFullscreen(DisplayMode::fullScreen());
    if (DisplayMode::vSync() != impl_->definition.vsync)
        SetVSync(DisplayMode::vSync());
}

bool WindowDriver::Frame(World& world, double deltaSeconds, Texture2D* capture,
                         const std::function<bool()>& captureThisFrame) {
    impl_->PollEvents(world);
    ApplyDisplayMode();
    // Closing the window ends the run before another frame is drawn.
    if (world.quitRequested())
        return false;
    impl_->drawable = RealDrawableSize(impl_->window);
    renderer_->SetTarget(drawableSize(), dpiScale());
    // Building a scene takes a while: what was drawn before (a loading screen) shows first.
    if (world.isLoadingScene())
        renderer_->PresentPending();
    world.Frame(deltaSeconds);
    // Read before the swap: afterwards the back buffer's content is undefined.
    if (capture && (!captureThisFrame || captureThisFrame()))
        *capture = renderer_->ReadPixels();
    if (!impl_->screenshotRequest.empty()) {
        const std::string path = std::move(impl_->screenshotRequest);
        impl_->screenshotRequest.clear();
        if (std::string error = Screenshot::WritePng(renderer_->ReadPixels(), path); !error.empty())
            Log::Error("screenshot: {}", error);
        else
            Log::Info("screenshot written to {}", path);
    }
    if (!impl_->presentsLate)
        SDL_GL_SwapWindow(impl_->window);
    return true;
}

void WindowDriver::Step(World& world, double deltaSeconds) {
    if (std::string error = Open(); !error.empty()) {
        Log::Error("{}", error);
        return;
    }
    Impl::Attachment attachment(world, renderer_.get());
    Frame(world, deltaSeconds, nullptr);
}

Texture2D WindowDriver::CaptureFrame(World& world, double deltaSeconds) {
    Texture2D image;
    if (std::string error = Open(); !error.empty()) {
        Log::Error("{}", error);
        return image;
    }
    Impl::Attachment attachment(world, renderer_.get());
    Frame(world, deltaSeconds, &image);
    return image;
}

int WindowDriver::Run(World& world, const RunLimits& limits) {
    if (std::string error = Open(); !error.empty()) {
        Log::Error("{}", error);
        world.SendApplicationQuit();
        return 1;
    }
    Impl& d = *impl_;
    Impl::Attachment attachment(world, renderer_.get());
    using Clock = std::chrono::steady_clock;
    const bool capture = !d.definition.screenshotPath.empty();
    // The game may ask for another frame rate while it runs (FrameRate), so the budget is
    // taken anew each frame.
    const auto frameBudget = [&d] {
        const int target = FrameRate::targetFrameRate();
        const double fps = target > 0                      ? target
                           : target == FrameRate::UNCAPPED ? 0.0
                                                           : d.definition.maxFramesPerSecond;
        return fps > 0.0
                   ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                   : Clock::duration::zero();
    };
    Texture2D lastFrame;
    RunProgress progress;
    auto previous = Clock::now();
    double delta = 1.0 / 60.0;  // the first frame has no predecessor to measure from
    while (!ShouldStop(world, limits, progress)) {
        auto start = Clock::now();
        if (progress.frames > 0)
            delta = std::chrono::duration<double>(start - previous).count();
        previous = start;
        // Reading a frame back stalls the pipeline, so only the frame that ends the run is
        // read, once it is known to be the last; every 60th as well, for a run that ends
        // unforeseen (the window closed), which then saves a frame at most a second old.
        auto lastOrEvery60th = [&] {
            RunProgress after = progress;
            after.Count(world.clock());
            return ShouldStop(world, limits, after) || progress.frames % 60 == 0;
        };
        if (!Frame(world, delta, capture ? &lastFrame : nullptr, lastOrEvery60th))
            break;
        progress.Count(world.clock());
        if (const auto budget = frameBudget(); budget > Clock::duration::zero()) {
            // With time to wait out, a frame shown late would be shown a whole wait later.
            renderer_->PresentPending();
            std::this_thread::sleep_until(start + budget);
        }
    }
    renderer_->PresentPending();
    world.SendApplicationQuit();
    int status = world.exitStatus();
    if (capture) {
        std::string error = progress.frames == 0
                                ? std::string("no frame was drawn to save as ") + d.definition.screenshotPath
                                : Screenshot::WritePng(lastFrame, d.definition.screenshotPath);
        if (!error.empty()) {
            Log::Error("screenshot: {}", error);
            if (status == 0)
                status = 1;
        } else {
            Log::Info("screenshot written to {}", d.definition.screenshotPath);
        }
    }
    return status;
}

void WindowDriver::RequestScreenshot(std::string path) {
    impl_->screenshotRequest = std::move(path);
}

int WindowDriver::AddEventListener(EventListener listener) {
    impl_->listeners.emplace_back(impl_->nextListenerId, std::move(listener));
    return impl_->nextListenerId++;
}

void WindowDriver::RemoveEventListener(int id) {
    std::erase_if(impl_->listeners, [id](const auto& entry) { return entry.first == id; });
}

void WindowDriver::SetSize(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        Log::Warn("window size {} x {} is not usable: kept as it is", size.x, size.y);
        return;
    }
    impl_->definition.size = size;
    impl_->drawable = {0, 0};
    if (impl_->window)
        SDL_SetWindowSize(impl_->window, size.x, size.y);
}

void WindowDriver::SetFullscreen(bool fullscreen) {
    impl_->definition.fullscreen = fullscreen;
    impl_->drawable = {0, 0};
    if (impl_->window)
        SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void WindowDriver::SetVSync(bool vsync) {
    Impl& d = *impl_;
    d.definition.vsync = vsync;
    if (!d.window || !renderer_)
        return;
    // Not every display can wait for vertical blank (the offscreen driver cannot); the
    // frame cap keeps the pace then.
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    // A swap that waits for the display keeps the pace and is best done at once; one that
    // does not waits only for the rasteriser, which the next frame's update can use.
    renderer_->PresentPending();
    d.presentsLate = SDL_GL_GetSwapInterval() == 0;
    if (d.presentsLate)
        renderer_->DeferPresent([window = d.window] { SDL_GL_SwapWindow(window); });
    else
        renderer_->DeferPresent({});
}

bool WindowDriver::vSync() const {
    return impl_->window ? SDL_GL_GetSwapInterval() != 0 : impl_->definition.vsync;
}

bool WindowDriver::isFullscreen() const {
    if (!impl_->window)
        return impl_->definition.fullscreen;
    return SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

glm::ivec2 WindowDriver::drawableSize() const {
    if (!impl_->window)
        return impl_->definition.size;
    if (impl_->drawable.x > 0 && impl_->drawable.y > 0)
        return impl_->drawable;
    return RealDrawableSize(impl_->window);
}

float WindowDriver::dpiScale() const {
    if (!impl_->window)
        return 1.0f;
    // SDL's two figures for one size, whether or not the window manager granted it.
    int w = 0, h = 0, pixels = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    SDL_GL_GetDrawableSize(impl_->window, &pixels, &h);
    return w > 0 ? static_cast<float>(pixels) / static_cast<float>(w) : 1.0f;
}

const RenderStats& WindowDriver::stats() const {
    return renderer_ ? renderer_->stats() : impl_->noStats;
}

}  // namespace ho
