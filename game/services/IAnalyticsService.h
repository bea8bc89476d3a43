#pragma once
// The analytics service as the game uses it: one named event with named numbers, sent and
// forgotten. A platform's service would implement this; LocalAnalyticsService is the
// stand-in that writes each event to a file in the data folder.
#include <string>
#include <utility>
#include <vector>

#include "game/services/InstalledService.h"

namespace ho {

// Parameter names and values, in the order they are given.
using AnalyticsParameters = std::vector<std::pair<std::string, float>>;

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    // Whether the service took the event; callers may go on either way.
    virtual bool CustomEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
};

using AnalyticsService = InstalledService<IAnalyticsService>;

}  // namespace ho
