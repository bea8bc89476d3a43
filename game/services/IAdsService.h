#pragma once
// The advertising service as the game uses it: rewarded videos shown on request, each
// ending with one result. A platform's service would implement this; LocalAdsService is
// the stand-in that plays a video of our own.
//
// The result callback comes on the main thread, on a later frame than the Show that asked
// for it, and exactly once per Show.
#include <cstdint>
#include <functional>
#include <string>

#include "game/services/InstalledService.h"

namespace ho {

enum class ShowResult : int32_t {
    FAILED = 0,    // nothing, or not all of it, could be shown
    SKIPPED = 1,   // the player ended it before the end
    FINISHED = 2,  // watched to the end
};

class IAdsService {
public:
    using ShowDone = std::function<void(ShowResult result)>;

    virtual ~IAdsService() = default;

    // Whether videos can be shown on this device at all.
    virtual bool IsSupported() const = 0;
    virtual bool IsInitialized() const = 0;
    // Starts the service for the game registered as `gameId`.
    virtual void Initialize(const std::string& gameId) = 0;
    // Whether a video for `placementId` can be shown now.
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Shows a video for `placementId`; `done` receives how it ended.
    virtual void Show(const std::string& placementId, ShowDone done) = 0;
};

using AdsService = InstalledService<IAdsService>;

}  // namespace ho
