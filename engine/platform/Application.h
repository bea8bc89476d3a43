#pragma once
// Process-level services: opening links in the user's browser and the signals that
// end a run the same way closing the window does.
#include <string>

namespace ho {

class Application {
public:
    // Opens an http or https link with xdg-open, started directly (never through a
    // shell, so the link cannot run commands). Other schemes and links with control
    // characters are refused and logged. True if xdg-open was started.
    static bool OpenURL(const std::string& url);
    // Whether OpenURL would accept the link.
    static bool IsOpenableURL(const std::string& url);

    // SIGINT and SIGTERM ask the running frame driver to stop and take the quit path
    // (FrameDriver::stopSignal() says which came); a second one ends the process at once.
    static void InstallQuitSignals();
    // "SIGINT", "SIGTERM", or "signal N", for messages.
    static std::string SignalName(int signal);
};

}  // namespace ho
