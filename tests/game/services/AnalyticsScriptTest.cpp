/*
 * Checks how play statistics are counted, kept in a record file across runs, and sent as one event
 * once a 24-hour period is over. The first fixture gives each test its own data folder and a clock
 * set by hand, so a day passes by moving the clock; booting, pausing and quitting are the moments
 * at which the record is read, saved or sent. Results are read back from the record and from the
 * local sink's lines of JSON. The second fixture runs real frames with the HUD to check the
 * frame-rate samples and the minutes, and the last test checks the counting step alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../GameWorld.h"
#include "../ServiceFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serial/AtomicFile.h"
#include "game/services/AnalyticsScript.h"
#include "game/services/FPSMeter.h"
#include "game/services/LocalAnalyticsService.h"
#include "game/ui/WindowMenu.h"
#include "tests/engine/serial/NrbfBytes.h"
#include "tests/game/ui/windows/HudFixture.h"

namespace ho::test {
namespace {

namespace fs = std::filesystem;

constexpr int64_t HOUR = 3600 * LocalClock::TICKS_PER_SECOND;
constexpr int64_t SECOND = LocalClock::TICKS_PER_SECOND;
constexpr int64_t T0 = 639'000'000'000'000'000;  // a day of 2025 on the local clock

// Runs of the game in a data folder of the test's own, with the local analytics sink, on a
// local clock the test sets.
struct AnalyticsTest : ::testing::Test {
    // GoogleTest builds a new fixture object for each test while that test is the current one, so
    // the name is already available to this initializer.
    ServiceFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    LogCapture log;

    // Everything here must stand before a GameWorld boots: the boot looks for the record in the
    // data folder and takes the start of a new period from the clock.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(DataFolder::Prepare(folder.path().string(), error)) << error;
        PlayerPrefs::Open((folder.path() / "prefs.json").string());
        PlayerPrefs::DeleteAll();
        AnalyticsService::Install(std::make_shared<LocalAnalyticsService>(folder.path() / "analytics.jsonl"));
        LocalClock::SetOverride(T0);
    }
    void TearDown() override {
        AnalyticsService::Uninstall();
        LocalClock::SetOverride(std::nullopt);
    }
    static void At(int64_t ticks) { LocalClock::SetOverride(ticks); }
    static AnalyticsScript& stats() { return *AnalyticsScript::Current(); }
    fs::path record() const { return folder.path() / "analyticsData.dat"; }
    // Gives nothing both when the file cannot be read and when its bytes do not decode, so a value
    // means a sound record is on disk.
    std::optional<AnalyticsData> Stored() const {
        Result<std::vector<uint8_t>> bytes = ReadFileBytes(record());
        if (!bytes)
            return std::nullopt;
        Result<AnalyticsData> decoded = DecodeAnalyticsData(bytes.Value());
        return decoded ? std::optional(decoded.Value()) : std::nullopt;
    }
    // The sink writes one JSON object per line, so the number of entries is the number of events
    // sent.
    std::vector<nlohmann::json> Sent() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(ServiceFolder::Read(folder.path() / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    static void Pause(GameWorld& g) { g.world.SendApplicationPause(true); }
};

TEST_F(AnalyticsTest, APeriodSpansTwoRunsAndIsSentOnceAsRatesPerMinuteOfPlay) {
    {
        GameWorld g;
        g.Boot();
        EXPECT_EQ(stats().startTimerValue, T0) << "no file: a new period";
        EXPECT_FALSE(fs::exists(record()));
        stats().minsGame = 8;
        stats().deaths = 2;
        stats().foodCollected = 4;
        stats().adViews = 1;
        stats().questsCompleted = 2;
        stats().fpsSummary = 290;
        stats().fpsCount = 5;
        At(T0 + 1 * HOUR);
        Pause(g);
        // The fields run in the order start, frame-rate sum, sample count, minutes, deaths, food,
        // ad views, quests.
        EXPECT_EQ(Stored(), (AnalyticsData{T0, 290, 5, 8, 2, 4, 1, 2}));
        EXPECT_EQ(PlayerPrefs::GetInt(AnalyticsScript::START_TIMER_KEY), 1);
        // Changed after the pause has saved, so the 9 found below can only have been written by
        // the quit.
        stats().minsGame = 9;
        At(T0 + 2 * HOUR);
        g.world.SendApplicationQuit();
        EXPECT_EQ(Stored()->minsGame, 9.0f);
    }
    At(T0 + 23 * HOUR);
    // The first world is gone by now, so the counts below come from the record. An hour of the
    // period is left.
    GameWorld g;
    g.Boot();
    EXPECT_EQ(stats().startTimerValue, T0) << "the period goes on";
    EXPECT_EQ(stats().minsGame, 9.0f);
    EXPECT_EQ(stats().deaths, 2);
    stats().minsGame += 11;  // 20
    stats().deaths += 2;     // 4
    stats().foodCollected += 6;
    stats().fpsSummary += 310;
    stats().fpsCount += 5;
    // One second short of 24 hours: the pause saves the record and sends nothing. Exactly 24
    // hours, tried next, is enough.
    At(T0 + 24 * HOUR - SECOND);
    Pause(g);
    EXPECT_TRUE(Sent().empty()) << "23 h 59 min 59 s: still running";
    EXPECT_EQ(Stored()->minsGame, 20.0f);

    At(T0 + 24 * HOUR);
    Pause(g);
    const std::vector<nlohmann::json> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["event"], "Game data");
    const nlohmann::json& p = sent[0]["parameters"];
    EXPECT_EQ(p.size(), 6u);
    // The totals of both runs are 20 minutes, 600 over 10 samples, 4 deaths, 10 food, 1 ad view
    // and 2 quests. That gives an average of 60 and rates of 0.2, 0.5, 0.05 and 0.1. Some keys end
    // in a space, which belongs to the name and must match exactly.
    EXPECT_FLOAT_EQ(p["Game time (mins) "].get<float>(), 20.0f);
    EXPECT_FLOAT_EQ(p["FPS Average "].get<float>(), 60.0f);
    EXPECT_FLOAT_EQ(p["Deaths/Game time (min.) "].get<float>(), 0.2f);
    EXPECT_FLOAT_EQ(p["Collected food/Game time (min.)"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(p["Ad views/Game time (min.)"].get<float>(), 0.05f);
    EXPECT_FLOAT_EQ(p["Quest completed/Game time (min.)"].get<float>(), 0.1f);
    EXPECT_FALSE(fs::exists(record())) << "sent: the file goes";
    EXPECT_TRUE(log.Contains("Analytics data sended"));
    EXPECT_EQ(stats().startTimerValue, T0 + 24 * HOUR);
    EXPECT_EQ((std::array{stats().minsGame, stats().fpsSummary}), (std::array{0.0f, 0.0f}));
    EXPECT_EQ((std::array{stats().fpsCount, stats().deaths, stats().foodCollected, stats().adViews,
                          stats().questsCompleted}),
              (std::array{0, 0, 0, 0, 0}));

    // An hour into the new period, a pause and a quit save the record again but add no second
    // event.
    At(T0 + 25 * HOUR);
    Pause(g);
    g.world.SendApplicationQuit();
    EXPECT_EQ(Sent().size(), 1u) << "once per period";
    EXPECT_EQ(Stored()->startTimerValue, T0 + 24 * HOUR);
}

// The file .NET's serializer wrote is read as the running period's counts; once its day
// is over, the first start sends it.
TEST_F(AnalyticsTest, ARecordDotNetWroteGoesOnAndIsSentWhenItsDayIsOver) {
    const fs::path dotNet = fs::path(HOLLOWOAK_SOURCE_DIR) / "tests/engine/serial/fixtures/analyticsData.dat";
    constexpr int64_t START = 638'000'000'000'000'000;
    fs::copy_file(dotNet, record());
    At(START + 2 * HOUR);
    {
        GameWorld g;
        g.Boot();
        EXPECT_EQ(stats().startTimerValue, START);
        EXPECT_EQ(stats().minsGame, 12.25f);
        EXPECT_EQ(stats().foodCollected, 250);
        EXPECT_EQ(Stored(), (AnalyticsData{START, 17234.5f, 300, 12.25f, 3, 250, 0, 4}))
            << "rewritten at start";
    }
    // Thirty hours after the record's start its day is over, and the boot alone sends it, with no
    // pause needed. The new period starts at this moment, not at the 24-hour mark.
    At(START + 30 * HOUR);
    GameWorld g;
    g.Boot();
    const std::vector<nlohmann::json> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FLOAT_EQ(sent[0]["parameters"]["FPS Average "].get<float>(), 17234.5f / 300.0f);
    EXPECT_FLOAT_EQ(sent[0]["parameters"]["Collected food/Game time (min.)"].get<float>(), 250.0f / 12.25f);
    EXPECT_EQ(stats().startTimerValue, START + 30 * HOUR);
    EXPECT_EQ(stats().minsGame, 0.0f);
}

TEST_F(AnalyticsTest, ADamagedRecordIsKeptAsideAndCountingStartsAfresh) {
    std::vector<uint8_t> valid = EncodeAnalyticsData(AnalyticsData{T0 - HOUR, 10, 1, 3, 1, 1, 1, 1});
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cases are text that was never a record, a file of no bytes, and the first half of a
    // valid record.
    for (const Case& c : {Case{"not a record", "hello, squirrel"}, Case{"empty", ""},
                          Case{"cut short", std::string(valid.begin(), valid.begin() + valid.size() / 2)}}) {
        // Files set aside by the case before are removed, so the single one found below belongs to
        // this case.
        for (const fs::path& kept : folder.Kept())
            fs::remove(kept);
        // The stream is a temporary: it closes at the end of the statement, so the bytes are in
        // the file before the boot reads it.
        std::ofstream(record(), std::ios::binary) << c.bytes;
        At(T0 + HOUR);
        GameWorld g;
        g.Boot();
        const std::vector<fs::path> kept = folder.Kept();
        ASSERT_EQ(kept.size(), 1u) << c.what;
        EXPECT_EQ(ServiceFolder::Read(kept[0]), c.bytes) << c.what << ": kept as it was";
        EXPECT_TRUE(log.Contains("damaged")) << c.what;
        EXPECT_EQ(stats().startTimerValue, T0 + HOUR) << c.what;
        EXPECT_EQ(stats().minsGame, 0.0f) << c.what;
        EXPECT_EQ(stats().deaths, 0) << c.what;
        EXPECT_TRUE(Sent().empty()) << c.what;
        Pause(g);
        ASSERT_TRUE(Stored()) << c.what << ": a sound file from here on";
        EXPECT_EQ(Stored()->startTimerValue, T0 + HOUR) << c.what;
    }
}

// What stands at the file's place but is no file is neither read nor written over.
TEST_F(AnalyticsTest, AFolderInTheRecordsPlaceIsLeftAloneAndTheRunCountsWithoutIt) {
    fs::create_directory(record());
    GameWorld g;
    g.Boot();
    EXPECT_EQ(stats().startTimerValue, T0);
    // A pause normally saves the record, so this is the moment at which the folder could be
    // replaced.
    Pause(g);
    EXPECT_TRUE(fs::is_directory(record()));
    EXPECT_TRUE(folder.Kept().empty());
    EXPECT_TRUE(log.Contains("cannot be read"));
}

TEST_F(AnalyticsTest, WithoutAMinuteOfPlayOrASampleTheirValuesAreZero) {
    GameWorld g;
    g.Boot();
    struct Case {
        float minutes;
        float fpsSummary;
        int fpsCount;
        std::array<float, 6> expected;
    };
    // The expected values run minutes, frame rate, deaths, food, ad views, quests. With 0 or -1
    // minutes the four rates are 0 instead of a division by that number, though -1 itself is still
    // reported. The frame rate depends on its samples alone: 120 over 2 gives 60 even without a
    // minute played. With 4 minutes the rates are 4/4, 8/4, 1/4 and 2/4.
    for (const Case& c : {Case{0, 0, 0, {0, 0, 0, 0, 0, 0}}, Case{0, 120, 2, {0, 60, 0, 0, 0, 0}},
                          Case{-1, 0, 0, {-1, 0, 0, 0, 0, 0}}, Case{4, 0, 0, {4, 0, 1, 2, 0.25f, 0.5f}}}) {
        stats().minsGame = c.minutes;
        stats().fpsSummary = c.fpsSummary;
        stats().fpsCount = c.fpsCount;
        stats().deaths = 4;
        stats().foodCollected = 8;
        stats().adViews = 1;
        stats().questsCompleted = 2;
        const AnalyticsParameters p = stats().EventParameters();
        ASSERT_EQ(p.size(), 6u);
        for (size_t i = 0; i < p.size(); ++i)
            EXPECT_FLOAT_EQ(p[i].second, c.expected[i]) << c.minutes << " " << p[i].first;
    }
}

TEST_F(AnalyticsTest, TheSinkAppendsOneLinePerEventAndRefusesWhatIsNoFile) {
    LocalAnalyticsService sink(folder.path() / "analytics.jsonl");
    At(LocalClock::FromUnix(1'777'656'600'000'000LL, 0));  // 2026-05-01 17:30:00
    // The key "b " comes before "a" on purpose: an object that sorts its keys would turn them
    // round, and the exact text below would not match.
    EXPECT_TRUE(sink.CustomEvent("Game data", {{"b ", 1.5f}, {"a", 2.0f}}));
    EXPECT_TRUE(sink.CustomEvent("Other", {}));
    EXPECT_EQ(
        ServiceFolder::Read(sink.file()),
        "{\"time\":\"2026-05-01T17:30:00\",\"event\":\"Game data\",\"parameters\":{\"b \":1.5,\"a\":2.0}}\n"
        "{\"time\":\"2026-05-01T17:30:00\",\"event\":\"Other\",\"parameters\":{}}\n")
        << "in the order given, one event a line";

    const fs::path fifo = folder.path() / "fifo.jsonl";
    // Opening a named pipe for writing normally blocks until a reader opens it, and here there is
    // none, so a plain open would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(LocalAnalyticsService(fifo).CustomEvent("Game data", {})) << "refused, never waited on";
    EXPECT_TRUE(log.Contains("cannot write"));
}

// The frame-rate meter on the managers object samples the frame rate once a minute of game
// time while the HUD is open, at most 60, and counts the minutes whether it is open or not.
struct FrameRateTest : HudFixture {
    static AnalyticsScript& stats() { return *AnalyticsScript::Current(); }
    void Run(double seconds, double frame) {
        // The margin of 1e-9 keeps rounding in the summed frame times from adding a frame: 60 s at
        // 0.01 s should be 6000 frames, not 6001.
        for (double t = 0; t < seconds - 1e-9; t += frame)
            g.world.Frame(frame);
    }
};

TEST_F(FrameRateTest, TheFrameRateIsSampledAtMostSixtyWhileTheHudIsOpenAndMinutesByGameTime) {
    struct Case {
        double frame;  // seconds
        float sampled;
    };
    // Frames of 0.01 s mean 100 a second, which is held to 60; frames of 0.025 s mean 40, which is
    // kept as it is.
    for (Case c : {Case{0.01, 60.0f}, Case{0.025, 40.0f}}) {
        stats().fpsSummary = 0;
        stats().fpsCount = 0;
        // The minutes are not reset between the cases, so the check is on the gain of one.
        const float minutes = stats().minsGame;
        Run(60.0, c.frame);
        EXPECT_EQ(stats().minsGame, minutes + 1) << c.frame;
        EXPECT_EQ(stats().fpsCount, 1) << c.frame;
        EXPECT_NEAR(stats().fpsSummary, c.sampled, 0.5f) << c.frame;
    }
    EXPECT_NEAR(stats().fpsScript->fps, 40.0f, 0.5f);

    hud().MenuButton();  // paused behind the menu: no game time, the HUD closed
    const float minutes = stats().minsGame;
    const int samples = stats().fpsCount;
    Run(120.0, 0.02);
    EXPECT_EQ(stats().minsGame, minutes);
    wm().windowMenu->BackClose();
    // The time scale is set back to normal so that the next 120 s pass as game time and give two
    // minutes.
    Time::SetTimeScale(1.0f);
    hud().BackClose();  // the HUD closed, the game running: minutes count, samples do not
    Run(120.0, 0.02);
    EXPECT_EQ(stats().minsGame, minutes + 2);
    EXPECT_EQ(stats().fpsCount, samples);
}

// A record can hold any count (.NET's edge-case record has as many frame-rate samples as an
// int holds): one more sample, or one more death, leaves a count at its largest instead of
// wrapping it round to a negative one.
TEST_F(FrameRateTest, ACountAtItsLargestStaysThereWhenOneMoreIsCounted) {
    const Result<AnalyticsData> edge = DecodeAnalyticsData(ReadFixture("edge-empty/analyticsData.dat"));
    ASSERT_TRUE(edge);
    ASSERT_EQ(edge.Value().fpsCount, INT32_MAX);
    stats().fpsCount = edge.Value().fpsCount;
    stats().deaths = INT32_MAX;
    // One minute with the HUD open takes one sample, which is the step that would overflow the
    // count.
    Run(60.0, 0.01);
    EXPECT_EQ(stats().fpsCount, INT32_MAX);
    // Damage equal to the whole of the current health kills the player, which counts one death.
    script().Damage(player().curHealth, false);
    ASSERT_TRUE(player().isDead);
    EXPECT_EQ(stats().deaths, INT32_MAX);
}

TEST(AnalyticsCount, AddsOneUpToTheLargestCount) {
    struct Case {
        int32_t count, expected;
    };
    for (Case c : {Case{0, 1}, Case{-1, 0}, Case{INT32_MIN, INT32_MIN + 1}, Case{INT32_MAX - 1, INT32_MAX},
                   Case{INT32_MAX, INT32_MAX}}) {
        // CountOne changes its argument in place, so each case works on a copy. Negative counts
        // step up as usual, -1 to 0; just the largest value stays put, since adding to it would be
        // signed overflow, which C++ leaves undefined.
        int32_t count = c.count;
        AnalyticsScript::CountOne(count);
        EXPECT_EQ(count, c.expected) << c.count;
    }
}

}  // namespace
}  // namespace ho::test
