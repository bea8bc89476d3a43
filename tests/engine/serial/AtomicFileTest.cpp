/*
 * Checks on a real folder that writing a file either replaces it whole or leaves the old content,
 * and that reading reports bad files as errors. Each test works in its own temporary folder, made
 * in SetUp and removed in TearDown, and a leftover temporary file shows up as an extra entry in
 * it.
 */
#include "engine/serial/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace ho {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folder.
        folder_ = fs::temp_directory_path() / ("hollowoak-atomic-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left this folder behind; stale entries would upset the
        // entry counts. Removing a missing path is no error.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    size_t EntriesInFolder() const {
        // Counts direct children only, so a folder with content, like "busy", counts as one.
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

TEST_F(AtomicFileTest, ReplacesTheFileAndLeavesNoTemporary) {
    const fs::path file = folder_ / "data.dat";
    // The second content is shorter, so bytes left over from the first would show in the
    // comparison.
    const std::vector<uint8_t> first{1, 2, 3}, second{9, 8};
    ASSERT_TRUE(WriteFileAtomic(file, first).IsOk());
    ASSERT_TRUE(WriteFileAtomic(file, second).IsOk());
    const Result<std::vector<uint8_t>> read = ReadFileBytes(file);
    ASSERT_TRUE(read.IsOk()) << read.Failure().message;
    EXPECT_EQ(read.Value(), second);
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFileAndCleansUp) {
    // Renaming a file over a non-empty folder fails after the temporary is fully written.
    const fs::path target = folder_ / "busy";
    fs::create_directories(target / "inside");
    const Result<void> written = WriteFileAtomic(target, std::vector<uint8_t>{1});
    ASSERT_FALSE(written.IsOk());
    EXPECT_EQ(written.Failure().kind, ErrorKind::IO);
    EXPECT_NE(written.Failure().message.find("busy"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    // The one entry is "busy" itself; a second would be the abandoned temporary.
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(AtomicFileTest, WriteIntoAMissingFolderIsAnError) {
    const Result<void> written = WriteFileAtomic(folder_ / "nope" / "data.dat", std::vector<uint8_t>{1});
    ASSERT_FALSE(written.IsOk());
    EXPECT_EQ(written.Failure().kind, ErrorKind::IO);
}

TEST_F(AtomicFileTest, ReadingMissingEmptyOrOddFilesGivesErrors) {
    const Result<std::vector<uint8_t>> missing = ReadFileBytes(folder_ / "absent.dat");
    ASSERT_FALSE(missing.IsOk());
    EXPECT_EQ(missing.Failure().kind, ErrorKind::NOT_FOUND);

    std::ofstream(folder_ / "empty.dat").close();
    const Result<std::vector<uint8_t>> empty = ReadFileBytes(folder_ / "empty.dat");
    ASSERT_FALSE(empty.IsOk());
    EXPECT_EQ(empty.Failure().kind, ErrorKind::INVALID_DATA);
    EXPECT_NE(empty.Failure().message.find("empty"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder_ / "empty.dat"));  // reading never deletes

    const Result<std::vector<uint8_t>> folder = ReadFileBytes(folder_);
    EXPECT_FALSE(folder.IsOk());

    // 100 bytes against a limit of 99: one byte too many is enough to be refused.
    ASSERT_TRUE(WriteFileAtomic(folder_ / "big.dat", std::vector<uint8_t>(100, 7)).IsOk());
    const Result<std::vector<uint8_t>> big = ReadFileBytes(folder_ / "big.dat", 99);
    ASSERT_FALSE(big.IsOk());
    EXPECT_NE(big.Failure().message.find("more than the limit"), std::string::npos);
}

}  // namespace
}  // namespace ho
