/*
 * Loads the player's progress and scores from one JSON file into maps keyed by identifier, changes
 * them there and writes the whole document back. Open reads and checks the file through Parse and
 * has to succeed before the other calls, which do not test open_ themselves. The changing calls
 * touch memory only; a change reaches the file with a later Save. Reading out and saving both walk
 * the catalogue rather than the maps, so an achievement or leaderboard without an entry still
 * appears, as locked or empty.
 */
#include "game/services/GamesStore.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/serial/AtomicFile.h"

namespace ho {
namespace {

using Json = nlohmann::ordered_json;

// Written by Save but not read back: Parse tells the older form by the fields an entry has.
constexpr int FORMAT_VERSION = 2;  // 2: unlock and report times, the list of best scores
// Far more than 36 entries can take: anything larger is not this file.
constexpr size_t MAX_FILE_BYTES = 1u << 20;

Json Texts(const std::array<const char*, 2>& texts) {
    return Json{{"en", texts[0]}, {"ru", texts[1]}};
}

// The entries under `key`: none when the key is missing, null when it holds no list.
const Json* ListAt(const Json& doc, const char* key) {
    // Static, because the caller gets a pointer to it that must outlive this call.
    static const Json empty = Json::array();
    auto it = doc.find(key);
    if (it == doc.end())
        return &empty;
    return it->is_array() ? &*it : nullptr;
}

bool HasString(const Json& entry, const char* key) {
    return entry.is_object() && entry.contains(key) && entry[key].is_string();
}

// A time is only shown: one that is missing or no string is unknown, not damage.
std::string TimeAt(const Json& entry, const char* key) {
    return HasString(entry, key) ? entry[key].get<std::string>() : std::string();
}

}  // namespace

GamesStore::GamesStore(std::filesystem::path file) : file_(std::move(file)) {}

bool GamesStore::Open() {
    if (open_)
        return true;
    // A failed read goes one of three ways: an I/O error leaves the store closed and the file
    // untouched, invalid data counts as damage, and any other kind is taken for a first start.
    auto bytes = ReadFileBytes(file_, MAX_FILE_BYTES);
    std::string damage;
    if (!bytes) {
        const Error& error = bytes.Failure();
        if (error.kind == ErrorKind::IO) {
            Log::Warn("The games service's file '{}' cannot be read ({}); the player is not signed in",
                      file_.string(), error.message);
            return false;
        }
        if (error.kind == ErrorKind::INVALID_DATA)
            damage = error.message;
    } else {
        const auto& data = bytes.Value();
        Json doc = Json::parse(data.begin(), data.end(), nullptr, false);
        damage = doc.is_discarded() ? "it is not JSON" : Parse(doc);
    }
    // Parse may have taken some entries before it met a bad one, so everything is cleared. The
    // move aside comes before the Save below, which would otherwise replace the only copy.
    if (!damage.empty()) {
        progress_.clear();
        scores_.clear();
        foreignAchievements_.clear();
        foreignLeaderboards_.clear();
        if (!KeepDamaged(damage))
            return false;
    }
    // Set whatever the Save below returns: if the file cannot be written, the store still works in
    // memory and the next Save tries the whole document again.
    open_ = true;
    // A first start or a fresh one after damage: the file shows what there is to earn.
    if (!bytes || !damage.empty())
        Save();
    return true;
}

// Fills the maps as it goes and stops at the first bad entry, leaving them half filled for Open to
// clear. Names, descriptions and step totals in the file are ignored; Save writes them anew from
// the catalogue.
std::string GamesStore::Parse(const Json& doc) {
    if (!doc.is_object())
        return "it is not a JSON object";
    const Json* achievements = ListAt(doc, "achievements");
    const Json* leaderboards = ListAt(doc, "leaderboards");
    if (!achievements || !leaderboards)
        return "its achievements or leaderboards are not lists";

    for (size_t i = 0; i < achievements->size(); ++i) {
        const Json& e = (*achievements)[i];
        if (!HasString(e, "id"))
            return fmt::format("achievement entry {} has no identifier", i);
        const std::string id = e["id"].get<std::string>();
        const AchievementDefinition* def = GamesCatalog::FindAchievement(id);
        // Set aside before its other fields are checked, since without a definition there is no
        // telling which ones it needs.
        if (!def) {
            foreignAchievements_.push_back(e);
            continue;
        }
        Progress p;
        if (def->incremental()) {
            if (!e.contains("currentSteps") || !e["currentSteps"].is_number_integer())
                return fmt::format("achievement \"{}\" has no whole number of steps", id);
            // Clamped as 64 bits before narrowing, and to the catalogue's total: 150 steps of an
            // achievement with 100 become 100 and complete it. The entry's own completed flag is
            // not consulted.
            p.steps =
                static_cast<int>(std::clamp<int64_t>(e["currentSteps"].get<int64_t>(), 0, def->totalSteps));
            p.completed = p.steps >= def->totalSteps;
        } else {
            if (!e.contains("percentCompleted") || !e["percentCompleted"].is_number() ||
                !e.contains("completed") || !e["completed"].is_boolean())
                return fmt::format("achievement \"{}\" has no percentage or completed flag", id);
            p.percent = std::clamp(e["percentCompleted"].get<float>(), 0.0f, 100.0f);
            // Either sign of completion sets both. A completed entry left at 50 percent would be
            // locked again by a RaiseProgress to 60, which recomputes the flag from the
            // percentage.
            p.completed = e["completed"].get<bool>() || p.percent >= 100.0f;
            if (p.completed)
                p.percent = 100.0f;
        }
        if (p.completed)
            p.unlockedAt = TimeAt(e, "unlockedAt");
        // An identifier listed twice keeps the further progress of the two.
        Progress& kept = progress_[id];
        kept.steps = std::max(kept.steps, p.steps);
        kept.percent = std::max(kept.percent, p.percent);
        // Has to run before kept.completed is updated. The first completed entry's time stands; a
        // later one only fills in a missing time.
        if (p.completed && (!kept.completed || kept.unlockedAt.empty()))
            kept.unlockedAt = p.unlockedAt;
        kept.completed = kept.completed || p.completed;
    }

    for (size_t i = 0; i < leaderboards->size(); ++i) {
        const Json& e = (*leaderboards)[i];
        if (!HasString(e, "id"))
            return fmt::format("leaderboard entry {} has no identifier", i);
        const std::string id = e["id"].get<std::string>();
        if (!GamesCatalog::FindLeaderboard(id)) {
            foreignLeaderboards_.push_back(e);
            continue;
        }
        std::vector<LeaderboardScore>& kept = scores_[id];
        if (auto scores = e.find("scores"); scores != e.end() && !scores->is_null()) {
            if (!scores->is_array())
                return fmt::format("leaderboard \"{}\" has scores that are not a list", id);
            for (const Json& s : *scores) {
                if (!s.is_object() || !s.contains("score") || !s["score"].is_number_integer())
                    return fmt::format("leaderboard \"{}\" has a score that is not a whole number", id);
                // Rank orders and trims, so the file's list may come in any order and length.
                Rank(kept, {s["score"].get<int64_t>(), TimeAt(s, "reportedAt")});
            }
        }
        // A file of the first version holds the best score alone.
        auto best = e.find("bestScore");
        if (best == e.end() || best->is_null())
            continue;
        if (!best->is_number_integer())
            return fmt::format("leaderboard \"{}\" has a best score that is not a whole number", id);
        // Where the entry also lists this score, Rank finds it and keeps its time: bestScore 500
        // with scores 500 and 300 adds nothing.
        Rank(kept, {best->get<int64_t>(), ""});
    }
    return {};
}

bool GamesStore::KeepDamaged(const std::string& what) {
    const Result<std::filesystem::path> kept = MoveAside(file_);
    if (!kept) {
        Log::Error(
            "The games service's file '{}' is damaged ({}) and cannot be moved aside ({}); the "
            "player is not signed in",
            file_.string(), what, kept.Failure().message);
        return false;
    }
    Log::Warn("The games service's file '{}' is damaged ({}); kept as '{}', starting afresh", file_.string(),
              what, kept.Value().string());
    return true;
}

// An incremental achievement goes by its steps, and its percent field stays unused: 3 of 4 steps
// give 75. Its total is above zero, so the division is defined.
float GamesStore::PercentOf(const AchievementDefinition& def, const Progress& p) const {
    if (def.incremental())
        return 100.0f * static_cast<float>(p.steps) / static_cast<float>(def.totalSteps);
    return p.percent;
}

// Gives a copy, with default values for an identifier that has no entry, and adds nothing to the
// map.
GamesStore::Progress GamesStore::ProgressOf(std::string_view achievementId) const {
    auto it = progress_.find(achievementId);
    return it == progress_.end() ? Progress{} : it->second;
}

std::vector<ServiceAchievement> GamesStore::Achievements() const {
    std::vector<ServiceAchievement> out;
    for (const AchievementDefinition& def : GamesCatalog::Achievements()) {
        const Progress p = ProgressOf(def.id);
        out.push_back({def.id, PercentOf(def, p), p.completed});
    }
    return out;
}

std::vector<AchievementState> GamesStore::AchievementStates() const {
    std::vector<AchievementState> out;
    for (const AchievementDefinition& def : GamesCatalog::Achievements()) {
        const Progress p = ProgressOf(def.id);
        out.push_back({&def, p.steps, p.completed, p.unlockedAt});
    }
    return out;
}

std::vector<LeaderboardState> GamesStore::LeaderboardStates() const {
    std::vector<LeaderboardState> out;
    for (const LeaderboardDefinition& def : GamesCatalog::Leaderboards()) {
        auto it = scores_.find(def.id);
        out.push_back({&def, it == scores_.end() ? std::vector<LeaderboardScore>{} : it->second});
    }
    return out;
}

std::optional<int64_t> GamesStore::BestScore(std::string_view leaderboardId) const {
    auto it = scores_.find(leaderboardId);
    if (it == scores_.end() || it->second.empty())
        return std::nullopt;
    return it->second.front().score;
}

bool GamesStore::Completed(std::string_view achievementId) const {
    return ProgressOf(achievementId).completed;
}

bool GamesStore::Rank(std::vector<LeaderboardScore>& scores, LeaderboardScore entry) {
    // Finds the first score not above the new one, which relies on the list being in falling
    // order. With 900, 700, 500 a new 800 goes in before 700, and a new 400 finds none and goes at
    // the end.
    auto at = std::find_if(scores.begin(), scores.end(),
                           [&](const LeaderboardScore& s) { return s.score <= entry.score; });
    // An equal score adds no row; it can only supply a time the row lacks.
    if (at != scores.end() && at->score == entry.score) {
        if (at->reportedAt.empty())
            at->reportedAt = std::move(entry.reportedAt);
        return false;
    }
    // A place this far down means the list is full of higher scores. Otherwise the insert may make
    // eleven, and the lowest is dropped.
    if (static_cast<size_t>(at - scores.begin()) >= KEPT_SCORES)
        return false;
    scores.insert(at, std::move(entry));
    if (scores.size() > KEPT_SCORES)
        scores.pop_back();
    return true;
}

bool GamesStore::RaiseProgress(std::string_view achievementId, double percent, const std::string& now) {
    const AchievementDefinition* def = GamesCatalog::FindAchievement(achievementId);
    if (!def)
        return false;
    Progress& p = progress_[std::string(achievementId)];
    const float wanted = static_cast<float>(std::clamp(percent, 0.0, 100.0));
    if (def->incremental()) {
        // The fraction is dropped, so a step counts once it is fully reached: 50 percent of 5
        // steps is 2.5 and gives 2.
        const int steps = static_cast<int>(wanted / 100.0f * static_cast<float>(def->totalSteps));
        // A completed achievement is already at its total, so it stops here and keeps its first
        // unlock time. The percentage branch below does the same at 100.
        if (steps <= p.steps)
            return false;
        p.steps = steps;
        p.completed = p.steps >= def->totalSteps;
        if (p.completed)
            p.unlockedAt = now;
        return true;
    }
    if (wanted <= p.percent)
        return false;
    p.percent = wanted;
    p.completed = wanted >= 100.0f;
    if (p.completed)
        p.unlockedAt = now;
    return true;
}

bool GamesStore::AddSteps(std::string_view achievementId, int steps, const std::string& now) {
    const AchievementDefinition* def = GamesCatalog::FindAchievement(achievementId);
    if (!def || !def->incremental() || steps <= 0)
        return false;
    Progress& p = progress_[std::string(achievementId)];
    // Without this a finished achievement would go on to the lines below and get a new unlock
    // time.
    if (p.completed)
        return false;
    // Added as 64 bits so that a huge step count cannot overflow, then capped: 8 done plus 5, of
    // 10, gives 10.
    p.steps = static_cast<int>(std::min<int64_t>(int64_t{p.steps} + steps, def->totalSteps));
    p.completed = p.steps >= def->totalSteps;
    if (p.completed)
        p.unlockedAt = now;
    return true;
}

bool GamesStore::ReportScore(std::string_view leaderboardId, int64_t score, const std::string& now) {
    if (!GamesCatalog::FindLeaderboard(leaderboardId))
        return false;
    // A score below the best still counts as a change if it makes the list.
    return Rank(scores_[std::string(leaderboardId)], {score, now});
}

bool GamesStore::Save() const {
    Json achievements = Json::array();
    for (const AchievementDefinition& def : GamesCatalog::Achievements()) {
        const Progress p = ProgressOf(def.id);
        Json e{{"id", def.id}, {"name", Texts(def.name)}, {"description", Texts(def.description)}};
        if (def.incremental()) {
            e["totalSteps"] = def.totalSteps;
            e["currentSteps"] = p.steps;
        }
        // Written for both kinds, but Parse restores an incremental achievement from currentSteps
        // alone.
        e["percentCompleted"] = PercentOf(def, p);
        e["completed"] = p.completed;
        if (p.completed && !p.unlockedAt.empty())
            e["unlockedAt"] = p.unlockedAt;
        achievements.push_back(std::move(e));
    }
    for (const Json& e : foreignAchievements_)
        achievements.push_back(e);

    Json leaderboards = Json::array();
    for (const LeaderboardState& board : LeaderboardStates()) {
        const LeaderboardDefinition& def = *board.definition;
        Json e{{"id", def.id}, {"name", Texts(def.name)}, {"description", Texts(def.description)}};
        // Null for a board without scores, which Parse skips; a 0 would come back as a real score.
        e["bestScore"] = board.scores.empty() ? Json(nullptr) : Json(board.scores.front().score);
        Json scores = Json::array();
        for (const LeaderboardScore& s : board.scores)
            scores.push_back(Json{{"score", s.score}, {"reportedAt", s.reportedAt}});
        e["scores"] = std::move(scores);
        leaderboards.push_back(std::move(e));
    }
    for (const Json& e : foreignLeaderboards_)
        leaderboards.push_back(e);

    Json doc{{"version", FORMAT_VERSION},
             {"achievements", std::move(achievements)},
             {"leaderboards", std::move(leaderboards)}};
    // Kept in a variable because the span below only points into it.
    const std::string text = doc.dump(2) + "\n";
    auto written =
        WriteFileAtomic(file_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!written) {
        Log::Error("The games service's file '{}' could not be written: {}", file_.string(),
                   written.Failure().message);
        return false;
    }
    return true;
}

}  // namespace ho
