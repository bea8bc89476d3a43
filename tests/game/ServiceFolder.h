#pragma once
// A data folder of the test's own for the games service's file (and whatever else a test
// keeps there), removed afterwards.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/game/TempFolder.h"

namespace ho::test {

class ServiceFolder : public TempFolder {
public:
    explicit ServiceFolder(const std::string& name) : TempFolder("games-" + name) {}

    std::filesystem::path file() const { return path() / "games-service.json"; }
    void Write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The damaged files kept beside the store, sorted.
    std::vector<std::filesystem::path> Kept() const {
        std::vector<std::filesystem::path> out;
        for (const std::string& name : Names())
            if (name.ends_with(".bad"))
                out.push_back(path() / name);
        return out;
    }
};

}  // namespace ho::test
