#pragma once
// The device's local date and time, counted the way .NET counts it: ticks of 100 ns since
// 0001-01-01 00:00 of the local calendar. Timers kept in the save files are in these units
// (or in ticks / 10000, milliseconds), so a file keeps its meaning wherever it was written.
// It is local time, not a monotonic clock: it jumps when the user moves the device clock or
// the summer time begins or ends, and whoever waits on it trusts it.
#include <cstdint>
#include <optional>

namespace ho {

class LocalClock {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    // 1970-01-01 00:00 in ticks.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    static int64_t NowTicks();
    static int64_t NowMilliseconds() { return NowTicks() / TICKS_PER_MILLISECOND; }

    // Holds the clock at `ticks` until called with nothing (tests, and scripts that need a
    // day to pass).
    static void SetOverride(std::optional<int64_t> ticks) { override_ = ticks; }

    // The ticks of a moment given in microseconds since the Unix epoch, seen from a time zone
    // `utcOffsetSeconds` east of UTC.
    static constexpr int64_t FromUnix(int64_t unixMicroseconds, int64_t utcOffsetSeconds) {
        return UNIX_EPOCH_TICKS + (unixMicroseconds + utcOffsetSeconds * 1'000'000) * 10;
    }

private:
    static inline std::optional<int64_t> override_;
};

}  // namespace ho
