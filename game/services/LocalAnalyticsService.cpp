#include "game/services/LocalAnalyticsService.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/serial/RegularFile.h"

namespace ho {
namespace {

// The local clock's date and time, to the second: "2026-05-01T18:30:00".
std::string LocalTimeText() {
    const int64_t ticks = LocalClock::NowTicks() - LocalClock::UNIX_EPOCH_TICKS;
    std::time_t seconds = static_cast<std::time_t>(ticks / LocalClock::TICKS_PER_SECOND);
    if (ticks < 0 && ticks % LocalClock::TICKS_PER_SECOND != 0)
        --seconds;
    std::tm local{};
    char text[32] = "";
    // The ticks already count local time: broken down as they stand, without a time zone.
    if (gmtime_r(&seconds, &local))
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

}  // namespace

bool LocalAnalyticsService::CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json line;
    line["time"] = LocalTimeText();
    line["event"] = eventName;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters)
        values[name] = value;
    line["parameters"] = std::move(values);
    // Names come from the game, but a stray byte must not make the line unreadable.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    Result<FileDescriptor> file = OpenRegularFile(file_, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (!file) {
        Log::Error("Analytics: cannot write '{}': {}", file_.string(), file.Failure().message);
        return false;
    }
    // One write, so that a line is never interleaved with another writer's or cut in two
    // by a crash between two writes.
    const ssize_t written = ::write(file.Value().get(), text.data(), text.size());
    const char* failure = written < 0                                    ? std::strerror(errno)
                          : written != static_cast<ssize_t>(text.size()) ? "the line was cut short"
                          : !file.Value().Close()                        ? std::strerror(errno)
                                                                         : nullptr;
    if (failure) {
        Log::Error("Analytics: writing '{}' failed: {}", file_.string(), failure);
        return false;
    }
    Log::Info("Analytics: '{}' written to {}", eventName, file_.string());
    return true;
}

}  // namespace ho
