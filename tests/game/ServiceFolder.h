#pragma once
// A data folder of the test's own for the games service's file, removed afterwards.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ho::test {

class ServiceFolder {
public:
    explicit ServiceFolder(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               ("hollowoak-games-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ServiceFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ServiceFolder(const ServiceFolder&) = delete;
    ServiceFolder& operator=(const ServiceFolder&) = delete;

    std::filesystem::path file() const { return dir_ / "games-service.json"; }
    const std::filesystem::path& dir() const { return dir_; }
    void Write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The damaged files kept beside the store.
    std::vector<std::filesystem::path> Kept() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().extension() == ".bad")
                out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::filesystem::path dir_;
};

}  // namespace ho::test
