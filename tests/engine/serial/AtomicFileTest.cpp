/*
 * Exercises the atomic writer, the two size-limited readers and MoveAside against real files on
 * disk. Each test gets an empty folder of its own, calls the functions there, and then checks both
 * the returned Result and what is left in the folder. Failures are told apart by ErrorKind or
 * message text, and forgotten temporaries by counting entries or looking for ".tmp-" in names.
 */
#include "engine/serial/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/serial/FileDescriptor.h"
#include "tests/engine/serial/OddFiles.h"

namespace ho {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time in
        // separate folders.
        folder_ = fs::temp_directory_path() / ("hollowoak-atomic-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed skips TearDown, and process ids come round again. Leftovers would
        // spoil the entry counts.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Counts direct entries only. Names starting with a dot are included, so a forgotten temporary
    // raises the count, while "." and ".." are not listed.
    size_t EntriesInFolder() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
};

TEST_F(AtomicFileTest, ReplacesTheFileAndLeavesNoTemporary) {
    const fs::path file = folder_ / "data.dat";
    const std::vector<uint8_t> first{1, 2, 3}, second{9, 8};
    ASSERT_TRUE(WriteFileAtomic(file, first).IsOk());
    // The second content is shorter than the first, so bytes left over from an overwrite in place
    // would show in the comparison below.
    ASSERT_TRUE(WriteFileAtomic(file, second).IsOk());
    const Result<std::vector<uint8_t>> read = ReadFileBytes(file);
    ASSERT_TRUE(read.IsOk()) << read.Failure().message;
    EXPECT_EQ(read.Value(), second);
    // Only data.dat itself; a leftover temporary would make it 2.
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
    // "busy" alone counts: "inside" lies a level deeper, and the temporary must be gone although
    // the rename failed.
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(AtomicFileTest, WriteIntoAMissingFolderIsAnError) {
    // The parent folder "nope" does not exist, and the writer reports that instead of creating it.
    const Result<void> written = WriteFileAtomic(folder_ / "nope" / "data.dat", std::vector<uint8_t>{1});
    ASSERT_FALSE(written.IsOk());
    EXPECT_EQ(written.Failure().kind, ErrorKind::IO);
}

TEST_F(AtomicFileTest, ReadingMissingEmptyOrOddFilesGivesErrors) {
    const Result<std::vector<uint8_t>> missing = ReadFileBytes(folder_ / "absent.dat");
    ASSERT_FALSE(missing.IsOk());
    EXPECT_EQ(missing.Failure().kind, ErrorKind::NOT_FOUND);

    // Opening for output and closing at once leaves a file of zero bytes.
    std::ofstream(folder_ / "empty.dat").close();
    const Result<std::vector<uint8_t>> empty = ReadFileBytes(folder_ / "empty.dat");
    ASSERT_FALSE(empty.IsOk());
    // For bytes, an empty file is damaged data, a different kind from a missing one. ReadTextFile
    // accepts it, as the last test shows.
    EXPECT_EQ(empty.Failure().kind, ErrorKind::INVALID_DATA);
    EXPECT_NE(empty.Failure().message.find("empty"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder_ / "empty.dat"));  // reading never deletes

    const Result<std::vector<uint8_t>> folder = ReadFileBytes(folder_);
    EXPECT_FALSE(folder.IsOk());

    // 100 bytes against a limit of 99 is the smallest excess there can be.
    ASSERT_TRUE(WriteFileAtomic(folder_ / "big.dat", std::vector<uint8_t>(100, 7)).IsOk());
    const Result<std::vector<uint8_t>> big = ReadFileBytes(folder_ / "big.dat", 99);
    ASSERT_FALSE(big.IsOk());
    EXPECT_NE(big.Failure().message.find("more than the limit"), std::string::npos);
}

// A FIFO with no writer would hold a blocking open forever, /dev/zero would never end, and a
// rename over a device replaces it: each is refused by name, and stays what it was.
TEST_F(AtomicFileTest, WhatIsNotARegularFileIsNeitherReadNorReplaced) {
    // The list holds only what could be made here: without the right to make device nodes, the
    // device and the link to it are missing and go untested.
    for (const test::OddFile& odd : test::MakeOddFiles(folder_)) {
        // Taken before the write and without following links. A rename over the path would turn
        // the type into a regular file, which the last check of the loop would see.
        const mode_t type = test::FileTypeAt(odd.path);
        const Result<std::vector<uint8_t>> read = ReadFileBytes(odd.path);
        ASSERT_FALSE(read.IsOk()) << odd.path;
        // The whole message is compared, for example "<path>: is a FIFO, not a regular file".
        EXPECT_EQ(read.Failure().message, odd.path.string() + ": " + odd.kind + ", not a regular file");
        EXPECT_FALSE(ReadTextFile(odd.path, 100).IsOk()) << odd.path;

        const Result<void> written = WriteFileAtomic(odd.path, std::vector<uint8_t>{1, 2});
        ASSERT_FALSE(written.IsOk()) << odd.path;
        EXPECT_EQ(written.Failure().message, odd.path.string() + ": " + odd.kind + ", not a regular file");
        EXPECT_EQ(test::FileTypeAt(odd.path), type) << odd.path << " was replaced";
    }
    // A refused write must not leave its temporary beside the target either.
    for (const auto& entry : fs::directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST_F(AtomicFileTest, AWriteThroughASymbolicLinkReplacesTheFileItLeadsTo) {
    fs::create_directories(folder_ / "real");
    const fs::path file = folder_ / "real" / "prefs.json";
    ASSERT_TRUE(WriteFileAtomic(file, std::vector<uint8_t>{1}).IsOk());
    fs::create_symlink(file, folder_ / "link.json");
    // A rename onto the link's own name would turn the link into a regular file and leave the old
    // byte 1 in real/prefs.json. The next two checks rule out both.
    ASSERT_TRUE(WriteFileAtomic(folder_ / "link.json", std::vector<uint8_t>{2, 3}).IsOk());
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.json"));
    EXPECT_EQ(ReadFileBytes(file).Value(), (std::vector<uint8_t>{2, 3}));

    // With no file at the link's end there is nothing to replace: the write must fail and must not
    // create "nowhere".
    fs::create_symlink(folder_ / "nowhere", folder_ / "dangling.json");
    const Result<void> dangling = WriteFileAtomic(folder_ / "dangling.json", std::vector<uint8_t>{1});
    ASSERT_FALSE(dangling.IsOk());
    EXPECT_NE(dangling.Failure().message.find("leads nowhere"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
}

// A write killed before its rename leaves its temporary; the next write of that file removes
// it, but not the temporary of a write still running (it holds a lock) nor anyone else's.
TEST_F(AtomicFileTest, TheNextWriteRemovesTemporariesThatAKilledWriteLeft) {
    const fs::path file = folder_ / "state.json";
    // The unnamed stream closes at the end of its statement, so the text is on disk and the file
    // is no longer open when the path is returned.
    const auto put = [&](const char* name) {
        std::ofstream(folder_ / name) << "partial";
        return folder_ / name;
    };
    // A temporary is named as a dot, the target's name, ".tmp-" and six characters. `other` has
    // another target's name, and the seven characters of "longer1" keep `notOurs` out of the
    // pattern.
    const fs::path stale = put(".state.json.tmp-a1B2c3");
    const fs::path live = put(".state.json.tmp-zz9999");
    const fs::path other = put(".data.dat.tmp-a1B2c3");
    const fs::path notOurs = put(".state.json.tmp-longer1");
    // flock locks belong to the open file, not to the process, so this descriptor stands for
    // another running writer even though the test itself calls WriteFileAtomic.
    FileDescriptor held(::open(live.c_str(), O_RDONLY));
    ASSERT_EQ(::flock(held.get(), LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomic(file, std::vector<uint8_t>{1}).IsOk());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(notOurs));
    EXPECT_EQ(ReadFileBytes(file).Value(), std::vector<uint8_t>{1});

    // Replacing the descriptor with an empty one closes the file, and that drops the lock. The
    // next write then finds `live` as abandoned as `stale` was.
    held = FileDescriptor();  // the running write was killed after all
    ASSERT_TRUE(WriteFileAtomic(file, std::vector<uint8_t>{2}).IsOk());
    EXPECT_FALSE(fs::exists(live));
}

TEST_F(AtomicFileTest, EachDamagedCopyKeepsANameOfItsOwn) {
    const fs::path file = folder_ / "prefs.json";
    std::vector<fs::path> kept;
    // The rounds follow each other at once, so a name built only from a coarse time would repeat
    // and a later copy would overwrite an earlier one.
    for (const char* text : {"first", "second", "third"}) {
        std::ofstream(file) << text;
        const Result<fs::path> aside = MoveAside(file);
        ASSERT_TRUE(aside.IsOk()) << aside.Failure().message;
        kept.push_back(aside.Value());
        EXPECT_EQ(aside.Value().parent_path(), folder_);
        EXPECT_TRUE(aside.Value().filename().string().starts_with("prefs.json.")) << aside.Value();
        EXPECT_EQ(aside.Value().extension(), ".bad");
    }
    // The file was moved, not copied, so its own name is free again.
    EXPECT_FALSE(fs::exists(file));
    // Reading all three copies back proves that none replaced another.
    EXPECT_EQ(ReadTextFile(kept[0], 100).Value(), "first");
    EXPECT_EQ(ReadTextFile(kept[1], 100).Value(), "second");
    EXPECT_EQ(ReadTextFile(kept[2], 100).Value(), "third");
    EXPECT_FALSE(MoveAside(folder_ / "absent").IsOk());
}

TEST_F(AtomicFileTest, ATextFileMayBeEmptyButNotLargerThanItsLimit) {
    std::ofstream(folder_ / "empty.txt").close();
    const Result<std::string> empty = ReadTextFile(folder_ / "empty.txt", 10);
    ASSERT_TRUE(empty.IsOk());
    EXPECT_EQ(empty.Value(), "");
    // 11 characters against a limit of 10; the message must give the real size, not just the
    // limit.
    std::ofstream(folder_ / "long.txt") << std::string(11, 'x');
    const Result<std::string> long_ = ReadTextFile(folder_ / "long.txt", 10);
    ASSERT_FALSE(long_.IsOk());
    EXPECT_EQ(long_.Failure().message,
              (folder_ / "long.txt").string() + ": 11 bytes, more than the limit of 10");
}

}  // namespace
}  // namespace ho
