// The data.dat/check.dat pair: written in steps that a kill can interrupt anywhere, and
// recovered to the newest consistent pair from every state such a kill leaves.
#include "game/save/SaveFilePair.h"

#include <gtest/gtest.h>

#include "engine/serial/Sha1.h"
#include "tests/engine/serial/OddFiles.h"
#include "tests/game/save/SaveFolder.h"

namespace ho::test {
namespace {

Bytes Digest(const Bytes& data) {
    const Result<Sha1Digest> digest = Sha1(data);
    EXPECT_TRUE(digest.IsOk());
    return Bytes(digest.Value().begin(), digest.Value().end());
}

struct SaveFilePairTest : ::testing::Test {
    SaveFolder folder;
    SaveFilePair pair = SaveFilePair::InFolder(folder.path());
    const Bytes older{1, 2, 3}, old{4, 5, 6, 7}, fresh{8, 9};

    // Two complete saves: `old` in the pair, `older` in the backups.
    void SetUp() override {
        ASSERT_TRUE(pair.Write(older).IsOk());
        ASSERT_TRUE(pair.Write(old).IsOk());
    }
    // The state SetUp leaves, however a case changed it.
    void Reset() const {
        folder.Put("data.dat", old);
        folder.Put("check.dat", Digest(old));
        folder.Put("data.dat.bak", older);
        folder.Put("check.dat.bak", Digest(older));
        std::filesystem::remove(folder / "check.dat.new");
    }
    PairState State() const { return pair.Inspect().state; }
    // Recovers and tells what data.dat holds afterwards, with the pair consistent.
    Bytes Recovered() const {
        const Result<PairRecovery> recovery = pair.Recover();
        EXPECT_TRUE(recovery.IsOk()) << recovery.Failure().ToString();
        EXPECT_EQ(State(), PairState::CONSISTENT);
        EXPECT_FALSE(folder.Has("check.dat.new"));
        return folder.Get("data.dat");
    }
};

TEST_F(SaveFilePairTest, AWriteLeavesTheNewPairAndThePreviousAsBackup) {
    EXPECT_EQ(State(), PairState::CONSISTENT);
    EXPECT_EQ(folder.Get("data.dat"), old);
    EXPECT_EQ(folder.Get("check.dat"), Digest(old));
    EXPECT_EQ(folder.Get("data.dat.bak"), older);
    EXPECT_EQ(folder.Get("check.dat.bak"), Digest(older));
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"check.dat", "check.dat.bak", "data.dat", "data.dat.bak"}));
}

TEST_F(SaveFilePairTest, ASaveReachedThroughALinkKeepsItsBackupApart) {
    std::filesystem::rename(folder / "data.dat", folder / "real.dat");
    std::filesystem::create_symlink("real.dat", folder / "data.dat");
    ASSERT_TRUE(pair.Write(fresh).IsOk());
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "data.dat")) << "the link is kept";
    EXPECT_EQ(folder.Get("real.dat"), fresh);
    EXPECT_EQ(folder.Get("data.dat.bak"), old);
    EXPECT_EQ(State(), PairState::CONSISTENT);
}

// A kill after each step of a write, replayed by hand: the steps before it are done.
TEST_F(SaveFilePairTest, EveryInterruptedWriteRecoversTheNewestConsistentPair) {
    struct Case {
        const char* stoppedAfter;
        int steps;  // 1 backup kept, 2 digest staged, 3 data.dat replaced
        PairState found;
        bool newestIsFresh;
    };
    for (const Case& c : {Case{"keeping the backup", 1, PairState::CONSISTENT, false},
                          Case{"staging the digest", 2, PairState::CONSISTENT, false},
                          Case{"replacing data.dat", 3, PairState::COMPLETABLE, true}}) {
        SCOPED_TRACE(c.stoppedAfter);
        Reset();
        folder.Put("data.dat.bak", old);
        folder.Put("check.dat.bak", Digest(old));
        if (c.steps >= 2)
            folder.Put("check.dat.new", Digest(fresh));
        if (c.steps >= 3)
            folder.Put("data.dat", fresh);
        EXPECT_EQ(State(), c.found);
        EXPECT_EQ(Recovered(), c.newestIsFresh ? fresh : old);
    }
}

TEST_F(SaveFilePairTest, ANewDataFileBesideTheLastSavesDigestFallsBackToTheBackup) {
    // What a writer that stages no digest leaves when killed between its two renames: the
    // backup pair holds the save that check.dat belongs to.
    folder.Put("data.dat.bak", old);
    folder.Put("check.dat.bak", Digest(old));
    folder.Put("data.dat", fresh);
    const PairInspection found = pair.Inspect();
    EXPECT_EQ(found.state, PairState::RESTORABLE);
    EXPECT_NE(found.problem.find("digest of the last save kept in data.dat.bak"), std::string::npos)
        << found.problem;
    EXPECT_EQ(Recovered(), old);
    const std::vector<std::string> aside = folder.KeptAside("data.dat");
    ASSERT_EQ(aside.size(), 1u) << "the unverified data.dat is kept";
    EXPECT_EQ(folder.Get(aside[0]), fresh);

    // A kill after the torn file moved aside and before the backup was back.
    std::filesystem::remove(folder / "data.dat");
    EXPECT_EQ(State(), PairState::RESTORABLE);
    EXPECT_EQ(Recovered(), old);
}

TEST_F(SaveFilePairTest, DamageNoWriteExplainsIsAMismatch) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* problem;
    };
    for (const Case& c : {
             Case{"a changed byte in check.dat",
                  [&] {
                      Bytes check = Digest(old);
                      check[3] ^= 0x40;
                      folder.Put("check.dat", check);
                  },
                  "does not match"},
             Case{"a changed byte in data.dat",
                  [&] {
                      folder.Put("data.dat", Bytes{4, 5, 6, 8});
                  },
                  "does not match"},
             Case{"no check.dat", [&] { std::filesystem::remove(folder / "check.dat"); }, "No such file"},
             Case{"a short check.dat",
                  [&] {
                      folder.Put("check.dat", Bytes{1, 2});
                  },
                  "holds 2 bytes"},
             Case{"a stale digest that fits neither",
                  [&] {
                      folder.Put("check.dat.new", Digest(fresh));
                      folder.Put("check.dat", Digest(fresh));
                  },
                  "does not match"},
         }) {
        SCOPED_TRACE(c.what);
        Reset();
        c.damage();
        const PairInspection found = pair.Inspect();
        EXPECT_EQ(found.state, PairState::MISMATCH);
        EXPECT_NE(found.problem.find(c.problem), std::string::npos) << found.problem;
        const Bytes before = folder.Get("data.dat");
        ASSERT_TRUE(pair.Recover().IsOk());
        EXPECT_EQ(folder.Get("data.dat"), before) << "a mismatch is the reader's to judge";
    }
}

TEST_F(SaveFilePairTest, AbsentUnreadableAndDeletedPairs) {
    ASSERT_TRUE(pair.Delete().IsOk());
    EXPECT_FALSE(folder.Has("data.dat"));
    EXPECT_FALSE(folder.Has("check.dat"));
    EXPECT_TRUE(folder.Has("data.dat.bak")) << "clearing keeps the backups";
    EXPECT_EQ(State(), PairState::ABSENT);
    ASSERT_TRUE(pair.Delete().IsOk()) << "deleting nothing is no error";

    std::filesystem::create_directory(folder / "data.dat");
    EXPECT_EQ(State(), PairState::UNREADABLE);
}

TEST_F(SaveFilePairTest, AWriteCleansUpWhatAKilledWriteLeft) {
    for (const char* name : {".data.dat.tmp-a1B2c3", ".check.dat.new.tmp-zzzzzz"})
        folder.Put(name, Bytes{1});
    folder.Put(".prefs.json.tmp-a1B2c3", Bytes{1});
    folder.Put(".data.dat.tmp-toolong1", Bytes{1});
    ASSERT_TRUE(pair.Write(fresh).IsOk());
    EXPECT_EQ(folder.NamesStartingWith("."),
              (std::vector<std::string>{".data.dat.tmp-toolong1", ".prefs.json.tmp-a1B2c3"}))
        << "only the pair's own temporaries go";
}

// Whatever stands in place of either file, and is no regular file, is refused before anything
// is written: a new data.dat beside the old digest would be a torn pair no kill explains.
TEST_F(SaveFilePairTest, AnOddFileInPlaceOfEitherWritesNothing) {
    for (const char* name : {"data.dat", "check.dat"}) {
        const std::filesystem::path odd = folder / "odd";
        std::filesystem::create_directory(odd);
        for (const OddFile& file : MakeOddFiles(odd)) {
            SCOPED_TRACE(std::string(name) + " " + file.kind);
            Reset();
            std::filesystem::remove(folder / name);
            std::filesystem::create_symlink(file.path, folder / name);
            const Result<void> written = pair.Write(fresh);
            ASSERT_FALSE(written.IsOk());
            EXPECT_NE(written.Failure().ToString().find(name), std::string::npos)
                << written.Failure().ToString();
            EXPECT_FALSE(folder.Has("check.dat.new"));
            std::filesystem::remove(folder / name);
            EXPECT_EQ(folder.Get(std::string(name) == "data.dat" ? "check.dat" : "data.dat"),
                      std::string(name) == "data.dat" ? Digest(old) : old)
                << "the other file is as it was";
        }
        std::filesystem::remove_all(odd);
    }
}

}  // namespace
}  // namespace ho::test
