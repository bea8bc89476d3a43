/*
 * Reads whole files into memory, replaces files through a locked temporary, and renames damaged
 * ones out of the way. A write resolves its target, sweeps old temporaries, then creates, locks,
 * fills, syncs and closes its own before renaming it; each step relies on the one before. Both
 * readers share one template that sizes its buffer from the open file and reads until that is
 * full. System failures travel as errno codes and become Error values, so errno must be read
 * before another call can change it.
 */
#include "engine/serial/AtomicFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/serial/FileDescriptor.h"
#include "engine/serial/RegularFile.h"

namespace ho {
namespace {

namespace fs = std::filesystem;

// The random part mkstemp puts in place of "XXXXXX".
constexpr size_t TEMPORARY_SUFFIX = 6;

// Takes the code as an argument, so a caller can save errno before doing cleanup. Only ENOENT
// becomes NOT_FOUND; every other code becomes IO.
Error SystemError(const fs::path& path, std::string_view action, int code) {
    return Error{code == ENOENT ? ErrorKind::NOT_FOUND : ErrorKind::IO,
                 fmt::format("{}: cannot {}: {}", path.string(), action, std::strerror(code)), std::nullopt};
}

// write() may accept fewer bytes than asked: if 4 of 10 are taken, the next call starts at byte 4
// with 6 left. An empty span succeeds without a call. On false, errno still holds the cause for
// the caller.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Removes the temporaries "PREFIX" + six characters in `folder` that no write holds locked: those
// of a write that was killed before its rename. Anything odd (not a regular file, a link, a file
// that changed under us) is left where it is.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& prefix) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The exact length matters as well as the prefix: for target "a.sav" the prefix
        // ".a.sav.tmp-" has 11 characters, so only names of 17 are considered.
        if (name.size() != prefix.size() + TEMPORARY_SUFFIX || !name.starts_with(prefix)) {
            continue;
        }
        FileDescriptor file(
            ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        struct stat named {};
        // The lock attempt does not wait: when a live write holds the lock, it fails and the file
        // is skipped.
        if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        // unlink() works by name, while the lock is on the opened file. The name may have been
        // renamed or reused since the open, so device and inode must still match.
        if (::lstat(it->path().c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino) {
            ::unlink(it->path().c_str());
        }
    }
}

template <class Buffer>
Result<Buffer> ReadRegularFile(const fs::path& path, size_t maxBytes, bool allowEmpty) {
    Result<FileDescriptor> opened = OpenRegularFile(path, O_RDONLY);
    if (!opened) {
        return opened.Failure();
    }
    const FileDescriptor& file = opened.Value();
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return SystemError(path, "read its size", errno);
    }
    if (info.st_size == 0 && !allowEmpty) {
        return Error{ErrorKind::INVALID_DATA, fmt::format("{}: the file is empty", path.string()),
                     std::nullopt};
    }
    // Checked before the buffer is allocated. The limit is inclusive: with a maxBytes of
    // 67,108,864, a file of that size passes and one byte more is refused.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        return Error{
            ErrorKind::INVALID_DATA,
            fmt::format("{}: {} bytes, more than the limit of {}", path.string(), info.st_size, maxBytes),
            std::nullopt};
    }
    // Parentheses select the count-and-fill constructor, giving st_size zero bytes for both the
    // vector and the string. Bytes appended to the file after fstat are not read.
    Buffer bytes(static_cast<size_t>(info.st_size), {});
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return SystemError(path, "read", errno);
        }
        // A zero return means end of file before the expected size; without this exit the loop
        // would never finish.
        if (n == 0) {
            return Error{ErrorKind::IO,
                         fmt::format("{}: the file shrank while being read ({} of {} bytes)", path.string(),
                                     done, bytes.size()),
                         std::nullopt};
        }
        done += static_cast<size_t>(n);
    }
    return bytes;
}

}  // namespace

Result<void> WriteFileAtomic(const fs::path& path, std::span<const uint8_t> bytes) {
    Result<fs::path> replaceable = ReplaceableTarget(path);
    if (!replaceable) {
        return replaceable.Failure();
    }
    const fs::path& target = replaceable.Value();
    // A bare file name has no parent path, so its temporary goes in the current folder.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // Appended piece by piece: g++ 12's release build warns falsely (-Wrestrict) about
    // `"." + string` here.
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".tmp-";
    // Runs before mkstemp, so this call's own temporary is not among the candidates.
    RemoveStaleTemporaries(folder, prefix);

    std::string pattern = (folder / (prefix + std::string(TEMPORARY_SUFFIX, 'X'))).string();
    // mkstemp overwrites the X characters in place, so from here on `pattern` is the real name of
    // the temporary.
    const int raw = ::mkstemp(pattern.data());
    if (raw < 0) {
        Error error = SystemError(path, "create a temporary file beside it", errno);
        // ENOENT here would otherwise yield NOT_FOUND, which callers read as a first start rather
        // than a failed write.
        error.kind = ErrorKind::IO;
        return error;
    }
    FileDescriptor file(raw);
    const auto fail = [&](std::string_view action) {
        // Saved first because unlink() may overwrite errno.
        const int code = errno;
        ::unlink(pattern.c_str());
        Error error = SystemError(path, action, code);
        error.kind = ErrorKind::IO;
        return error;
    };
    // The lock tells a later write that this temporary is in use. It lives on a second
    // descriptor of the same open file, so it outlasts the checked close below until the
    // rename is done.
    FileDescriptor lock(::dup(raw));
    if (!lock.valid() || ::flock(lock.get(), LOCK_EX) != 0) {
        return fail("lock its temporary file");
    }
    if (!WriteAll(file.get(), bytes)) {
        return fail("write");
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (::fsync(file.get()) != 0) {
        return fail("sync");
    }
    if (!file.Close()) {
        return fail("close");
    }
    if (::rename(pattern.c_str(), target.c_str()) != 0) {
        return fail("replace");
    }
    // The rename itself is only durable once the folder's entry is on disk.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) {
        ::fsync(dir.get());
    }
    return {};
}

Result<std::vector<uint8_t>> ReadFileBytes(const fs::path& path, size_t maxBytes) {
    return ReadRegularFile<std::vector<uint8_t>>(path, maxBytes, false);
}

Result<std::string> ReadTextFile(const fs::path& path, size_t maxBytes) {
    return ReadRegularFile<std::string>(path, maxBytes, true);
}

Result<fs::path> MoveAside(const fs::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // The stamp is taken once, so retries within a call differ only in the number, which first
    // appears as "-2".
    for (int copy = 1;; ++copy) {
        const fs::path aside = copy == 1 ? fmt::format("{}.{}.bad", path.string(), stamp)
                                         : fmt::format("{}.{}-{}.bad", path.string(), stamp, copy);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            return aside;
        }
        if (errno == EEXIST) {
            continue;
        }
        // A file system that cannot refuse to replace in the rename itself: look first.
        if (errno == EINVAL || errno == ENOSYS) {
            struct stat taken {};
            // lstat does not follow links, so even a dangling link counts as a taken name and
            // moves on to the next number.
            if (::lstat(aside.c_str(), &taken) == 0) {
                continue;
            }
            if (::rename(path.c_str(), aside.c_str()) == 0) {
                return aside;
            }
        }
        return SystemError(path, fmt::format("move it aside to {}", aside.string()), errno);
    }
}

}  // namespace ho
