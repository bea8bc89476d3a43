#pragma once
// Moving damaged files out of the way instead of deleting them: each keeps its bytes under a
// name of its own, "NAME.bad-YYYYMMDD-HHMMSS" (local time), with "-2", "-3" ... added when an
// earlier copy of the same second already has that name, so no damaged copy ever replaces
// another. Files set aside together share one stamp, so a pair stays recognisable as a pair.
#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/serial/Result.h"

namespace ho {

struct SetAsideFile {
    std::filesystem::path from;
    std::filesystem::path to;
};

// Renames every file of `files` that exists to its set-aside name (missing ones are skipped).
// Returns what went where; an error leaves the files not yet moved in place.
Result<std::vector<SetAsideFile>> SetAside(
    std::span<const std::filesystem::path> files,
    std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

// "a.dat as a.dat.bad-20260101-120000 and b.dat as b.dat.bad-20260101-120000" (file names only).
std::string DescribeSetAside(std::span<const SetAsideFile> moved);

}  // namespace ho
