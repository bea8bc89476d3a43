/*
 * Resolves the folder for the game's files, creates it, and probes whether it can be written.
 * Prepare takes the override or the environment's answer, makes it absolute, creates and checks
 * it, and stores it for path(). CheckWritable uses only its argument, so it needs no earlier
 * Prepare and can be repeated.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/serial/FileDescriptor.h"

namespace ho {

std::string DataFolder::path_;

const std::string& DataFolder::path() { return path_; }

static std::string FromEnvironment(std::string& error) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/hollowoak";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        error = "cannot find the data folder: HOME is not set (use --data-dir DIR)";
        return {};
    }
    return std::string(home) + "/.local/share/hollowoak";
}

std::optional<std::string> DataFolder::Prepare(const std::optional<std::string>& override, std::string& error) {
    std::string folder = override ? *override : FromEnvironment(error);
    if (folder.empty()) {
        // An empty override gets here without a message, while FromEnvironment has already set its
        // own.
        if (error.empty()) error = "the data folder path is empty";
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec) {
        error = "cannot resolve the data folder '" + folder + "': " + ec.message();
        return std::nullopt;
    }
    // Parents get the usual permissions; the folder itself is private to the user.
    std::filesystem::create_directories(absolute.parent_path(), ec);
    // EEXIST also covers a plain file of that name, so the folder check below is still needed. An
    // existing folder keeps its mode.
    if (::mkdir(absolute.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create the data folder '" + absolute.string() + "': " + std::strerror(errno);
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(absolute, ec)) {
        error = "the data folder '" + absolute.string() + "' is not a folder";
        return std::nullopt;
    }
    // With /home/u as working directory, "a/../b" becomes "/home/u/b/".
    std::string result = absolute.lexically_normal().string();
    if (result.back() != '/') result += '/';
    // Stored only after every check, so a failed Prepare leaves the earlier path in place.
    path_ = result;
    return result;
}

Result<void> DataFolder::CheckWritable(const std::string& folder) {
    // An unnamed file costs no folder entry; file systems without them get a named one,
    // removed at once.
    FileDescriptor probe(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    int code = errno;
    // Only these two codes lead to the named file; others, such as EACCES or EROFS, go straight
    // into the error.
    if (!probe.valid() && (code == EOPNOTSUPP || code == EISDIR)) {
        // mkstemp replaces the X's inside this string, so unlink then gets the real name.
        std::string pattern = (std::filesystem::path(folder) / ".write-probe-XXXXXX").string();
        probe = FileDescriptor(::mkstemp(pattern.data()));
        code = errno;
        if (probe.valid())
            ::unlink(pattern.c_str());
    }
    if (probe.valid())
        return {};
    return Error{ErrorKind::IO, "the data folder '" + folder + "' cannot be written: " + std::strerror(code),
                 std::nullopt};
}

}  // namespace ho
