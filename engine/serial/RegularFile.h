#pragma once
// The one check every file the game or its tools read or replace goes through. A path from a
// person (a script, a preference file, a save tool's input, a dump or screenshot target) may
// name a FIFO, a device or a folder. None of those is read or replaced: reading a FIFO waits
// for a writer forever, /dev/zero never ends, and renaming a file over /dev/full replaces the
// device. Nothing here blocks on open, and every error names the path and what stands there.
#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "engine/serial/FileDescriptor.h"
#include "engine/serial/Result.h"

namespace ho {

// Opens `path` with `flags` (O_RDONLY, or O_WRONLY | O_APPEND | O_CREAT, ...) and keeps it only
// if it is a regular file, reached directly or through symbolic links. The open itself does not
// block (O_NONBLOCK); the descriptor returned blocks as usual. NOT_FOUND for a missing file.
Result<FileDescriptor> OpenRegularFile(const std::filesystem::path& path, int flags, mode_t mode = 0644);

// Where a write meant for `path` may go: `path` itself when nothing stands there or a regular
// file does, the file a symbolic link leads to when that is a regular file (the link is kept),
// and an error for anything else, a link to nothing included.
Result<std::filesystem::path> ReplaceableTarget(const std::filesystem::path& path);

// "a FIFO", "a folder", "a character device" ... for messages.
std::string_view FileTypeName(mode_t mode);

}  // namespace ho
