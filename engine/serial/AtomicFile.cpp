/*
 * Replaces a file's contents in one step and reads a file back whole under a size limit, using
 * POSIX calls and reporting failures as Error values that name the path. The write goes through a
 * temporary sibling in a fixed order: write, sync, close, rename, then a sync of the folder. Both
 * directions loop over partial transfers, and both hold their descriptors in a small owner that
 * closes them on early returns.
 */
#include "engine/serial/AtomicFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace ho {
namespace {

// Only ENOENT becomes NOT_FOUND. The code is a parameter because a later call may already have
// changed errno.
Error SystemError(const std::filesystem::path& path, std::string_view action, int code) {
    return Error{code == ENOENT ? ErrorKind::NOT_FOUND : ErrorKind::IO,
                 fmt::format("{}: cannot {}: {}", path.string(), action, std::strerror(code)), std::nullopt};
}

// One write may take fewer bytes than asked, so the loop goes on from done. On false, errno still
// holds the cause, which the caller's fail() reads.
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

// Closes the descriptor on every path out of a function.
class FileDescriptor {
public:
    // Takes ownership. A negative value, as a failed open returns, is kept for get() to show and
    // is skipped by the destructor.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor a second time.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // close() reports write-back errors on some file systems, so the write path checks it.
    bool Close() {
        // The member is cleared before the call, so the destructor cannot close this number again
        // even when close fails; by then it may belong to another file.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

}  // namespace

Result<void> WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string temporaryName = ".";
    temporaryName += path.filename().string();
    temporaryName += ".tmp-XXXXXX";
    std::string pattern = (folder / temporaryName).string();
    // mkstemp fills in the XXXXXX in place, so from here on pattern is the real name that unlink
    // and rename need.
    const int raw = ::mkstemp(pattern.data());
    if (raw < 0) {
        Error error = SystemError(path, "create a temporary file beside it", errno);
        // A missing folder gives ENOENT; a failed write must not come out as NOT_FOUND, which
        // callers take for a first start.
        error.kind = ErrorKind::IO;
        return error;
    }
    FileDescriptor file(raw);
    const auto fail = [&](std::string_view action) {
        // Saved first, because unlink may overwrite errno.
        const int code = errno;
        ::unlink(pattern.c_str());
        Error error = SystemError(path, action, code);
        error.kind = ErrorKind::IO;
        return error;
    };
    if (!WriteAll(file.get(), bytes)) {
        return fail("write");
    }
    // The data has to be on disk before the rename, or a power loss could leave the target name
    // pointing at incomplete contents.
    if (::fsync(file.get()) != 0) {
        return fail("sync");
    }
    if (!file.Close()) {
        return fail("close");
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        return fail("replace");
    }
    // The rename itself is only durable once the folder's entry is on disk.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
    return {};
}

Result<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path, size_t maxBytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        return SystemError(path, "open", errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return SystemError(path, "read its size", errno);
    }
    // A folder or a device can be opened too, but its st_size does not say how many bytes a read
    // will give.
    if (!S_ISREG(info.st_mode)) {
        return Error{ErrorKind::IO, fmt::format("{}: not a regular file", path.string()), std::nullopt};
    }
    if (info.st_size == 0) {
        return Error{ErrorKind::INVALID_DATA, fmt::format("{}: the file is empty", path.string()),
                     std::nullopt};
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        return Error{
            ErrorKind::INVALID_DATA,
            fmt::format("{}: {} bytes, more than the limit of {}", path.string(), info.st_size, maxBytes),
            std::nullopt};
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return SystemError(path, "read", errno);
        }
        // Without this test a file cut short after fstat would keep the loop turning forever, as
        // read goes on returning 0.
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

}  // namespace ho
