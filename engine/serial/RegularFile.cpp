/*
 * Opens files and picks write targets, refusing whatever is not a regular file. Opening comes
 * first and the type check second, on the descriptor itself. Choosing a target opens nothing: it
 * looks at the path, first without and then with its links followed. Both word their refusals
 * through the same helpers.
 */
#include "engine/serial/RegularFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace ho {
namespace {

// `how` joins the path and the type, as in "/dev/null: is a character device, not a regular file".
Error NotRegular(const std::filesystem::path& path, mode_t mode, std::string_view how = "is") {
    return Error{ErrorKind::IO,
                 fmt::format("{}: {} {}, not a regular file", path.string(), how, FileTypeName(mode)),
                 std::nullopt};
}

// The same for a path that was opened or looked at through its links: a link says so.
Error NotRegularFollowed(const std::filesystem::path& path, mode_t mode) {
    struct stat entry {};
    // `mode` describes the end of the link, so only a second look with lstat can tell that a link
    // was there; if that look fails, the message says plain "is".
    const bool link = ::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
    return NotRegular(path, mode, link ? "is a symbolic link to" : "is");
}

Error OpenError(const std::filesystem::path& path, int code) {
    return Error{code == ENOENT ? ErrorKind::NOT_FOUND : ErrorKind::IO,
                 fmt::format("{}: cannot open: {}", path.string(), std::strerror(code)), std::nullopt};
}

}  // namespace

std::string_view FileTypeName(mode_t mode) {
    // The mask drops the permission bits: 0100644 is compared as 0100000, a regular file.
    switch (mode & S_IFMT) {
        case S_IFREG:
            return "a regular file";
        case S_IFDIR:
            return "a folder";
        case S_IFIFO:
            return "a FIFO";
        case S_IFCHR:
            return "a character device";
        case S_IFBLK:
            return "a block device";
        case S_IFSOCK:
            return "a socket";
        case S_IFLNK:
            return "a symbolic link";
        default:
            return "not a file";
    }
}

Result<FileDescriptor> OpenRegularFile(const std::filesystem::path& path, int flags, mode_t mode) {
    // Without O_NONBLOCK, opening a FIFO could wait for its other end. O_NOCTTY keeps a terminal
    // from becoming the controlling one, and `mode` counts only when `flags` creates the file.
    FileDescriptor file(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
    if (!file.valid()) {
        // Saved at once, since the stat below may overwrite errno.
        const int code = errno;
        // A FIFO without a reader refuses a non-blocking writer (ENXIO), a folder a writer
        // (EISDIR): say what stands there rather than only why the open failed.
        struct stat info {};
        if (code != ENOENT && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            return NotRegularFollowed(path, info.st_mode);
        }
        return OpenError(path, code);
    }
    struct stat info {};
    // Asks the descriptor, not the path, so the answer holds for the file that was opened even if
    // the path was renamed since.
    if (::fstat(file.get(), &info) != 0) {
        return Error{ErrorKind::IO,
                     fmt::format("{}: cannot read its type: {}", path.string(), std::strerror(errno)),
                     std::nullopt};
    }
    if (!S_ISREG(info.st_mode)) {
        return NotRegularFollowed(path, info.st_mode);
    }
    // O_NONBLOCK means nothing to a regular file's reads and writes; cleared all the same, so
    // the descriptor behaves as any other.
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

Result<std::filesystem::path> ReplaceableTarget(const std::filesystem::path& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) {
        // A missing parent folder gives ENOENT too, so getting the path back does not promise that
        // it can be created.
        if (errno == ENOENT) {
            return path;
        }
        return Error{ErrorKind::IO,
                     fmt::format("{}: cannot look at it: {}", path.string(), std::strerror(errno)),
                     std::nullopt};
    }
    if (S_ISREG(entry.st_mode)) {
        return path;
    }
    if (!S_ISLNK(entry.st_mode)) {
        return NotRegular(path, entry.st_mode);
    }
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        return Error{ErrorKind::IO,
                     fmt::format("{}: is a symbolic link that leads nowhere ({})", path.string(),
                                 std::strerror(errno)),
                     std::nullopt};
    }
    if (!S_ISREG(target.st_mode)) {
        return NotRegular(path, target.st_mode, "is a symbolic link to");
    }
    char resolved[PATH_MAX];
    // rename acts on a link itself, so a caller that replaces the file needs the target's own
    // path; realpath gives it absolute, with links among its folders resolved too.
    if (!::realpath(path.c_str(), resolved)) {
        return Error{
            ErrorKind::IO,
            fmt::format("{}: cannot follow the symbolic link: {}", path.string(), std::strerror(errno)),
            std::nullopt};
    }
    return std::filesystem::path(resolved);
}

}  // namespace ho
