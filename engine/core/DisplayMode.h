#pragma once
// What the game asks of its window while it runs: full screen or a window, and whether each
// frame waits for the display's refresh (vsync). A window driver takes both from its
// definition when it opens and applies each request made after that before its next frame,
// once: a window the desktop took out of full screen stays as the desktop left it until the
// game asks again. The headless driver has no window and only keeps them.
#include <cstdint>

namespace ho {

class DisplayMode {
public:
    static bool fullScreen() { return fullScreen_; }
    static bool vSync() { return vSync_; }
    static void SetFullScreen(bool fullScreen) {
        fullScreen_ = fullScreen;
        ++requests_;
    }
    static void SetVSync(bool vSync) {
        vSync_ = vSync;
        ++requests_;
    }
    // Counts the requests, so a driver sees which it has not applied yet.
    static uint64_t requests() { return requests_; }

private:
    static inline bool fullScreen_ = false;
    static inline bool vSync_ = true;
    static inline uint64_t requests_ = 0;
};

}  // namespace ho
