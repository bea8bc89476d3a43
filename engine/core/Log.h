#pragma once
// The engine's log: stderr and `player.log` in the data folder, with a capture for tests.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/Result.h"

namespace ho {

enum class LogLevel { TRACE, DEBUG, INFO, WARN, ERROR, OFF };

class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    template <class... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        Emit(LogLevel::DEBUG, f, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Emit(LogLevel::INFO, f, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Warn(fmt::format_string<Args...> f, Args&&... args) {
        Emit(LogLevel::WARN, f, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Emit(LogLevel::ERROR, f, std::forward<Args>(args)...);
    }

    // Messages below this level are dropped (stderr and file alike).
    static void SetLevel(LogLevel level);
    static LogLevel level();
    // Also append every message to this file. Only a regular file is appended to (a FIFO or
    // a device in its place is refused without waiting on it); the error says why not.
    static Result<void> OpenFile(const std::string& path);
    static void CloseFile();
    // Whether messages go to stderr (tests turn it off while capturing).
    static void SetStderr(bool enabled);

    // Parses "trace", "debug", "info", "warn", "error" or "off".
    static bool ParseLevel(std::string_view text, LogLevel& out);

private:
    template <class... Args>
    static void Emit(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
        if (level < Log::level()) return;
        Write(level, fmt::format(f, std::forward<Args>(args)...));
    }
    friend class LogCapture;
};

// Collects every message written while it lives (and keeps them off stderr).
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // True if some message contains `text`.
    bool Contains(std::string_view text) const;

private:
    std::vector<Entry> entries_;
    LogCapture* previous_;
    bool previousStderr_;
    friend class Log;
};

}  // namespace ho
