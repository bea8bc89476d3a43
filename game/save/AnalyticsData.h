#pragma once
// The play statistics kept in analyticsData.dat between reports (AnalyticsScript::AnalyticsData).
// The report period's length is not part of the record.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/serial/NrbfWriter.h"
#include "engine/serial/Result.h"

namespace ho {

struct AnalyticsData {
    static constexpr std::string_view CLASS_NAME = "AnalyticsScript+AnalyticsData";
    static constexpr bool VALUE_TYPE = false;

    int64_t startTimerValue = 0;  // period start: local time in 100 ns ticks since year 1
    float fpsSummary = 0;         // sum of the frame-rate samples
    int32_t fpsCount = 0;
    float minsGame = 0;
    int32_t deaths = 0;
    int32_t foodCollected = 0;
    int32_t adViews = 0;
    int32_t questsCompleted = 0;

    bool operator==(const AnalyticsData&) const = default;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& visit) {
        visit("startTimerValue", self.startTimerValue);
        visit("fpsSummary", self.fpsSummary);
        visit("fpsCount", self.fpsCount);
        visit("minsGame", self.minsGame);
        visit("deaths", self.deaths);
        visit("foodCollected", self.foodCollected);
        visit("adViews", self.adViews);
        visit("questsCompleted", self.questsCompleted);
    }
};

std::vector<uint8_t> EncodeAnalyticsData(const AnalyticsData& record, const NrbfWriterOptions& options = {});
Result<AnalyticsData> DecodeAnalyticsData(std::span<const uint8_t> bytes);

}  // namespace ho
