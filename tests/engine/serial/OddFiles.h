#pragma once
// Files that are not regular files, for the tests of everything that reads or replaces one: a
// FIFO, a folder, a device node and symbolic links to a device and to a FIFO. The device is a
// node of the test's own with /dev/null's numbers, made only where the tests may (as root), so
// a broken check could only ever replace that node.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ho::test {

struct OddFile {
    std::filesystem::path path;
    std::string kind;  // what the messages say stands there: "is a FIFO", ...
};

// Makes them in `folder` (which must exist) and lists those made.
inline std::vector<OddFile> MakeOddFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<OddFile> made;
    if (::mkfifo((folder / "fifo").c_str(), 0600) == 0) {
        made.push_back({folder / "fifo", "is a FIFO"});
    }
    if (fs::create_directory(folder / "folder")) {
        made.push_back({folder / "folder", "is a folder"});
    }
    if (::mknod((folder / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        made.push_back({folder / "device", "is a character device"});
        if (::symlink((folder / "device").c_str(), (folder / "link-to-device").c_str()) == 0) {
            made.push_back({folder / "link-to-device", "is a symbolic link to a character device"});
        }
    }
    if (::symlink((folder / "fifo").c_str(), (folder / "link-to-fifo").c_str()) == 0) {
        made.push_back({folder / "link-to-fifo", "is a symbolic link to a FIFO"});
    }
    return made;
}

// The type of what stands at `path` itself (a link is a link): a replaced one shows here.
inline mode_t FileTypeAt(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

}  // namespace ho::test
