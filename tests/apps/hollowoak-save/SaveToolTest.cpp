/*
 * Runs the save tool in process and judges it by exit status, by the text on its two streams and
 * by the bytes left on disk. Fixtures are copied into a folder of the test's own and commands work
 * on them there. Status 0 means success, 1 a problem with a file, 2 a command line not understood.
 * Writing the player record also writes its digest as check.dat beside it, so the two are tested
 * as a pair. Each run clears both streams, so checks on them must come before the next one.
 */
#include "apps/hollowoak-save/SaveTool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/serial/AtomicFile.h"
#include "engine/serial/Sha1.h"
#include "tests/engine/serial/OddFiles.h"
#include "tests/game/save/SaveTestSupport.h"

namespace ho {
namespace {

namespace fs = std::filesystem;

class SaveToolTest : public testing::Test {
protected:
    // The process id and the test name together make the folder unique, so tests run in parallel
    // do not share files. Anything an earlier process with the same id left at that path is
    // removed first.
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("hollowoak-save-tool-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Builds a new SaveTool for each call, so nothing carries over from one command to the next
    // except what is on disk.
    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return SaveTool(out_, err_).Run(args);
    }
    // Replaces an existing `name`, which lets a loop use one input name again and again. A folder
    // within `name` must exist already.
    fs::path Copy(const std::string& fixture, const std::string& name) {
        fs::copy_file(test::FixturePath(fixture), folder_ / name, fs::copy_options::overwrite_existing);
        return folder_ / name;
    }
    // A failed ASSERT returns from Put only: the test is marked as failed but goes on with its
    // next line.
    void Put(const fs::path& path, const test::Bytes& bytes) {
        ASSERT_TRUE(WriteFileAtomic(path, bytes).IsOk());
    }
    // A file that cannot be read gives empty bytes, so a comparison with real content fails there
    // instead of stopping the test.
    test::Bytes Get(const fs::path& path) {
        const Result<std::vector<uint8_t>> bytes = ReadFileBytes(path);
        return bytes ? bytes.Value() : test::Bytes{};
    }

    fs::path folder_;
    std::ostringstream out_, err_;
};

TEST_F(SaveToolTest, DumpPrintsEachRecordAsTheValuesDotNetRead) {
    for (const char* name : {"data", "ManagersData", "analyticsData", "edge-null/data"}) {
        const std::string file = test::FixturePath(std::string(name) + ".dat");
        ASSERT_EQ(Run({"dump", file}), 0) << err_.str();
        // Parsed values are compared, not text, so the spacing of the dump does not matter.
        EXPECT_TRUE(test::SameJson(OrderedJson::parse(out_.str()),
                                   OrderedJson::parse(test::ReadFixtureText(std::string(name) + ".json"))))
            << name;
    }
    // The stream holds only the last pass of the loop, the one for edge-null/data, which is a
    // player record.
    EXPECT_NE(err_.str().find("the player record (PlayerManager+SaveData)"), std::string::npos) << err_.str();
}

TEST_F(SaveToolTest, DumpOfADigestPrintsItInHex) {
    // `write data` leaves check.dat next to its output; that digest, not a record, is what the
    // dump then reads.
    ASSERT_EQ(Run({"write", "data", Copy("data.json", "in.json").string(), (folder_ / "data.dat").string()}),
              0)
        << err_.str();
    ASSERT_EQ(Run({"dump", (folder_ / "check.dat").string()}), 0) << err_.str();
    EXPECT_EQ(OrderedJson::parse(out_.str())["sha1"], "3acf66611ad8379b8d245f1e5f17b78d7874413e");
}

TEST_F(SaveToolTest, DumpOfADamagedFileNamesFileOffsetAndProblem) {
    test::Bytes data = test::ReadFixture("data.dat");
    // 0x300 is 768 bytes. The Int32 that is cut starts at 765, so 768 - 765 = 3 of its 4 bytes are
    // left: the numbers in the message.
    data.resize(0x300);
    const fs::path file = folder_ / "data.dat";
    Put(file, data);
    EXPECT_EQ(Run({"dump", file.string()}), 1);
    EXPECT_EQ(err_.str(),
              file.string() + ": offset 0x2fd (765): file ends inside Int32 (4 bytes needed, 3 left)\n");
    EXPECT_EQ(Get(file), data);  // reported, never deleted or changed

    // Closed at once, the stream leaves a file of zero bytes. Empty and absent files must be told
    // apart in the message.
    std::ofstream(folder_ / "empty.dat").close();
    EXPECT_EQ(Run({"dump", (folder_ / "empty.dat").string()}), 1);
    EXPECT_NE(err_.str().find("empty.dat: the file is empty"), std::string::npos) << err_.str();
    EXPECT_EQ(Run({"dump", (folder_ / "absent.dat").string()}), 1);
    EXPECT_NE(err_.str().find("absent.dat: cannot open"), std::string::npos) << err_.str();

    // Not a serialization stream and not a digest either.
    const fs::path json = Copy("data.json", "data.json");
    // The byte 0x7b at offset 0 is the opening brace of the JSON text.
    EXPECT_EQ(Run({"dump", json.string()}), 1);
    EXPECT_EQ(err_.str(), json.string() + ": offset 0x0 (0): no serialization header (first byte is 0x7b)\n");
}

TEST_F(SaveToolTest, WriteReproducesTheDotNetFilesAndTheirDigest) {
    for (const auto& [kind, name] : {std::pair{"data", "data"}, std::pair{"managers", "ManagersData"},
                                     std::pair{"analytics", "analyticsData"}}) {
        // in.json is overwritten on each pass, while the outputs get the three names that verify
        // looks for afterwards.
        const fs::path json = Copy(std::string("edge-empty/") + name + ".json", "in.json");
        const fs::path out = folder_ / (std::string(name) + ".dat");
        ASSERT_EQ(Run({"write", kind, json.string(), out.string()}), 0) << err_.str();
        EXPECT_EQ(Get(out), test::ReadFixture(std::string("edge-empty/") + name + ".dat")) << name;
    }
    // This also shows that writing the other two records leaves check.dat alone: it still matches
    // data.dat, which was written first.
    ASSERT_EQ(Run({"verify", folder_.string()}), 0) << err_.str();
    EXPECT_EQ(
        out_.str(),
        "data.dat: OK, the player record\ncheck.dat: OK, matches data.dat\n"
        "ManagersData.dat: OK, the managers record\nanalyticsData.dat: OK, the play statistics record\n");
}

TEST_F(SaveToolTest, VerifyReportsEveryProblemOfTheFolder) {
    Copy("data.dat", "data.dat");
    // Twenty bytes is the length of a SHA-1 digest, so the file is read as a digest that differs,
    // not as one of the wrong size.
    Put(folder_ / "check.dat", test::Bytes(20, 0xAB));
    Copy("data.dat", "ManagersData.dat");  // the wrong record in the managers file
    EXPECT_EQ(Run({"verify", folder_.string()}), 1);
    EXPECT_NE(err_.str().find("check.dat: offset 0x0 (0): digest abababab"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("ManagersData.dat: offset 0x5d (93): the root object holds an object of class "
                              "PlayerManager+SaveData"),
              std::string::npos)
        << err_.str();
    // An absent statistics file is told on the output stream, not among the errors.
    EXPECT_NE(out_.str().find("analyticsData.dat: absent"), std::string::npos);

    // With the wrong record gone too, the missing digest is what remains: a data.dat without its
    // check.dat fails.
    fs::remove(folder_ / "check.dat");
    fs::remove(folder_ / "ManagersData.dat");
    EXPECT_EQ(Run({"verify", folder_.string()}), 1);
    EXPECT_NE(err_.str().find("check.dat: cannot open"), std::string::npos) << err_.str();

    fs::remove(folder_ / "data.dat");
    EXPECT_EQ(Run({"verify", folder_.string()}), 0) << err_.str();  // a first start: nothing saved yet
    // A folder that does not exist is an error, unlike the empty one just before.
    EXPECT_EQ(Run({"verify", (folder_ / "nope").string()}), 1);
}

// A data.dat that does not decode may still be exactly what the game wrote: the digest tells.
TEST_F(SaveToolTest, VerifyChecksTheDigestOfAPlayerFileThatDoesNotDecode) {
    test::Bytes data = test::ReadFixture("data.dat");
    data.resize(0x300);
    Put(folder_ / "data.dat", data);
    // The digest is taken over the shortened bytes, so the pair agrees although the record ends
    // too early.
    const Result<Sha1Digest> digest = Sha1(data);
    ASSERT_TRUE(digest.IsOk());
    Put(folder_ / "check.dat", test::Bytes(digest.Value().begin(), digest.Value().end()));
    // Status 1 comes from the decoding alone here. The two verdicts go to different streams: the
    // damage to the errors, the matching digest to the output.
    EXPECT_EQ(Run({"verify", folder_.string()}), 1);
    EXPECT_NE(err_.str().find("data.dat: offset 0x2fd (765): file ends inside Int32"), std::string::npos)
        << err_.str();
    EXPECT_NE(out_.str().find("check.dat: OK, matches data.dat"), std::string::npos) << out_.str();

    Put(folder_ / "check.dat", test::Bytes(20, 0));
    EXPECT_EQ(Run({"verify", folder_.string()}), 1);
    EXPECT_NE(err_.str().find("check.dat: offset 0x0 (0): digest 0000"), std::string::npos) << err_.str();
    // Verifying only reads: after two failed checks the shortened file is still the same.
    EXPECT_EQ(Get(folder_ / "data.dat"), data);
}

// What a kill of `write data` between its two renames leaves, and what the tool says of it.
TEST_F(SaveToolTest, VerifyTellsATornPairAndRecoverRepairsIt) {
    const fs::path json = Copy("data.json", "in.json");
    const fs::path data = folder_ / "data.dat";
    // The second write keeps the first pair under the .bak names, so the current files and their
    // backups hold the same bytes.
    ASSERT_EQ(Run({"write", "data", json.string(), data.string()}), 0) << err_.str();
    ASSERT_EQ(Run({"write", "data", json.string(), data.string()}), 0) << err_.str();
    const test::Bytes saved = Get(data), digest = Get(folder_ / "check.dat");
    EXPECT_EQ(Get(folder_ / "data.dat.bak"), saved) << "the previous pair is kept";

    // `tear` brings the folder into the state an interruption leaves, `says` is the part of the
    // message that tells where the matching digest is, and `newerSurvives` tells whether recovery
    // goes forward to the new record or back to the kept one.
    struct Case {
        const char* what;
        std::function<void()> tear;
        const char* says;
        bool newerSurvives;
    };
    const test::Bytes newer = test::ReadFixture("edge-empty/data.dat");
    const Result<Sha1Digest> newerDigest = Sha1(newer);
    ASSERT_TRUE(newerDigest.IsOk());
    for (const Case& c : {
             Case{"its digest staged",
                  [&] {
                      // The staged digest is that of the new record, while check.dat still holds
                      // the old one: the state after the first rename and before the second.
                      Put(folder_ / "check.dat.new",
                          test::Bytes(newerDigest.Value().begin(), newerDigest.Value().end()));
                      Put(data, newer);
                  },
                  "its digest waits in check.dat.new", true},
             Case{"no digest staged", [&] { Put(data, newer); },
                  "the digest of the last save kept in data.dat.bak", false},
         }) {
        SCOPED_TRACE(c.what);
        c.tear();
        EXPECT_EQ(Run({"verify", folder_.string()}), 1);
        EXPECT_NE(err_.str().find("check.dat: a torn pair: "), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
        // The message spells out the command that repairs the pair, with the real folder in it.
        EXPECT_NE(err_.str().find("'hollowoak-save recover " + folder_.string() + "'"), std::string::npos);
        ASSERT_EQ(Run({"recover", folder_.string()}), 0) << err_.str();
        // With a staged digest, recovery can complete the save and the new record stays. Without
        // one nothing confirms the new bytes, so it goes back to the pair kept under .bak.
        EXPECT_EQ(Get(data), c.newerSurvives ? newer : saved) << out_.str();
        EXPECT_EQ(Run({"verify", folder_.string()}), 0) << err_.str();
        // Back to two saves of the same record.
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(Run({"write", "data", json.string(), data.string()}), 0) << err_.str();
    }

    // Damage no interrupted write explains is left for the player to look at.
    Put(folder_ / "check.dat", test::Bytes(20, 0xAB));
    // data.dat is whole and its backup pair agrees, yet no step of a save leaves such a check.dat.
    // So recover changes nothing: not the digest, not the record, not the backup.
    EXPECT_EQ(Run({"recover", folder_.string()}), 1);
    EXPECT_NE(err_.str().find("no interrupted save explains it"), std::string::npos) << err_.str();
    EXPECT_EQ(Get(folder_ / "check.dat"), test::Bytes(20, 0xAB));
    EXPECT_EQ(Get(data), saved);
    EXPECT_EQ(digest, Get(folder_ / "check.dat.bak"));
}

TEST_F(SaveToolTest, WriteNeverOverwritesItsInputOrAcceptsBadJson) {
    const fs::path json = Copy("data.json", "data.json");
    const test::Bytes original = Get(json);
    EXPECT_EQ(Run({"write", "data", json.string(), json.string()}), 1);
    EXPECT_NE(err_.str().find("is the input"), std::string::npos) << err_.str();
    // Here the input itself is called check.dat. The digest of the new data.dat would go to that
    // very path, so the command is refused and data.dat is not created.
    const fs::path asCheck = Copy("data.json", "check.dat");
    EXPECT_EQ(Run({"write", "data", asCheck.string(), (folder_ / "data.dat").string()}), 1);
    EXPECT_EQ(Get(json), original);
    EXPECT_FALSE(fs::exists(folder_ / "data.dat"));

    // Well-formed JSON with a value of the wrong type is reported by member name. The text that
    // breaks off, further down, is reported by its offset instead.
    std::ofstream(folder_ / "bad.json") << R"({"curHealth": "full"})";
    EXPECT_EQ(Run({"write", "data", (folder_ / "bad.json").string(), (folder_ / "out.dat").string()}), 1);
    EXPECT_NE(err_.str().find("bad.json: member 'curHealth': \"full\" is not an integer"), std::string::npos)
        << err_.str();
    std::ofstream(folder_ / "broken.json") << R"({"curHealth": )";
    EXPECT_EQ(Run({"write", "data", (folder_ / "broken.json").string(), (folder_ / "out.dat").string()}), 1);
    EXPECT_NE(err_.str().find("broken.json: offset"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(folder_ / "out.dat"));
}

TEST_F(SaveToolTest, BadCommandLinesExitWithTwo) {
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"dump"}), 2);
    EXPECT_EQ(Run({"frobnicate", "x"}), 2);
    // Neither file exists, yet the status is 2 and not 1: an unknown kind is a fault of the
    // command line, whatever the paths lead to.
    EXPECT_EQ(Run({"write", "player", "a.json", "b.dat"}), 2);
    EXPECT_NE(err_.str().find("unknown KIND 'player'"), std::string::npos);
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out_.str().find("usage:"), std::string::npos);
}

// JSON a person wrote or a tool mangled: each case is one clear line naming the file, and no
// save is written. A 400-digit integer used to abort the tool, deep nesting to overflow its
// stack, and a record without members to be written as a file of zeros (maxHealth 0).
TEST_F(SaveToolTest, WriteRefusesJsonThatCannotBeARecord) {
    // Both start from a complete record and lose only the named members, so the message has to
    // list just these, in the record itself and in an element of an array.
    OrderedJson noMaxHealth = OrderedJson::parse(test::ReadFixtureText("data.json"));
    noMaxHealth.erase("maxHealth");
    OrderedJson houseWithout = OrderedJson::parse(test::ReadFixtureText("data.json"));
    houseWithout["houses"][0].erase("curFood");
    houseWithout["houses"][0].erase("isVisited");
    // `name` becomes the name of the input file, and `message` must follow that file's path and a
    // colon in the error text.
    struct Case {
        std::string name;
        std::string json;
        std::string message;
    };
    // In "deep" the outer brace is level 1 and the first bracket, at offset 14, is level 2, so
    // level 65 opens at offset 14 + 63 = 77. Brackets inside a string open no level, even after an
    // escaped quote, so "deep-in-strings" fails on its type, with the long value cut short in the
    // message. The 400 nines of "huge-integer" are far beyond the range of a double.
    const Case cases[] = {
        {"huge-integer", R"({"curHealth": )" + std::string(400, '9') + "}",
         "holds a number too large to read"},
        {"deep", R"({"curHealth": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "offset 0x4d (77): nested more than 64 levels deep"},
        {"deep-in-strings",
         R"({"curHealth": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"[[["})",
         "member 'curHealth': \"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[... is not an integer"},
        {"empty-object", "{}", "the record: lacks the members curHealth, maxHealth, isDead"},
        {"missing", noMaxHealth.dump(), "the record: lacks the member maxHealth"},
        {"missing-in-house", houseWithout.dump(), "member 'houses[0]': lacks the members curFood, isVisited"},
        {"not-json", "{\"curHealth\": }", "offset 0xe (14): not valid JSON"},
    };
    for (const Case& c : cases) {
        const fs::path json = folder_ / (c.name + ".json");
        std::ofstream(json) << c.json;
        EXPECT_EQ(Run({"write", "data", json.string(), (folder_ / "data.dat").string()}), 1) << c.name;
        EXPECT_NE(err_.str().find(json.string() + ": " + c.message), std::string::npos)
            << c.name << " gave: " << err_.str().substr(0, 300);
        const std::string err = err_.str();
        // Exactly one newline means one line of text, even where the input holds 200000 brackets.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name;
        EXPECT_FALSE(fs::exists(folder_ / "data.dat")) << c.name;
    }
    // The file is created empty first, because resize_file needs an existing one. 16 << 20 is
    // 16777216, so one byte more is the smallest size over the limit.
    std::ofstream(folder_ / "huge.json").close();
    fs::resize_file(folder_ / "huge.json", (16u << 20) + 1);  // sparse: costs no disk
    EXPECT_EQ(Run({"write", "data", (folder_ / "huge.json").string(), (folder_ / "data.dat").string()}), 1);
    EXPECT_NE(err_.str().find("huge.json: 16777217 bytes, more than the limit of 16777216"),
              std::string::npos)
        << err_.str();
}

// Whatever stands at an input or output path that is not a regular file is named and left as
// it is: a FIFO would hold the tool forever, and renaming over a device replaces it.
TEST_F(SaveToolTest, OnlyRegularFilesAreReadOrReplaced) {
    const fs::path json = Copy("data.json", "data.json");
    const std::vector<test::OddFile> odd = test::MakeOddFiles(folder_);
    for (const test::OddFile& file : odd) {
        const std::string said = file.path.string() + ": " + file.kind + ", not a regular file\n";
        // Each odd file is tried as the input of dump, then as the input and as the output of
        // write. The whole error text is compared, so nothing else may be printed.
        EXPECT_EQ(Run({"dump", file.path.string()}), 1) << file.path;
        EXPECT_EQ(err_.str(), said);
        EXPECT_EQ(Run({"write", "data", file.path.string(), (folder_ / "out.dat").string()}), 1) << file.path;
        EXPECT_EQ(err_.str(), said);
        // The managers record is written without a digest file, so the output path is the only
        // destination that can be refused here.
        EXPECT_EQ(
            Run({"write", "managers", Copy("ManagersData.json", "m.json").string(), file.path.string()}), 1);
        EXPECT_EQ(err_.str(), said);
    }
    EXPECT_FALSE(fs::exists(folder_ / "out.dat"));

    // A FIFO where check.dat goes: data.dat is not written either, or the pair would disagree.
    fs::create_directory(folder_ / "save");
    ASSERT_EQ(::mkfifo((folder_ / "save" / "check.dat").c_str(), 0600), 0);
    EXPECT_EQ(Run({"write", "data", json.string(), (folder_ / "save" / "data.dat").string()}), 1);
    EXPECT_NE(err_.str().find("check.dat: is a FIFO, not a regular file"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(folder_ / "save" / "data.dat"));
    // verify reports it and goes on.
    Copy("data.dat", "save/data.dat");
    EXPECT_EQ(Run({"verify", (folder_ / "save").string()}), 1);
    EXPECT_NE(err_.str().find("check.dat: is a FIFO, not a regular file"), std::string::npos) << err_.str();

    // The types are read again after all the runs, since a rename onto one of these paths would
    // have left a regular file there.
    for (const test::OddFile& file : odd) {
        EXPECT_NE(test::FileTypeAt(file.path), S_IFREG) << file.path << " was replaced";
    }
    EXPECT_TRUE(fs::is_fifo(folder_ / "save" / "check.dat"));
}

}  // namespace
}  // namespace ho
