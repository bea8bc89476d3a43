#pragma once
// Whole-file reads and crash-safe whole-file writes, the only way saves touch the disk.
//
// WriteFileAtomic writes to a temporary file in the same folder (so the rename cannot cross
// file systems), flushes and fsyncs it, renames it over the target and fsyncs the folder. A
// crash or power loss at any moment leaves the old file or the new one, never a mix; on any
// failure the temporary file is removed and the old file is untouched. Only a regular file is
// replaced (a symbolic link to one is kept and its file replaced); a FIFO, a device or a folder
// at the target is refused and left alone. Temporaries of the same target left by a write that
// was killed (".NAME.tmp-XXXXXX") are removed by the next write; a write in progress holds a
// lock on its temporary, so another process's live write is never disturbed.
//
// ReadFileBytes returns the whole file or an error value: NOT_FOUND for a missing file (a first
// start), INVALID_DATA for an empty file or one larger than maxBytes, IO for anything that is
// not a regular file and anything the system refuses. Opening never blocks (a FIFO is refused,
// not waited on). Nothing here deletes a file it could not read.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/serial/Result.h"

namespace ho {

Result<void> WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);

Result<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path, size_t maxBytes = 64u << 20);

// The same checks for a text a person wrote (a script, a JSON file), which may be empty.
Result<std::string> ReadTextFile(const std::filesystem::path& path, size_t maxBytes);

// Keeps a damaged file under a name of its own, "FILE.YYYYMMDD-HHMMSS.bad" in UTC (with
// "-2", "-3" ... before ".bad" when that name is taken), so that no kept copy ever replaces an
// earlier one. Returns the new path.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& path);

}  // namespace ho
