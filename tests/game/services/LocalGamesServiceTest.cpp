/*
 * Checks the local games service through its public calls and through the JSON file it keeps.
 * Requests take a callback and the answers come out of RunCallbacks, so a test asks first, pumps
 * twice and only then looks at results. The file carries state from one service object to the
 * next, which is how a test plays a later run of the game: it builds a second service on the same
 * path. Other cases feed it damaged, unreadable and older files, and the last test checks the
 * static catalogue without a service.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <set>

#include "../ServiceFolder.h"
#include "engine/core/Log.h"
#include "game/services/GPGSIds.h"
#include "game/services/GamesCatalog.h"
#include "game/services/LocalGamesService.h"

namespace ho::test {
namespace {

using Ids = GPGSIds;

struct LocalGamesServiceTest : ::testing::Test {
    // Named after the running test, so that files of different tests do not mix.
    ServiceFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};

    // Each call builds a new service on the same file, so a second call stands for the next start
    // of the game.
    LocalGamesService Service(bool offline = false) const {
        return LocalGamesService({.file = folder.file(), .offline = offline});
    }
    // Two pumps: every answer asked for before them has come.
    static void Deliver(IGamesService& service) {
        service.RunCallbacks();
        service.RunCallbacks();
    }
    static bool SignIn(IGamesService& service) {
        // Starts as false, so a missing answer counts as a refused sign-in. The callback writes to
        // this local by reference, which is why Deliver has to run before the return.
        bool signedIn = false;
        service.Authenticate([&](bool ok) { signedIn = ok; });
        Deliver(service);
        return signedIn;
    }
    static std::vector<ServiceAchievement> Load(IGamesService& service) {
        std::vector<ServiceAchievement> list;
        service.LoadAchievements([&](bool ok, std::vector<ServiceAchievement> got) {
            // Checked only when the answer comes; if none came, the caller would see an empty list
            // instead.
            EXPECT_TRUE(ok);
            list = std::move(got);
        });
        Deliver(service);
        return list;
    }
    // Returns a copy of the first entry with this id. A missing id marks the test as failed but
    // does not stop it, and the caller goes on with a default entry.
    static ServiceAchievement Of(const std::vector<ServiceAchievement>& list, const std::string& id) {
        for (const ServiceAchievement& a : list)
            if (a.id == id)
                return a;
        ADD_FAILURE() << "no achievement " << id;
        return {};
    }
    // Parses the file afresh on each call. The parse throws on text that is not JSON, so call this
    // only once the service has written its file.
    nlohmann::json File() const { return nlohmann::json::parse(ServiceFolder::Read(folder.file())); }
};

TEST_F(LocalGamesServiceTest, SignInIsAnsweredOnALaterFrameNeverInTheCall) {
    LocalGamesService service = Service();
    int answers = 0;
    bool signedIn = false;
    service.Authenticate([&](bool ok) {
        ++answers;
        signedIn = ok;
    });
    EXPECT_EQ(answers, 0) << "not inside the call";
    service.RunCallbacks();  // the pump of the frame the request was made in
    EXPECT_EQ(answers, 0);
    service.RunCallbacks();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(signedIn);
    service.RunCallbacks();
    EXPECT_EQ(answers, 1) << "each answer comes once";
}

TEST_F(LocalGamesServiceTest, OfflineNothingSignsInAndNothingIsWritten) {
    LocalGamesService service = Service(true);
    EXPECT_FALSE(SignIn(service));
    // Both start as true, so that false afterwards proves the callbacks really came, and came with
    // a refusal.
    bool loaded = true, reported = true;
    service.LoadAchievements([&](bool ok, std::vector<ServiceAchievement>) { loaded = ok; });
    service.ReportScore(Ids::leaderboard_leaderboard_xp, 10, [&](bool ok) { reported = ok; });
    Deliver(service);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(reported);
    EXPECT_FALSE(std::filesystem::exists(folder.file()));
}

TEST_F(LocalGamesServiceTest, AFirstSignInWritesTheWholeCatalogueInBothLanguages) {
    LocalGamesService service = Service();
    ASSERT_TRUE(SignIn(service));
    const nlohmann::json file = File();
    ASSERT_EQ(file["achievements"].size(), 34u);
    ASSERT_EQ(file["leaderboards"].size(), 2u);
    std::set<std::string> ids;
    // The braces copy both arrays into one list, so a single loop covers achievements and
    // leaderboards alike.
    for (const auto& list : {file["achievements"], file["leaderboards"]})
        for (const auto& e : list) {
            ids.insert(e["id"].get<std::string>());
            for (const char* text : {"name", "description"})
                for (const char* language : {"en", "ru"})
                    EXPECT_FALSE(e[text][language].get<std::string>().empty()) << e["id"] << " " << text;
        }
    // The set drops repeats, so 34 achievements and 2 leaderboards give 36 only if no identifier
    // occurs twice, not even across the two lists.
    EXPECT_EQ(ids.size(), 36u) << "every identifier once";
    std::vector<ServiceAchievement> list = Load(service);
    ASSERT_EQ(list.size(), 34u);
    for (const ServiceAchievement& a : list) {
        EXPECT_FALSE(a.completed) << a.id;
        EXPECT_EQ(a.percentCompleted, 0.0f) << a.id;
    }
}

TEST_F(LocalGamesServiceTest, ProgressStepsAndScoresLastIntoTheNextRun) {
    {
        // The inner block destroys this service before the next one opens the file, so what is
        // read later can only have come from disk.
        LocalGamesService service = Service();
        ASSERT_TRUE(SignIn(service));
        // Answers are noted in the order of the requests. Three progress reports, six squaddie
        // steps and the gourmet steps give ten times true; then come ace and the unknown
        // achievement with false, two scores with true and the unknown leaderboard with false.
        std::vector<bool> answers;
        auto note = [&](bool ok) { answers.push_back(ok); };
        service.ReportProgress(Ids::achievement_explorer_swamp, 100.0, note);
        service.ReportProgress(Ids::achievement_ace, 40.0, note);
        service.ReportProgress(Ids::achievement_ace, 20.0, note);  // progress never goes back
        // The sixth step is still answered with true, but the stored progress stops at the total:
        // the next run reads 100 percent, not 120.
        for (int i = 0; i < 6; ++i)
            service.IncrementAchievement(Ids::achievement_squaddie, 1, note);  // one past its 5 steps
        service.IncrementAchievement(Ids::achievement_gourmet, 25, note);
        service.IncrementAchievement(Ids::achievement_ace, 1, note);  // not incremental
        service.IncrementAchievement("achievement_unknown", 1, note);
        service.ReportScore(Ids::leaderboard_leaderboard_points, 500, note);
        // A lower score is accepted and answered with true although the best score stays 500.
        // False is for identifiers the service does not know.
        service.ReportScore(Ids::leaderboard_leaderboard_points, 300, note);  // the best is kept
        service.ReportScore("leaderboard_unknown", 1, note);
        Deliver(service);
        EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, true, true, true, true, true, true,
                                              false, false, true, true, false}));
    }
    LocalGamesService next = Service();
    ASSERT_TRUE(SignIn(next));
    std::vector<ServiceAchievement> list = Load(next);
    EXPECT_TRUE(Of(list, Ids::achievement_explorer_swamp).completed);
    EXPECT_EQ(Of(list, Ids::achievement_explorer_swamp).percentCompleted, 100.0f);
    EXPECT_FALSE(Of(list, Ids::achievement_ace).completed);
    EXPECT_EQ(Of(list, Ids::achievement_ace).percentCompleted, 40.0f);
    EXPECT_TRUE(Of(list, Ids::achievement_squaddie).completed);
    EXPECT_EQ(Of(list, Ids::achievement_squaddie).percentCompleted, 100.0f);
    EXPECT_FALSE(Of(list, Ids::achievement_gourmet).completed);
    // 25 of the 100 steps in the catalogue make 25 percent.
    EXPECT_EQ(Of(list, Ids::achievement_gourmet).percentCompleted, 25.0f);
    EXPECT_EQ(next.store().BestScore(Ids::leaderboard_leaderboard_points), 500);
    // A leaderboard without any score gives no value at all, which callers must tell apart from a
    // score of 0.
    EXPECT_EQ(next.store().BestScore(Ids::leaderboard_leaderboard_xp), std::nullopt);
}

TEST_F(LocalGamesServiceTest, ADamagedFileIsKeptAsBadAndTheServiceStartsAfresh) {
    struct Case {
        const char* text;
        const char* why;
    };
    // The cases go from text that is no JSON to valid JSON with one field of the wrong type. A
    // single bad field is enough to have the whole file set aside.
    for (const Case& c :
         {Case{"", "empty"}, Case{"{\"achievements\": [", "cut short"}, Case{"[1, 2]", "not an object"},
          Case{"{\"achievements\": 3}", "not a list"},
          Case{"{\"achievements\": [{\"id\": 7}]}", "an identifier that is no string"},
          Case{"{\"achievements\": [{\"id\": \"achievement_squaddie\", \"currentSteps\": 1.5}]}",
               "steps that are not whole"},
          Case{"{\"leaderboards\": [{\"id\": \"leaderboard_leaderboard_xp\", \"bestScore\": \"a\"}]}",
               "a score that is no number"},
          Case{"{\"leaderboards\": [{\"id\": \"leaderboard_leaderboard_xp\", \"scores\": 5}]}",
               "scores that are no list"},
          Case{"{\"leaderboards\": [{\"id\": \"leaderboard_leaderboard_xp\", \"scores\": [{\"score\": "
               "2.5}]}]}",
               "a listed score that is not whole"}}) {
        // Hides the fixture's folder on purpose of having one per case, since each case counts the
        // files kept in its own folder.
        ServiceFolder folder(std::string("damaged-") + c.why);
        // Kept files already lying in the folder are removed first, as the check below expects
        // exactly one.
        for (const auto& kept : folder.Kept())
            std::filesystem::remove(kept);
        folder.Write(c.text);
        LogCapture log;
        LocalGamesService service({.file = folder.file()});
        EXPECT_TRUE(SignIn(service)) << c.why;
        std::vector<std::filesystem::path> kept = folder.Kept();
        // Stops the test on a wrong count, because the next line reads kept[0].
        ASSERT_EQ(kept.size(), 1u) << c.why;
        EXPECT_EQ(ServiceFolder::Read(kept[0]), c.text) << "kept as it was: " << c.why;
        EXPECT_EQ(Load(service).size(), 34u) << c.why;
        EXPECT_TRUE(log.Contains("is damaged")) << c.why;
        EXPECT_EQ(nlohmann::json::parse(ServiceFolder::Read(folder.file()))["achievements"].size(), 34u)
            << "a fresh file: " << c.why;
    }
}

TEST_F(LocalGamesServiceTest, ASecondDamageNeverReplacesTheFirstKeptFile) {
    for (const char* text : {"first damage", "second damage"}) {
        // On the second pass this overwrites the fresh file the first service wrote, so the same
        // path is damaged twice.
        folder.Write(text);
        LocalGamesService service = Service();
        ASSERT_TRUE(SignIn(service));
    }
    // Compares the contents and not the names, so the test does not depend on how kept files are
    // named. Had the second replaced the first, only one text would be left.
    std::set<std::string> kept;
    for (const auto& path : folder.Kept())
        kept.insert(ServiceFolder::Read(path));
    EXPECT_EQ(kept, (std::set<std::string>{"first damage", "second damage"}));
}

TEST_F(LocalGamesServiceTest, AFileThatCannotBeReadLeavesThePlayerSignedOutAndIsNotTouched) {
    // A directory at the path makes reading fail although something exists there. Unlike damage,
    // this must neither set anything aside nor start a fresh file, since the player's data may
    // still be intact.
    std::filesystem::create_directory(folder.file());  // where the file should be
    LogCapture log;
    LocalGamesService service = Service();
    EXPECT_FALSE(SignIn(service));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file()));
    EXPECT_TRUE(folder.Kept().empty());
    EXPECT_TRUE(log.Contains("cannot be read"));
}

TEST_F(LocalGamesServiceTest, EntriesOfAnotherVersionsAchievementsAreKept) {
    folder.Write(R"({"achievements": [{"id": "achievement_from_a_newer_game", "anything": [1, 2]},
                     {"id": "achievement_ace", "percentCompleted": 100, "completed": true}],
                    "leaderboards": [{"id": "leaderboard_from_a_newer_game", "bestScore": 9}]})");
    LocalGamesService service = Service();
    ASSERT_TRUE(SignIn(service));
    EXPECT_TRUE(Of(Load(service), Ids::achievement_ace).completed);
    service.ReportScore(Ids::leaderboard_leaderboard_xp, 1, {});  // the file is written anew
    Deliver(service);
    const nlohmann::json file = File();
    // Entries the catalogue does not know come after the known ones when the file is written, with
    // their unknown fields unchanged, hence back().
    EXPECT_EQ(file["achievements"].back(),
              nlohmann::json::parse(R"({"id": "achievement_from_a_newer_game", "anything": [1, 2]})"));
    EXPECT_EQ(file["leaderboards"].back()["id"], "leaderboard_from_a_newer_game");
    EXPECT_TRUE(folder.Kept().empty());
}

TEST_F(LocalGamesServiceTest, UnlocksAndScoresKeepTheirTimesAndALeaderboardItsTenBestScores) {
    using namespace std::chrono;
    sys_seconds now = sys_days{2025y / 3 / 14} + 9h;
    // The clock reads now by reference, so moving now moves the service's time. The variable is
    // declared before the service and so outlives it.
    auto service = std::make_unique<LocalGamesService>(LocalGamesServiceDefinition{
        .file = folder.file(), .clock = [&now] { return system_clock::time_point(now); }});
    ASSERT_TRUE(SignIn(*service));
    service->ReportProgress(Ids::achievement_ace, 100.0, {});
    now += 1h;
    service->ReportProgress(Ids::achievement_ace, 100.0, {});  // unlocked once, at the first time
    service->IncrementAchievement(Ids::achievement_squaddie, 5, {});
    // The clock stands at 10:00 here, so the scores are reported at 10:00, 10:01, 10:02 and 10:03.
    // The second 300 adds no entry, and the first keeps its 10:01.
    for (int64_t score : {100, 300, 200, 300}) {
        service->ReportScore(Ids::leaderboard_leaderboard_points, score, {});
        now += 1min;
    }
    // Twelve different scores, given in rising order, are more than the list keeps: 1 and 2 drop
    // out, leaving 12 down to 3.
    for (int64_t score = 1; score <= 12; ++score)
        service->ReportScore(Ids::leaderboard_leaderboard_xp, score, {});
    Deliver(*service);
    // Destroyed before the next service opens the file, so the times checked below have been
    // through the disk.
    service.reset();

    LocalGamesService next = Service();
    ASSERT_TRUE(SignIn(next));
    std::map<std::string, std::string> unlocked;
    for (const AchievementState& a : next.store().AchievementStates())
        if (a.completed)
            unlocked[a.definition->id] = a.unlockedAt;
    EXPECT_EQ(unlocked,
              (std::map<std::string, std::string>{{Ids::achievement_ace, "2025-03-14T09:00:00Z"},
                                                  {Ids::achievement_squaddie, "2025-03-14T10:00:00Z"}}));
    const std::vector<LeaderboardState> boards = next.store().LeaderboardStates();
    ASSERT_EQ(boards.size(), 2u);
    std::vector<std::pair<int64_t, std::string>> points;
    for (const LeaderboardScore& s : boards[0].scores)
        points.emplace_back(s.score, s.reportedAt);
    EXPECT_EQ(points, (std::vector<std::pair<int64_t, std::string>>{{300, "2025-03-14T10:01:00Z"},
                                                                    {200, "2025-03-14T10:02:00Z"},
                                                                    {100, "2025-03-14T10:00:00Z"}}))
        << "best first, a score reported again keeps its first time";
    ASSERT_EQ(boards[1].scores.size(), GamesStore::KEPT_SCORES);
    EXPECT_EQ(boards[1].scores.front().score, 12);
    EXPECT_EQ(boards[1].scores.back().score, 3);
    EXPECT_EQ(File()["leaderboards"][1]["bestScore"], 12) << "still written for readers of the first version";
}

TEST_F(LocalGamesServiceTest, AFileOfTheFirstVersionReadsWithoutTimes) {
    folder.Write(R"({"version": 1,
                     "achievements": [{"id": "achievement_ace", "percentCompleted": 100, "completed": true}],
                     "leaderboards": [{"id": "leaderboard_leaderboard_xp", "bestScore": 40}]})");
    LocalGamesService service = Service();
    ASSERT_TRUE(SignIn(service));
    // Taken by value, so the entry stays valid even if the list it comes from is a temporary. The
    // test relies on ace being first in the catalogue, and on the xp leaderboard being second.
    const AchievementState ace = service.store().AchievementStates().front();
    EXPECT_TRUE(ace.completed);
    EXPECT_EQ(ace.unlockedAt, "");
    const LeaderboardState xp = service.store().LeaderboardStates()[1];
    // The old format has only bestScore, so that 40 becomes the single entry of the score list,
    // with no time.
    ASSERT_EQ(xp.scores.size(), 1u);
    EXPECT_EQ(xp.scores[0].score, 40);
    EXPECT_EQ(xp.scores[0].reportedAt, "");
    EXPECT_TRUE(folder.Kept().empty()) << "no damage";
}

TEST(GamesCatalog, HoldsTheIncrementalStepsAndEveryRegionsAchievement) {
    std::map<std::string, int> steps;
    for (const AchievementDefinition& a : GamesCatalog::Achievements())
        if (a.incremental())
            steps[a.id] = a.totalSteps;
    // Comparing whole maps also fails when an achievement outside this list becomes incremental,
    // not just when a total changes.
    EXPECT_EQ(steps, (std::map<std::string, int>{{Ids::achievement_squaddie, 5},
                                                 {Ids::achievement_soldier, 20},
                                                 {Ids::achievement_veteran, 50},
                                                 {Ids::achievement_gatherer, 10},
                                                 {Ids::achievement_gourmet, 100},
                                                 {Ids::achievement_guttler, 300}}));
    std::set<std::string> regions;
    for (const AchievementDefinition& a : GamesCatalog::Achievements())
        if (std::string_view(a.id).starts_with("achievement_explorer_"))
            regions.insert(a.id);
    // Equal sets mean that neither side has a region the other lacks. The count is checked
    // separately, because a region missing from both would otherwise go unnoticed.
    EXPECT_EQ(regions, std::set<std::string>(Ids::explorerRegions.begin(), Ids::explorerRegions.end()));
    EXPECT_EQ(regions.size(), 12u);
}

}  // namespace
}  // namespace ho::test
