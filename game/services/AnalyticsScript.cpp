/*
 * Carries the counts of one period through memory and disk until they are due at the analytics
 * service. Start takes up the stored record or, without one, begins a period now; after that each
 * pass through SendAnalytics either stores the members or sends and resets them. Start has to come
 * first: until it has run, startTimerValue is 0, and a period begun in year 1 counts as over.
 * Record and Apply convert between the members and the stored form, and fileWritable_ decides
 * whether SendAnalytics may touch the file.
 */
#include "game/services/AnalyticsScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/serial/AtomicFile.h"
#include "engine/serial/RegularFile.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/save/SaveFileNames.h"
#include "game/services/FPSMeter.h"

namespace ho {
namespace {

// A count per minute of play; none without a minute of play.
float PerMinute(int32_t count, float minutes) {
    // Six deaths in 30 minutes give 0.2. The test also turns a negative or NaN time into 0.
    return minutes > 0.0f ? static_cast<float>(count) / minutes : 0.0f;
}

}  // namespace

void AnalyticsScript::Reflect(Reflector& r) {
    r.Field("startTimerValue", startTimerValue);
    r.Field("sessionTime", sessionTime);
    r.Field("fpsSummary", fpsSummary);
    r.Field("fpsCount", fpsCount);
    r.Field("minsGame", minsGame);
    r.Field("deaths", deaths);
    r.Field("foodCollected", foodCollected);
    r.Field("adViews", adViews);
    r.Field("questsCompleted", questsCompleted);
    r.Field("fpsScript", fpsScript);
    r.Method("SendAnalytics", this, &AnalyticsScript::SendAnalytics);
}

AnalyticsScript* AnalyticsScript::Current() {
    PlayerManager* pm = Managers::playerManager.get();
    return pm ? pm->analyticsScript.get() : nullptr;
}

void AnalyticsScript::CountOne(int32_t& count) {
    if (count < std::numeric_limits<int32_t>::max())
        ++count;
}

// An empty path stands for no data folder, and both callers test for it before any file work. The
// two strings are joined without a separator, so one of them has to bring it.
std::filesystem::path AnalyticsScript::FilePath() const {
    const std::string& folder = DataFolder::path();
    if (folder.empty())
        return {};
    return folder + std::string(ANALYTICS_DATA_FILE);
}

void AnalyticsScript::Start() {
    const std::filesystem::path file = FilePath();
    if (file.empty()) {
        startTimerValue = LocalClock::NowTicks();
        return;
    }
    ReadRecord(file);
}

// Tells four cases apart: a good record is taken up, a missing file leaves the path free for
// writing, a file with an IO error is left as it is, and one that fails otherwise counts as
// damaged and is moved aside. The last three begin a new period now.
void AnalyticsScript::ReadRecord(const std::filesystem::path& file) {
    Result<std::vector<uint8_t>> bytes = ReadFileBytes(file);
    std::optional<Result<AnalyticsData>> record;
    if (bytes)
        record.emplace(DecodeAnalyticsData(bytes.Value()));
    if (record && *record) {
        // Apply comes first because SendAnalytics works on the members. A period that ran out
        // while the game was closed is sent at this point; a running one is stored back.
        Apply(record->Value());
        SendAnalytics();
        return;
    }
    // Whatever stood in the way, this run counts from now.
    startTimerValue = LocalClock::NowTicks();
    if (!bytes && bytes.Failure().kind == ErrorKind::NOT_FOUND)
        return;
    if (!bytes && bytes.Failure().kind == ErrorKind::IO) {
        // The old counts may be intact behind the error, so this run must not replace them with
        // its own.
        fileWritable_ = false;
        Log::Error("The play statistics '{}' cannot be read ({}); this run's are not stored", file.string(),
                   bytes.Failure().message);
        return;
    }
    const std::string what = bytes ? record->Failure().ToString() : bytes.Failure().message;
    if (Result<std::filesystem::path> kept = MoveAside(file); kept) {
        Log::Warn("The play statistics '{}' are damaged ({}); kept as '{}', counting afresh", file.string(),
                  what, kept.Value().string());
    } else {
        fileWritable_ = false;
        Log::Error(
            "The play statistics '{}' are damaged ({}) and cannot be moved aside ({}); this run's are "
            "not stored",
            file.string(), what, kept.Failure().message);
    }
}

void AnalyticsScript::OnApplicationPause(bool paused) {
    if (paused)
        SendAnalytics();
}

void AnalyticsScript::OnApplicationQuit() {
    SendAnalytics();
}

void AnalyticsScript::SendAnalytics() {
    const int64_t nowSeconds = LocalClock::NowTicks() / LocalClock::TICKS_PER_SECOND;
    // A tuning value that is no length at all ends every period at once.
    const float hours = std::isfinite(sessionTime) ? std::clamp(sessionTime, 0.0f, 1.0e6f) : 0.0f;
    // 24 hours give 86400 seconds. The upper limit of 1.0e6 hours gives 3.6e9, which int64_t
    // holds, so the conversion stays defined.
    const int64_t periodSeconds = static_cast<int64_t>(hours * 60.0f * 60.0f);
    const std::filesystem::path file = FilePath();
    // With a start at second 1000 and 24 hours, second 87399 still stores and second 87400 sends.
    if (nowSeconds < startTimerValue / LocalClock::TICKS_PER_SECOND + periodSeconds) {
        if (file.empty() || !fileWritable_)
            return;
        const std::vector<uint8_t> bytes = EncodeAnalyticsData(Record());
        if (Result<void> written = WriteFileAtomic(file, bytes); !written) {
            Log::Error("The play statistics cannot be stored in '{}': {}", file.string(),
                       written.Failure().message);
            return;
        }
        PlayerPrefs::SetInt(START_TIMER_KEY, 1);
        return;
    }

    // The event is built from the members, so it has to go out before Apply resets them. The
    // period ends whatever CustomEvent returns, and also with no service installed.
    if (IAnalyticsService* service = AnalyticsService::Current())
        (void)service->CustomEvent(EVENT_NAME, EventParameters());
    if (!file.empty() && fileWritable_) {
        std::error_code error;
        // A file left behind could be read at the next start and its counts sent twice.
        // symlink_status does not follow a link, so a link at this path is not removed.
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error)))
            std::filesystem::remove(file, error);
        if (error)
            Log::Warn("The sent play statistics '{}' could not be removed: {}", file.string(),
                      error.message());
    }
    Apply(AnalyticsData{.startTimerValue = LocalClock::NowTicks()});
    Log::Info("Analytics data sended");
}

AnalyticsParameters AnalyticsScript::EventParameters() const {
    return {
        {"Game time (mins) ", minsGame},
        {"FPS Average ", fpsCount != 0 ? fpsSummary / static_cast<float>(fpsCount) : 0.0f},
        {"Deaths/Game time (min.) ", PerMinute(deaths, minsGame)},
        {"Collected food/Game time (min.)", PerMinute(foodCollected, minsGame)},
        {"Ad views/Game time (min.)", PerMinute(adViews, minsGame)},
        {"Quest completed/Game time (min.)", PerMinute(questsCompleted, minsGame)},
    };
}

AnalyticsData AnalyticsScript::Record() const {
    // Filled by position, so the order has to match the fields of AnalyticsData; Apply goes by
    // name.
    return {startTimerValue, fpsSummary, fpsCount, minsGame, deaths, foodCollected, adViews, questsCompleted};
}

void AnalyticsScript::Apply(const AnalyticsData& record) {
    startTimerValue = record.startTimerValue;
    fpsSummary = record.fpsSummary;
    fpsCount = record.fpsCount;
    minsGame = record.minsGame;
    deaths = record.deaths;
    foodCollected = record.foodCollected;
    adViews = record.adViews;
    questsCompleted = record.questsCompleted;
}

}  // namespace ho
