#pragma once
// The rewarded video: once every `rewardedInterval` minutes the player may watch a video
// from the main menu for acorn points and experience. The interval runs on the local clock
// (so across runs, through the player record) from the last claim, or from the first start.
// The service is started here as soon as it can be; the menu shows the offer only while
// the interval has passed, a video is ready and the player has a hollow to store acorns in.
//
// While the video plays the squirrel counts as asleep, so nothing in the forest harms it;
// it gets its own state back when the video ends, however it ends. Only a video watched to
// the end pays and restarts the interval; a skipped or failed one leaves the offer open.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/services/IAdsService.h"

namespace ho {

class AdScript final : public Component {
    HO_COMPONENT(AdScript)
public:
    // The advertising service's placement of rewarded videos.
    static constexpr const char* REWARDED_PLACEMENT = "rewardedVideo";

    std::string gameId = "hollowoak-desktop";  // this game at the advertising service
    int64_t rewardedInterval = 120;            // minutes between two rewarded videos
    // Local clock, ms (ticks of 100 ns since year 1 / 10000), of the last claim or of the
    // first start; 0: not started.
    int64_t rewardedStartTimer = 0;
    bool rewardedEnable = false;  // the interval has passed: the offer may be shown
    bool adsChecked = false;      // the service has reported a video ready once
    bool isRewardedAd = false;    // a rewarded video is playing
    bool tempSleepState = false;  // the squirrel's sleeping flag before the video

    void Reflect(Reflector& r) override;
    // Starts the service, while it is supported and not started.
    void Update() override;

    // Once the menu's record has been read: starts the interval on a first start and the
    // timer that refreshes the menu when a video becomes ready. Runs until the game ends.
    void StartRewarder();
    // Sets rewardedEnable once the interval has passed (never before it has started).
    void CheckRewardedState();
    // The offer's button: plays a video, if one is ready.
    void RewardedAdShow();
    // How the video ended.
    void HandleShowResult(ShowResult result);

    // Whether the installed service has a rewarded video ready now.
    static bool VideoReady();

private:
    Routine RewardedAdsState();
    // The saves write the timer and the flag from the player record in memory.
    void KeepInRecord() const;

    RoutineHandle rewarder_;
};

}  // namespace ho
