#pragma once
// A data folder of one's own for a test, removed afterwards, with the few file operations the
// save tests check files with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serial/AtomicFile.h"
#include "tests/engine/serial/NrbfBytes.h"
#include "tests/game/TempFolder.h"

namespace ho::test {

class SaveFolder : public TempFolder {
public:
    SaveFolder()
        : TempFolder("saves-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name())) {}

    void Put(const std::string& name, const Bytes& bytes) const {
        ASSERT_TRUE(WriteFileAtomic(path() / name, bytes).IsOk()) << name;
    }
    // The file's bytes, or nothing when it cannot be read.
    Bytes Get(const std::string& name) const {
        Result<std::vector<uint8_t>> bytes = ReadFileBytes(path() / name);
        return bytes ? bytes.Value() : Bytes{};
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(path() / name); }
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
};

}  // namespace ho::test
