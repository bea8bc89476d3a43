/*
 * Drives the save tool in-process through SaveTool::Run and checks its exit status, its two output
 * streams and the files it leaves behind, for the commands dump, write and verify. Each test works
 * in a temporary folder of its own, filled from fixtures with Copy or from raw bytes with Put,
 * then calls Run and looks at out_, err_ or the files read back through Get. Run clears both
 * streams before it starts, so what a test reads belongs to its latest call alone and must be
 * checked before the next one.
 */
#include "apps/hollowoak-save/SaveTool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/serial/AtomicFile.h"
#include "engine/serial/Sha1.h"
#include "tests/game/save/SaveTestSupport.h"

namespace ho {
namespace {

namespace fs = std::filesystem;

class SaveToolTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time apart, and the test name
        // does the same for tests within one program.
        folder_ = fs::temp_directory_path() / ("hollowoak-save-tool-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so an earlier run that was killed may have left this folder.
        // Removing a folder that does not exist is no error.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Takes the arguments without the program name, so an empty list stands for a bare command. A
    // new SaveTool each time means no state passes from one call to the next.
    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return SaveTool(out_, err_).Run(args);
    }
    fs::path Copy(const std::string& fixture, const std::string& name) {
        // Without overwrite_existing, copy_file fails on a target that exists, and the loop that
        // writes all three kinds copies to in.json on every pass.
        fs::copy_file(test::FixturePath(fixture), folder_ / name, fs::copy_options::overwrite_existing);
        return folder_ / name;
    }
    void Put(const fs::path& path, const test::Bytes& bytes) {
        // ASSERT_TRUE returns from Put only: a failed write is recorded, but the calling test
        // carries on.
        ASSERT_TRUE(WriteFileAtomic(path, bytes).IsOk());
    }
    test::Bytes Get(const fs::path& path) {
        // A file that cannot be read comes back as no bytes, so a missing file fails a comparison
        // with a non-empty fixture instead of stopping the test.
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
        // The whole of out_ must parse as JSON, so anything meant for a person has to go to err_.
        // Comparing parsed values leaves indentation out of the test.
        EXPECT_TRUE(test::SameJson(OrderedJson::parse(out_.str()),
                                   OrderedJson::parse(test::ReadFixtureText(std::string(name) + ".json"))))
            << name;
    }
    // err_ still holds the last pass of the loop, edge-null/data, which is a player record too.
    EXPECT_NE(err_.str().find("the player record (PlayerManager+SaveData)"), std::string::npos) << err_.str();
}

TEST_F(SaveToolTest, DumpOfADigestPrintsItInHex) {
    // Only data.dat is named here, yet check.dat is dumped next: writing the player record also
    // puts its digest beside it.
    ASSERT_EQ(Run({"write", "data", Copy("data.json", "in.json").string(), (folder_ / "data.dat").string()}),
              0)
        << err_.str();
    ASSERT_EQ(Run({"dump", (folder_ / "check.dat").string()}), 0) << err_.str();
    EXPECT_EQ(OrderedJson::parse(out_.str())["sha1"], "3acf66611ad8379b8d245f1e5f17b78d7874413e");
}

TEST_F(SaveToolTest, DumpOfADamagedFileNamesFileOffsetAndProblem) {
    test::Bytes data = test::ReadFixture("data.dat");
    // 0x300 is 768 bytes. The Int32 that starts at offset 765 needs 4 bytes and finds 768 - 765 =
    // 3, which are the numbers in the expected message.
    data.resize(0x300);
    const fs::path file = folder_ / "data.dat";
    Put(file, data);
    EXPECT_EQ(Run({"dump", file.string()}), 1);
    EXPECT_EQ(err_.str(),
              file.string() + ": offset 0x2fd (765): file ends inside Int32 (4 bytes needed, 3 left)\n");
    EXPECT_EQ(Get(file), data);  // reported, never deleted or changed

    // Opening the stream creates the file and closing it at once leaves it at zero bytes, a
    // different case from the absent file below.
    std::ofstream(folder_ / "empty.dat").close();
    EXPECT_EQ(Run({"dump", (folder_ / "empty.dat").string()}), 1);
    EXPECT_NE(err_.str().find("empty.dat: the file is empty"), std::string::npos) << err_.str();
    EXPECT_EQ(Run({"dump", (folder_ / "absent.dat").string()}), 1);
    EXPECT_NE(err_.str().find("absent.dat: cannot open"), std::string::npos) << err_.str();

    // Not a serialization stream and not a digest either.
    const fs::path json = Copy("data.json", "data.json");
    EXPECT_EQ(Run({"dump", json.string()}), 1);
    // 0x7b is '{', the first character of the JSON text.
    EXPECT_EQ(err_.str(), json.string() + ": offset 0x0 (0): no serialization header (first byte is 0x7b)\n");
}

TEST_F(SaveToolTest, WriteReproducesTheDotNetFilesAndTheirDigest) {
    for (const auto& [kind, name] : {std::pair{"data", "data"}, std::pair{"managers", "ManagersData"},
                                     std::pair{"analytics", "analyticsData"}}) {
        const fs::path json = Copy(std::string("edge-empty/") + name + ".json", "in.json");
        const fs::path out = folder_ / (std::string(name) + ".dat");
        ASSERT_EQ(Run({"write", kind, json.string(), out.string()}), 0) << err_.str();
        EXPECT_EQ(Get(out), test::ReadFixture(std::string("edge-empty/") + name + ".dat")) << name;
    }
    // The folder now holds the three records and the check.dat that came with the player record.
    // The comparison below is exact, so it fixes the order of the lines as well as their wording.
    ASSERT_EQ(Run({"verify", folder_.string()}), 0) << err_.str();
    EXPECT_EQ(
        out_.str(),
        "data.dat: OK, the player record\ncheck.dat: OK, matches data.dat\n"
        "ManagersData.dat: OK, the managers record\nanalyticsData.dat: OK, the play statistics record\n");
}

TEST_F(SaveToolTest, VerifyReportsEveryProblemOfTheFolder) {
    Copy("data.dat", "data.dat");
    // Twenty bytes is the length of a SHA-1 digest, so the value is wrong here and not the size.
    Put(folder_ / "check.dat", test::Bytes(20, 0xAB));
    Copy("data.dat", "ManagersData.dat");  // the wrong record in the managers file
    EXPECT_EQ(Run({"verify", folder_.string()}), 1);
    EXPECT_NE(err_.str().find("check.dat: offset 0x0 (0): digest abababab"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("ManagersData.dat: offset 0x5d (93): the root object holds an object of class "
                              "PlayerManager+SaveData"),
              std::string::npos)
        << err_.str();
    // An absent record is a remark on out_, not a problem on err_.
    EXPECT_NE(out_.str().find("analyticsData.dat: absent"), std::string::npos);

    // With the misplaced managers record gone as well, the missing digest alone has to make the
    // status 1.
    fs::remove(folder_ / "check.dat");
    fs::remove(folder_ / "ManagersData.dat");
    EXPECT_EQ(Run({"verify", folder_.string()}), 1);
    EXPECT_NE(err_.str().find("check.dat: cannot open"), std::string::npos) << err_.str();

    // An empty folder passes, but the last call shows that a folder that does not exist fails.
    fs::remove(folder_ / "data.dat");
    EXPECT_EQ(Run({"verify", folder_.string()}), 0) << err_.str();  // a first start: nothing saved yet
    EXPECT_EQ(Run({"verify", (folder_ / "nope").string()}), 1);
}

// A data.dat that does not decode may still be exactly what the game wrote: the digest tells.
TEST_F(SaveToolTest, VerifyChecksTheDigestOfAPlayerFileThatDoesNotDecode) {
    test::Bytes data = test::ReadFixture("data.dat");
    data.resize(0x300);
    Put(folder_ / "data.dat", data);
    const Result<Sha1Digest> digest = Sha1(data);
    ASSERT_TRUE(digest.IsOk());
    // The digest is taken from the shortened bytes, so it matches the file although the record in
    // it cannot be decoded.
    Put(folder_ / "check.dat", test::Bytes(digest.Value().begin(), digest.Value().end()));
    EXPECT_EQ(Run({"verify", folder_.string()}), 1);
    EXPECT_NE(err_.str().find("data.dat: offset 0x2fd (765): file ends inside Int32"), std::string::npos)
        << err_.str();
    // The decoding error must not end the run early: the digest is still compared and its result
    // still printed.
    EXPECT_NE(out_.str().find("check.dat: OK, matches data.dat"), std::string::npos) << out_.str();

    Put(folder_ / "check.dat", test::Bytes(20, 0));
    EXPECT_EQ(Run({"verify", folder_.string()}), 1);
    EXPECT_NE(err_.str().find("check.dat: offset 0x0 (0): digest 0000"), std::string::npos) << err_.str();
    EXPECT_EQ(Get(folder_ / "data.dat"), data);
}

TEST_F(SaveToolTest, WriteNeverOverwritesItsInputOrAcceptsBadJson) {
    const fs::path json = Copy("data.json", "data.json");
    const test::Bytes original = Get(json);
    EXPECT_EQ(Run({"write", "data", json.string(), json.string()}), 1);
    EXPECT_NE(err_.str().find("is the input"), std::string::npos) << err_.str();
    // The output is data.dat, but its digest would go to check.dat in the same folder, which is
    // the input here. The command must refuse this as well, before it writes data.dat.
    const fs::path asCheck = Copy("data.json", "check.dat");
    EXPECT_EQ(Run({"write", "data", asCheck.string(), (folder_ / "data.dat").string()}), 1);
    EXPECT_EQ(Get(json), original);
    EXPECT_FALSE(fs::exists(folder_ / "data.dat"));

    // Valid JSON with a value of the wrong type is reported by member name, while the broken text
    // below has no members to name and is reported by offset.
    std::ofstream(folder_ / "bad.json") << R"({"curHealth": "full"})";
    EXPECT_EQ(Run({"write", "data", (folder_ / "bad.json").string(), (folder_ / "out.dat").string()}), 1);
    EXPECT_NE(err_.str().find("bad.json: member 'curHealth': \"full\" is not an integer"), std::string::npos)
        << err_.str();
    std::ofstream(folder_ / "broken.json") << R"({"curHealth": )";
    EXPECT_EQ(Run({"write", "data", (folder_ / "broken.json").string(), (folder_ / "out.dat").string()}), 1);
    EXPECT_NE(err_.str().find("broken.json: offset"), std::string::npos) << err_.str();
    // Neither failure may leave an output behind, not even a partial one.
    EXPECT_FALSE(fs::exists(folder_ / "out.dat"));
}

TEST_F(SaveToolTest, BadCommandLinesExitWithOne) {
    EXPECT_EQ(Run({}), 1);
    EXPECT_EQ(Run({"dump"}), 1);
    EXPECT_EQ(Run({"frobnicate", "x"}), 1);
    // "player" is not a KIND: the player record is written under the name "data".
    EXPECT_EQ(Run({"write", "player", "a.json", "b.dat"}), 1);
    EXPECT_NE(err_.str().find("unknown KIND 'player'"), std::string::npos);
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out_.str().find("usage:"), std::string::npos);
}

}  // namespace
}  // namespace ho
