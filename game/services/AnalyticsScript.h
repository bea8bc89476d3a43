#pragma once
// The play statistics: minutes played, the frame rate, deaths, food stored, videos watched
// and quests completed, counted over a period of `sessionTime` hours that spans any number
// of runs (the counts wait in analyticsData.dat between them), then sent to the analytics
// service as rates per minute of play in one "Game data" event, and counting starts again.
// The other parts of the game add to the counters directly, through CountOne.
//
// The period is measured on the local clock; it is looked at when the game starts, is
// paused and quits. A file that cannot be read is kept aside and counting starts afresh.
#include <cstdint>
#include <filesystem>

#include "engine/core/Component.h"
#include "game/save/AnalyticsData.h"
#include "game/services/IAnalyticsService.h"

namespace ho {

class FPSMeter;

class AnalyticsScript final : public Component {
    HO_COMPONENT(AnalyticsScript)
public:
    using AnalyticsData = ho::AnalyticsData;
    static constexpr const char* EVENT_NAME = "Game data";
    // Written as 1 whenever the running counts are stored.
    static constexpr const char* START_TIMER_KEY = "Analytics_startTimerValue";

    int64_t startTimerValue = 0;  // the period's start: local time, 100 ns ticks since year 1
    float sessionTime = 24.0f;    // the period's length, hours
    float fpsSummary = 0.0f;      // sum of the frame-rate samples
    int32_t fpsCount = 0;         // number of frame-rate samples
    float minsGame = 0.0f;        // minutes of play (game time)
    int32_t deaths = 0;
    int32_t foodCollected = 0;  // food items stored in a hollow
    int32_t adViews = 0;        // videos watched to the end
    int32_t questsCompleted = 0;
    Handle<FPSMeter> fpsScript;  // where the frame-rate samples come from

    void Reflect(Reflector& r) override;
    // Reads the counts of the running period, if a run left them (once per run).
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Stores the counts while the period runs; once it is over, sends them and starts a
    // new period.
    void SendAnalytics();
    // The event's six values, in order: the minutes and the average frame rate, then the
    // counts per minute of play (0 without a minute of play).
    AnalyticsParameters EventParameters() const;

    // The player manager's statistics, or null (a test world without them).
    static AnalyticsScript* Current();
    // Adds one to a count. A count at its largest stays there: the record a period starts
    // from may hold any value, and one more would overflow.
    static void CountOne(int32_t& count);

private:
    AnalyticsData Record() const;
    void Apply(const AnalyticsData& record);
    void ReadRecord(const std::filesystem::path& file);
    std::filesystem::path FilePath() const;

    // False when the file there could not be read or kept aside: it is not written over.
    bool fileWritable_ = true;
};

}  // namespace ho
