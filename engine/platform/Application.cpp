#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"

extern char** environ;

namespace ho {

bool Application::IsOpenableURL(const std::string& url) {
    bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        Log::Warn("Refusing to open '{}': only http and https links are opened", url);
        return false;
    }
    // "--" is not understood by xdg-open; the scheme check above already rules out
    // anything that could read as an option.
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warn("Could not start xdg-open for '{}' (error {})", url, rc);
        return false;
    }
    // Reap it without blocking the frame: xdg-open returns quickly once the browser runs.
    signal(SIGCHLD, SIG_IGN);
    return true;
}

static void OnQuitSignal(int signal) {
    FrameDriver::RequestStopFromSignal(signal);
}

void Application::InstallQuitSignals() {
    FrameDriver::ClearStopSignal();
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    // The first signal asks for the orderly quit; a second one, should that quit hang,
    // ends the process as the signal always does.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::string Application::SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "signal " + std::to_string(signal);
    }
}

}  // namespace ho
