#include "engine/platform/LocalClock.h"

#include <chrono>
#include <ctime>

namespace ho {

int64_t LocalClock::NowTicks() {
    if (override_)
        return *override_;
    const auto now = std::chrono::system_clock::now();
    const int64_t micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    // The offset in force at this moment, summer time included.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    const int64_t offset = localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
    return FromUnix(micros, offset);
}

}  // namespace ho
