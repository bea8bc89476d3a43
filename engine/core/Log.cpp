/*
 * Drops a message below the threshold, then hands it to up to three sinks: the current capture,
 * stderr and an open file. All three hang off one static state object, which the setters, OpenFile
 * and the captures change in place, so a change applies to the next message written anywhere in
 * the process.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <fmt/chrono.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/serial/RegularFile.h"

namespace ho {
namespace {

struct LogState {
    LogLevel level = LogLevel::INFO;
    bool toStderr = true;
    std::FILE* file = nullptr;
    LogCapture* capture = nullptr;
};

// Built on the first call, so logging already works from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::TRACE: return "trace";
        case LogLevel::DEBUG: return "debug";
        case LogLevel::INFO: return "info";
        case LogLevel::WARN: return "warn";
        case LogLevel::ERROR: return "error";
        case LogLevel::OFF: return "off";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // Levels compare in enum order with OFF highest, so a threshold of OFF drops everything. The
    // second test refuses a message sent at OFF itself, which would pass any threshold.
    if (level < state.level || level == LogLevel::OFF) return;
    if (state.capture) state.capture->entries_.push_back({level, std::string(message)});
    if (state.toStderr) fmt::print(stderr, "[{}] {}\n", LevelName(level), message);
    if (state.file) {
        auto now = std::chrono::system_clock::now();
        // Keeps the part below one second: 1500123 ms since the epoch leaves 123.
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        fmt::print(state.file, "{:%Y-%m-%d %H:%M:%S}.{:03} [{}] {}\n", local, ms, LevelName(level), message);
        std::fflush(state.file);
    }
}

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::level() { return State().level; }
void Log::SetStderr(bool enabled) { State().toStderr = enabled; }

Result<void> Log::OpenFile(const std::string& path) {
    // The old file goes first, so a failed open leaves no log file rather than the previous one.
    CloseFile();
    Result<FileDescriptor> opened = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT);
    if (!opened)
        return opened.Failure();
    State().file = ::fdopen(opened.Value().get(), "a");
    if (!State().file)
        return ho::Error{ErrorKind::IO, fmt::format("{}: cannot open: {}", path, std::strerror(errno)),
                         std::nullopt};
    // The stream owns the descriptor once fdopen succeeds. Without the release it would have two
    // owners and be closed twice.
    opened.Value().Release();
    return {};
}

void Log::CloseFile() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    for (LogLevel level : {LogLevel::TRACE, LogLevel::DEBUG, LogLevel::INFO, LogLevel::WARN, LogLevel::ERROR,
                           LogLevel::OFF}) {
        if (text == LevelName(level)) {
            out = level;
            return true;
        }
    }
    return false;
}

// Captures nest: only the innermost receives messages, and each restores what it found, so they
// must be destroyed in reverse order of creation.
LogCapture::LogCapture() : previous_(State().capture), previousStderr_(State().toStderr) {
    State().capture = this;
    State().toStderr = false;
}

LogCapture::~LogCapture() {
    State().capture = previous_;
    State().toStderr = previousStderr_;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const Entry& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace ho
