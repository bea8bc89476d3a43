#pragma once
// A data folder of one's own for a test, removed afterwards, with the few file operations the
// save tests check files with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/serial/AtomicFile.h"
#include "tests/engine/serial/NrbfBytes.h"

namespace ho::test {

class SaveFolder {
public:
    SaveFolder() : path_(std::filesystem::temp_directory_path() / ("hollowoak-saves-" + TestName())) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~SaveFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void Put(const std::string& name, const Bytes& bytes) const {
        ASSERT_TRUE(WriteFileAtomic(path_ / name, bytes).IsOk()) << name;
    }
    // The file's bytes, or nothing when it cannot be read.
    Bytes Get(const std::string& name) const {
        Result<std::vector<uint8_t>> bytes = ReadFileBytes(path_ / name);
        return bytes ? bytes.Value() : Bytes{};
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    // Every name in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The copies of `name` kept aside as damaged ("NAME.STAMP.bad").
    std::vector<std::string> KeptAside(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& entry : NamesStartingWith(name + "."))
            if (entry.ends_with(".bad"))
                out.push_back(entry);
        return out;
    }
    // The names that start with `prefix`.
    std::vector<std::string> NamesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& name : Names())
            if (name.starts_with(prefix))
                out.push_back(name);
        return out;
    }

private:
    // The process and the test, in one folder name (a parameterised test's name holds a '/').
    static std::string TestName() {
        std::string name =
            std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    std::filesystem::path path_;
};

}  // namespace ho::test
