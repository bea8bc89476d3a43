/*
 * Checks the code that deals with the operating system: where data is stored and whether it can be
 * written, saved preferences, the language, the local clock and which links may be opened. Much of
 * this is state of the whole process, such as environment variables, the time zone and static
 * overrides, so tests change variables through guards that put them back and clear the overrides
 * they set. Files go into a temporary folder that lasts as long as the test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemLanguage.h"
#include "tests/engine/serial/OddFiles.h"

namespace ho::test {
namespace {

namespace fs = std::filesystem;

// The process id and the object's own address make the name, so test processes running side by
// side and several folders alive in one test do not collide. Declare it before guards that point
// into it, so that they are undone before the folder is removed.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("hollowoak-test-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(reinterpret_cast<uintptr_t>(this)));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// Sets a variable, or unsets it when `value` is null, and puts the earlier state back at the end
// of the scope. An empty `old` means the variable did not exist, which is kept apart from one set
// to an empty string. Guards for the same name may nest, as they unwind in reverse order.
struct EnvGuard {
    std::string name;
    std::optional<std::string> old;
    EnvGuard(std::string n, const char* value) : name(std::move(n)) {
        // The value is copied into a string before the variable is changed, since the pointer from
        // getenv may not stay valid after setenv.
        if (const char* v = std::getenv(name.c_str())) old = v;
        value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
    }
    ~EnvGuard() { old ? setenv(name.c_str(), old->c_str(), 1) : unsetenv(name.c_str()); }
};

TEST(DataFolder, FollowsXdgRulesCreatesAPrivateFolderAndEndsWithASlash) {
    TempDir tmp;
    std::string error;
    EnvGuard home("HOME", tmp.path.c_str());
    {
        // The surrounding braces end this guard before the next one, so each block sees only its
        // own XDG_DATA_HOME while HOME stays redirected for the whole test.
        EnvGuard xdg("XDG_DATA_HOME", (tmp.path / "xdg").c_str());
        auto folder = DataFolder::Prepare(std::nullopt, error);
        ASSERT_TRUE(folder) << error;
        EXPECT_EQ(*folder, (tmp.path / "xdg" / "hollowoak").string() + "/");
        struct stat st {};
        ASSERT_EQ(stat(folder->c_str(), &st), 0);
        // The mask strips the file type bits and leaves the permissions: read, write and enter for
        // the owner, nothing for group or others.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    {
        EnvGuard xdg("XDG_DATA_HOME", "relative/path");  // must be ignored
        auto folder = DataFolder::Prepare(std::nullopt, error);
        ASSERT_TRUE(folder) << error;
        EXPECT_EQ(*folder, (tmp.path / ".local/share/hollowoak").string() + "/");
    }
    // An explicit folder is used as given, with no application folder added below it, and it is
    // the one path() reports afterwards.
    auto overridden = DataFolder::Prepare((tmp.path / "mine").string(), error);
    ASSERT_TRUE(overridden);
    EXPECT_EQ(*overridden, (tmp.path / "mine").string() + "/");
    EXPECT_EQ(DataFolder::path(), *overridden);

    // The temporary stream is closed at the end of the statement, so a finished file stands where
    // the folder is asked for.
    std::ofstream((tmp.path / "file").string()) << "x";
    EXPECT_FALSE(DataFolder::Prepare((tmp.path / "file").string(), error));
    EXPECT_NE(error.find("not a folder"), std::string::npos);
}

TEST(PlayerPrefs, ValuesSurviveASaveAndKeepTheirTypes) {
    TempDir tmp;
    std::string file = (tmp.path / "prefs.json").string();
    PlayerPrefs::Open(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("curAdvice"));
    PlayerPrefs::SetInt("curAdvice", 3);
    PlayerPrefs::SetFloat("Analytics_startTimerValue", 12.5f);
    PlayerPrefs::SetString("name", "Белка");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());

    // Opening again makes the values below come from the file, not from what was still in memory.
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("curAdvice"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Analytics_startTimerValue"), 12.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Белка");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7) << "a key of another type gives the default";
    // The stored value is the integer 3. Reading it as a float gives the default 1.5 and not 3.0,
    // so types are not converted into each other.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("curAdvice", 1.5f), 1.5f);
}

// The probe that decides the "progress is not saved" warning: a folder that was removed, and
// (when the tests do not run as root, who may write anywhere) one without write permission.
TEST(DataFolder, KnowsWhenItCannotBeWritten) {
    TempDir tmp;
    const std::string folder = (tmp.path / "data").string();
    fs::create_directories(folder);
    EXPECT_TRUE(DataFolder::CheckWritable(folder).IsOk());
    // The distance between the two iterators is the number of entries in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 0)
        << "the probe left a file";
    if (::geteuid() != 0) {
        // The owner may still list and enter the folder, so only the missing write permission can
        // make the probe fail.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(DataFolder::CheckWritable(folder).IsOk());
        fs::permissions(folder, fs::perms::owner_all);
    }
    fs::remove_all(folder);
    const Result<void> removed = DataFolder::CheckWritable(folder);
    ASSERT_FALSE(removed.IsOk());
    EXPECT_NE(removed.Failure().message.find(folder), std::string::npos) << removed.Failure().message;
}

// Each damaged file is kept under a name of its own, and the log says which: a second
// damaged file never replaces the copy of the first.
TEST(PlayerPrefs, EachDamagedFileIsKeptAsideNotLost) {
    TempDir tmp;
    std::string file = (tmp.path / "prefs.json").string();
    // The first text breaks off after a well-formed entry, the second is valid JSON but a list.
    // Neither may leave a value behind, so curAdvice must be missing even though the first text
    // contains it.
    std::vector<std::string> damaged = {"{\"curAdvice\": {\"int\": 3}, broken", "[\"also broken\"]"};
    for (const std::string& text : damaged) {
        std::ofstream(file) << text;
        LogCapture log;
        PlayerPrefs::Open(file);
        EXPECT_FALSE(PlayerPrefs::HasKey("curAdvice"));
        EXPECT_TRUE(log.Contains("damaged; kept as '" + file + "."));
    }
    std::vector<std::string> kept;
    // The folder must hold nothing but the kept copies: a prefs.json left in place would fail the
    // check of the extension.
    for (const auto& entry : fs::directory_iterator(tmp.path)) {
        std::ifstream in(entry.path());
        kept.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        EXPECT_EQ(entry.path().extension(), ".bad") << entry.path();
    }
    // Folder order is unspecified, so both lists are sorted. Comparing whole contents shows that
    // both texts survived unchanged.
    std::sort(kept.begin(), kept.end());
    std::sort(damaged.begin(), damaged.end());
    EXPECT_EQ(kept, damaged);
}

// A FIFO in place of the store would hold the start forever, a device would be replaced by
// the save at the end of the run: each is refused, and stays what it was.
TEST(PlayerPrefs, AStoreThatIsNotARegularFileIsNeitherReadNorReplaced) {
    TempDir tmp;
    for (const test::OddFile& odd : test::MakeOddFiles(tmp.path)) {
        // Noted before the store is opened and compared after the save, so a replacement by either
        // call would show.
        const mode_t type = test::FileTypeAt(odd.path);
        LogCapture log;
        PlayerPrefs::Open(odd.path.string());
        EXPECT_TRUE(log.Contains(odd.path.string() + ": " + odd.kind + ", not a regular file")) << odd.path;
        // Gives Save something to write, so its refusal is not just the result of having nothing
        // to do.
        PlayerPrefs::SetInt("curAdvice", 4);
        EXPECT_FALSE(PlayerPrefs::Save()) << odd.path;
        EXPECT_EQ(test::FileTypeAt(odd.path), type) << odd.path << " was replaced";
    }
}

TEST(SystemLanguage, ReadsTheLocaleVariablesInPosixOrder) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // LC_ALL wins over LC_MESSAGES, and that over LANG. The row with an empty LC_ALL expects the
    // next variable to be used, so empty counts as unset. C, POSIX and no variable at all give
    // English.
    for (Case c : {Case{nullptr, nullptr, "ru_RU.UTF-8", "ru"}, Case{"uk_UA.UTF-8", nullptr, "en_US.UTF-8", "uk"},
                   Case{"", "be_BY", "en_US", "be"}, Case{nullptr, nullptr, "C", "en"},
                   Case{nullptr, nullptr, nullptr, "en"}, Case{nullptr, nullptr, "POSIX", "en"}}) {
        EnvGuard a("LC_ALL", c.lcAll), m("LC_MESSAGES", c.lcMessages), l("LANG", c.lang);
        EXPECT_EQ(SystemLanguage::Get(), c.expected);
    }
    SystemLanguage::SetOverride("ru");
    EXPECT_EQ(SystemLanguage::Get(), "ru");
    // The override is static and would reach into later tests if it were left set.
    SystemLanguage::SetOverride(std::nullopt);
}

// .NET's DateTime(2024, 1, 1).Ticks is 638396640000000000; the clock counts local time, so
// a zone east of UTC is ahead by its offset, summer time included.
TEST(LocalClock, CountsLocalTimeInTicksSinceYearOne) {
    constexpr int64_t NEW_YEAR_2024 = 1'704'067'200;  // Unix seconds, UTC
    // FromUnix takes microseconds, hence the factor of a million. One second is ten million ticks,
    // so the expected number less 1'704'067'200 seconds leaves 621'355'968'000'000'000 ticks for
    // the start of Unix time.
    EXPECT_EQ(LocalClock::FromUnix(NEW_YEAR_2024 * 1'000'000, 0), 638'396'640'000'000'000);
    EXPECT_EQ(LocalClock::FromUnix(0, 3 * 3600),
              LocalClock::UNIX_EPOCH_TICKS + 3 * 3600 * LocalClock::TICKS_PER_SECOND);

    struct Case {
        const char* zone;
        int64_t offsetSeconds;
    };
    // The sign in a POSIX zone string is the reverse of the offset: `<+03>-3` is three hours east
    // and gives +10800 seconds, `<-0530>5:30` is west and gives -19800.
    for (Case c : {Case{"UTC0", 0}, Case{"<+03>-3", 3 * 3600}, Case{"<-0530>5:30", -(5 * 3600 + 1800)}}) {
        EnvGuard tz("TZ", c.zone);
        tzset();
        // The clock is read before and after the call, and the result must lie between the two.
        // That needs no tolerance, however slow the machine is.
        const int64_t before = std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
        const int64_t now = LocalClock::NowTicks();
        const int64_t after = std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        EXPECT_GE(now, LocalClock::FromUnix(before, c.offsetSeconds)) << c.zone;
        EXPECT_LE(now, LocalClock::FromUnix(after, c.offsetSeconds)) << c.zone;
    }
    // The guard has put TZ back by now, but the C library keeps the zone it last read until it is
    // told to read again.
    tzset();

    LocalClock::SetOverride(638'396'640'000'000'000);
    EXPECT_EQ(LocalClock::NowTicks(), 638'396'640'000'000'000);
    // A millisecond is 10'000 ticks, so the override loses its last four zeros.
    EXPECT_EQ(LocalClock::NowMilliseconds(), 63'839'664'000'000);
    LocalClock::SetOverride(std::nullopt);
    EXPECT_GT(LocalClock::NowTicks(), 638'396'640'000'000'000);
}

TEST(Application, OnlyPlainWebLinksAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The newline case starts with an accepted scheme, so the scheme alone is not enough. The text
    // with leading dashes and the empty one have no scheme at all.
    for (Case c : {Case{"https://example.org/page?x=1", true}, Case{"http://example.org", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"--help", false}, Case{"https://example.org/\nrm -rf", false}, Case{"", false}}) {
        EXPECT_EQ(Application::IsOpenableURL(c.url), c.ok) << c.url;
    }
}

}  // namespace
}  // namespace ho::test
