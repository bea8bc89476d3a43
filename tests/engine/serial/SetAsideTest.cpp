/*
 * Sets the same pair of files aside twice with one fixed time and checks the names the copies get.
 * Passing the same time forces a clash of names, which the second round must settle without
 * overwriting the first pair. The names are gathered in order over both rounds and compared at the
 * end.
 */
#include "engine/serial/SetAside.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace ho {
namespace {

namespace fs = std::filesystem;

TEST(SetAside, EveryDamagedCopyKeepsANameOfItsOwnAndAPairSharesOne) {
    const fs::path folder = fs::temp_directory_path() / ("hollowoak-set-aside-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The third file is never created, so each call must return two entries, not three.
    const fs::path files[] = {folder / "data.dat", folder / "check.dat", folder / "missing.dat"};
    // Two pairs damaged within the same second.
    const auto when = std::chrono::system_clock::now();
    std::vector<std::string> names;
    for (const char* content : {"first", "second"}) {
        std::ofstream(files[0]) << content;
        std::ofstream(files[1]) << content;
        const Result<std::vector<SetAsideFile>> moved = SetAside(files, when);
        ASSERT_TRUE(moved.IsOk()) << moved.Failure().ToString();
        ASSERT_EQ(moved.Value().size(), 2u) << "a missing file is skipped";
        for (const SetAsideFile& m : moved.Value()) {
            EXPECT_FALSE(fs::exists(m.from));
            std::ifstream in(m.to);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
            names.push_back(m.to.filename().string());
        }
        EXPECT_EQ(DescribeSetAside(moved.Value()),
                  "data.dat as " + names[names.size() - 2] + " and check.dat as " + names.back());
    }
    ASSERT_EQ(names.size(), 4u);
    EXPECT_TRUE(names[0].starts_with("data.dat.bad-")) << names[0];
    // "data.dat" has 8 characters and "check.dat" 9, so both cuts leave ".bad-" and the stamp.
    EXPECT_EQ(names[0].substr(8), names[1].substr(9)) << "one stamp for the pair";
    // The stamp was taken, so the second pair shares the suffix "-2".
    EXPECT_EQ(names[2], names[0] + "-2");
    EXPECT_EQ(names[3], names[1] + "-2");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace ho
