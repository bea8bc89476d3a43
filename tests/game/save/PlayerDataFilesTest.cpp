// How the game reads its player files: a torn pair is recovered, a damaged one is kept aside
// and never deleted, and the digest check can be switched off.
#include "game/save/PlayerDataFiles.h"

#include <gtest/gtest.h>

#include "engine/serial/Sha1.h"
#include "tests/game/save/SaveFolder.h"

namespace ho::test {
namespace {

// Each test starts from a folder holding one good pair, written by SetUp from a small known
// record. The test then damages, replaces or clears files directly through the folder, bypassing
// the writer, and calls Read with the digest check on or off. What Read returns is judged in three
// parts: the record, the errors and the notes. The folder is examined afterwards too, because Read
// may move files aside.
struct PlayerDataFilesTest : ::testing::Test {
    SaveFolder folder;
    PlayerDataFiles files{folder.path()};
    PlayerSaveData record = [] {
        PlayerSaveData r;
        r.level = 4;
        r.curExp = 33;
        return r;
    }();

    void SetUp() override { ASSERT_TRUE(files.Write(record).IsOk()); }
    void DamageCheckFile() const {
        Bytes check = folder.Get("check.dat");
        // Flipping one bit keeps the file at its full length, so the digest is wrong but not
        // short. A second call would flip the bit back and repair the file.
        check[0] ^= 0x01;
        folder.Put("check.dat", check);
    }
    // True when at least one line contains the text; the lines also carry details that vary, such
    // as the names of kept files.
    static bool Says(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(PlayerDataFilesTest, AGoodPairReadsBackWithItsCheckLogged) {
    const PlayerDataRead read = files.Read(true);
    ASSERT_TRUE(read.record);
    EXPECT_EQ(*read.record, record);
    EXPECT_EQ(read.notes, std::vector<std::string>{"Check sum OKAY"});
    EXPECT_TRUE(read.errors.empty());
}

TEST_F(PlayerDataFilesTest, ADamagedPairIsKeptAsideAndTheGameStartsWithout) {
    // The comma operator damages check.dat before it is read, so `check` holds the damaged bytes.
    // Both copies must be taken before Read, which moves the files away.
    const Bytes data = folder.Get("data.dat"), check = (DamageCheckFile(), folder.Get("check.dat"));
    const PlayerDataRead read = files.Read(true);
    EXPECT_FALSE(read.record);
    // An assertion and not an expectation, because errors[0] is indexed below.
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_TRUE(
        read.errors[0].starts_with("Check sum BAD: check.dat does not hold the digest of data.dat; kept "))
        << read.errors[0];
    EXPECT_TRUE(Says(read.notes, "does not match the SHA-1 of the data file")) << "the details go to the log";
    EXPECT_NE(read.errors[0].find("and the game starts without a save"), std::string::npos) << read.errors[0];
    EXPECT_FALSE(folder.Has("data.dat"));
    EXPECT_FALSE(folder.Has("check.dat"));
    const auto dataAside = folder.KeptAside("data.dat");
    const auto checkAside = folder.KeptAside("check.dat");
    ASSERT_EQ(dataAside.size(), 1u);
    ASSERT_EQ(checkAside.size(), 1u);
    // The copies must equal the bytes taken before the read, the flipped bit included.
    EXPECT_EQ(folder.Get(dataAside[0]), data);
    EXPECT_EQ(folder.Get(checkAside[0]), check);
    EXPECT_NE(read.errors[0].find(dataAside[0]), std::string::npos) << "the player is told where they went";
}

TEST_F(PlayerDataFilesTest, WithoutTheCheckNoDigestIsCompared) {
    DamageCheckFile();
    std::filesystem::remove(folder / "check.dat.bak");
    const PlayerDataRead read = files.Read(false);
    ASSERT_TRUE(read.record);
    EXPECT_EQ(*read.record, record);
    EXPECT_TRUE(read.notes.empty());
    // The wrong digest is left in place, neither moved aside nor reported.
    EXPECT_TRUE(folder.Has("check.dat"));
}

TEST_F(PlayerDataFilesTest, AnUndecodableDataFileIsKeptAsideWhicheverTheCheck) {
    for (bool useCheckSum : {true, false}) {
        SCOPED_TRACE(useCheckSum);
        // Each pass needs a new pair, as the pass before moved data.dat aside.
        ASSERT_TRUE(files.Write(record).IsOk());
        // Bytes that are no record, with their true digest.
        const Bytes junk{0x00, 0x01, 0x02};
        folder.Put("data.dat", junk);
        const Result<Sha1Digest> digest = Sha1(junk);
        // The digest is correct for the junk, so with the check on the pair passes it, and the
        // failure can come only from decoding.
        folder.Put("check.dat", Bytes(digest.Value().begin(), digest.Value().end()));
        const PlayerDataRead read = files.Read(useCheckSum);
        EXPECT_FALSE(read.record);
        EXPECT_TRUE(Says(read.errors, "The save cannot be read; kept data.dat as ")) << read.errors.at(0);
        EXPECT_TRUE(Says(read.notes, "The save cannot be read: data.dat: offset "));
        EXPECT_FALSE(folder.Has("data.dat"));
    }
    // One copy for each pass: the second must not overwrite the first, even when both are made
    // within moments.
    EXPECT_EQ(folder.KeptAside("data.dat").size(), 2u);
}

TEST_F(PlayerDataFilesTest, ATornPairIsCompletedBeforeTheCheckAndSaysSo) {
    // A kill after data.dat was replaced and before its staged digest was renamed in.
    PlayerSaveData newer = record;
    // One point more than the 33 in the pair from SetUp, so the value read back tells which save
    // was recovered.
    newer.curExp = 34;
    const Bytes bytes = EncodePlayerSaveData(newer);
    const Result<Sha1Digest> digest = Sha1(bytes);
    // check.dat still holds the digest of the old record, while the staged file holds that of the
    // new one. Only by renaming the staged digest in does the pair become consistent, and this has
    // to happen before the digests are compared, or the new save would count as damaged.
    folder.Put("check.dat.new", Bytes(digest.Value().begin(), digest.Value().end()));
    folder.Put("data.dat", bytes);
    const PlayerDataRead read = files.Read(true);
    ASSERT_TRUE(read.record);
    EXPECT_EQ(read.record->curExp, 34);
    EXPECT_TRUE(read.errors.empty());
    EXPECT_TRUE(Says(read.notes, "Recovered the save: a save stopped between its two renames"));
    EXPECT_TRUE(Says(read.notes, "Check sum OKAY"));
}

TEST_F(PlayerDataFilesTest, NoFilesIsAFirstStartAndClearDeletesThePair) {
    // SetUp has already written a pair, so it has to be cleared to reach the state of a first
    // start.
    ASSERT_TRUE(files.Clear().IsOk());
    for (bool useCheckSum : {true, false}) {
        const PlayerDataRead read = files.Read(useCheckSum);
        EXPECT_FALSE(read.record);
        EXPECT_TRUE(read.errors.empty());
        EXPECT_TRUE(read.notes.empty());
    }
}

}  // namespace
}  // namespace ho::test
