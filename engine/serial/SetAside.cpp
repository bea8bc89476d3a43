/*
 * Renames a set of files in two passes: first it looks for one suffix under which no target name
 * is taken, then it moves the files one by one. The search must come first, because rename
 * silently replaces a file that already has the target name.
 */
#include "engine/serial/SetAside.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace ho {
namespace {

// lstat, so a symbolic link to nothing still counts as a name in use.
bool Exists(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string Stamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// += extends the file name where /= would start a folder level, so the copy stays beside the
// original.
std::filesystem::path Aside(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path aside = file;
    aside += ".bad-" + suffix;
    return aside;
}

}  // namespace

Result<std::vector<SetAsideFile>> SetAside(std::span<const std::filesystem::path> files,
                                           std::chrono::system_clock::time_point when) {
    std::vector<SetAsideFile> moves;
    for (const auto& file : files)
        if (Exists(file))
            moves.push_back({file, {}});
    // One suffix that is free for every file of the set.
    const std::string stamp = Stamp(when);
    std::string suffix = stamp;
    // If a.dat already has a copy from this second and b.dat has none, both still go on to "-2".
    for (int n = 2;; ++n) {
        bool free = true;
        for (const SetAsideFile& move : moves)
            free = free && !Exists(Aside(move.from, suffix));
        if (free)
            break;
        suffix = fmt::format("{}-{}", stamp, n);
    }
    // Earlier moves are not undone when a later one fails. A path may appear only once in `files`:
    // a second rename of it would find nothing and fail.
    for (SetAsideFile& move : moves) {
        move.to = Aside(move.from, suffix);
        if (std::rename(move.from.c_str(), move.to.c_str()) != 0) {
            return Error{ErrorKind::IO,
                         fmt::format("{}: cannot move it aside to {}: {}", move.from.string(),
                                     move.to.filename().string(), std::strerror(errno)),
                         std::nullopt};
        }
    }
    return moves;
}

std::string DescribeSetAside(std::span<const SetAsideFile> moved) {
    std::string text;
    for (size_t i = 0; i < moved.size(); ++i) {
        if (i > 0)
            text += " and ";
        text += fmt::format("{} as {}", moved[i].from.filename().string(), moved[i].to.filename().string());
    }
    return text;
}

}  // namespace ho
