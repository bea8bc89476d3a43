#pragma once
// A folder of the test's own under the system's temporary folder: empty when it is made,
// removed with all it holds when it goes. The process id is part of its name, so test
// programs running side by side (ctest -j) never share one.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace ho::test {

class TempFolder {
public:
    // "hollowoak-NAME-PID"; a '/' in the name (a parameterised test's) becomes '-'.
    explicit TempFolder(std::string name) {
        std::replace(name.begin(), name.end(), '/', '-');
        path_ =
            std::filesystem::temp_directory_path() / ("hollowoak-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Every name in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

}  // namespace ho::test
