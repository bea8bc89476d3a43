#pragma once
// Whole-file reads and crash-safe whole-file writes, the only way saves touch the disk.
//
// WriteFileAtomic writes to a temporary file in the same folder (so the rename cannot cross
// file systems), flushes and fsyncs it, renames it over the target and fsyncs the folder. A
// crash or power loss at any moment leaves the old file or the new one, never a mix; on any
// failure the temporary file is removed and the old file is untouched.
//
// ReadFileBytes returns the whole file or an error value: NOT_FOUND for a missing file (a first
// start), INVALID_DATA for an empty file or one larger than maxBytes, IO for anything the system
// refuses. Nothing here deletes a file it could not read.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/serial/Result.h"

namespace ho {

Result<void> WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);

Result<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path, size_t maxBytes = 64u << 20);

}  // namespace ho
