#pragma once
// The analytics service's local stand-in: each event becomes one JSON line appended to a
// file in the data folder (analytics.jsonl), with the local time it was sent. Nothing is
// sent anywhere; the player can read, keep or delete the file.
//
//   {"time":"2026-05-01T18:30:00","event":"Game data","parameters":{"Game time (mins) ":42.0,...}}
#include <filesystem>

#include "game/services/IAnalyticsService.h"

namespace ho {

class LocalAnalyticsService final : public IAnalyticsService {
public:
    explicit LocalAnalyticsService(std::filesystem::path file) : file_(std::move(file)) {}

    // Appends the event's line in one write; false (logged) when the file cannot take it.
    bool CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace ho
