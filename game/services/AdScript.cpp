#include "game/services/AdScript.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalClock.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/services/AnalyticsScript.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowMenu.h"

namespace ho {
namespace {

// rewardedStartTimer + rewardedInterval in ms, held at the largest time there is rather
// than overflowing on a damaged record or tuning value.
int64_t DueMilliseconds(int64_t start, int64_t intervalMinutes) {
    int64_t interval = 0, due = 0;
    if (__builtin_mul_overflow(std::max<int64_t>(intervalMinutes, 0), int64_t{60000}, &interval) ||
        __builtin_add_overflow(start, interval, &due))
        return std::numeric_limits<int64_t>::max();
    return due;
}

}  // namespace

void AdScript::Reflect(Reflector& r) {
    r.Field("gameId", gameId);
    r.Field("rewardedInterval", rewardedInterval);
    r.Field("rewardedStartTimer", rewardedStartTimer);
    r.Field("rewardedEnable", rewardedEnable);
    r.Field("adsChecked", adsChecked);
    r.Field("isRewardedAd", isRewardedAd);
    r.Field("tempSleepState", tempSleepState);
    r.Method("StartRewarder", this, &AdScript::StartRewarder);
    r.Method("CheckRewardedState", this, &AdScript::CheckRewardedState);
    r.Method("RewardedAdShow", this, &AdScript::RewardedAdShow);
}

void AdScript::Update() {
    IAdsService* service = AdsService::Current();
    if (service && service->IsSupported() && !service->IsInitialized())
        service->Initialize(gameId);
}

bool AdScript::VideoReady() {
    const IAdsService* service = AdsService::Current();
    return service && service->IsReady(REWARDED_PLACEMENT);
}

void AdScript::KeepInRecord() const {
    if (PlayerManager* pm = Managers::playerManager.get()) {
        pm->loadedData.rewardedStartTimer = rewardedStartTimer;
        pm->loadedData.rewardedEnable = rewardedEnable;
    }
}

// ---- the interval ----------------------------------------------------------------------

void AdScript::StartRewarder() {
    const PlayerManager* pm = Managers::playerManager.get();
    if (pm && !pm->haveData)
        rewardedStartTimer = 0;
    // One timer however often the menu is entered.
    StopRoutine(rewarder_);
    rewarder_ = StartRoutine(RewardedAdsState());
}

// The menu's first refresh in "Menu" comes before the record is read and the interval
// started: an interval that has not started has not passed either.
void AdScript::CheckRewardedState() {
    if (rewardedStartTimer == 0)
        return;
    if (LocalClock::NowMilliseconds() >= DueMilliseconds(rewardedStartTimer, rewardedInterval)) {
        rewardedEnable = true;
        KeepInRecord();
    }
}

Routine AdScript::RewardedAdsState() {
    if (rewardedStartTimer == 0) {
        rewardedStartTimer = LocalClock::NowMilliseconds();
        KeepInRecord();
    }
    for (;;) {
        co_await WaitSeconds(1.0);
        if (!adsChecked && VideoReady()) {
            adsChecked = true;
            if (WindowMenu* menu = WindowManager::Menu())
                menu->UpdateState();
        }
    }
}

// ---- the video -------------------------------------------------------------------------

void AdScript::RewardedAdShow() {
    PlayerManager* pm = Managers::playerManager.get();
    // A second show while one plays would take the squirrel's "asleep" for its own state.
    if (isRewardedAd || !pm) {
        Log::Warn("A rewarded video is already playing");
        return;
    }
    isRewardedAd = true;
    const bool inMenu = pm->InMenu();
    // In play the menu holds the game paused; the video lets it run, the squirrel asleep.
    if (!inMenu)
        Time::SetTimeScale(1.0f);
    if (!VideoReady()) {
        Log::Info("Ads not ready for zone '{}'", REWARDED_PLACEMENT);
        if (!inMenu)
            Time::SetTimeScale(0.0f);
        isRewardedAd = false;
        return;
    }
    tempSleepState = pm->sleeping;
    pm->sleeping = true;
    // The answer may come after this component is gone (a test ended, the game quit).
    Handle<AdScript> self = this;
    AdsService::Current()->Show(REWARDED_PLACEMENT, [self](ShowResult result) {
        if (self)
            self->HandleShowResult(result);
    });
}

void AdScript::HandleShowResult(ShowResult result) {
    PlayerManager* pm = Managers::playerManager.get();
    WindowMenu* menu = WindowManager::Menu();
    if (result != ShowResult::FINISHED) {
        if (isRewardedAd) {
            Time::SetTimeScale(0.0f);
            isRewardedAd = false;
            if (pm)
                pm->sleeping = tempSleepState;
        }
        if (result == ShowResult::SKIPPED)
            Log::Info("The ad was skipped before reaching the end.");
        else
            Log::Info("The ad failed to be shown.");
        return;
    }

    Log::Info("The ad was successfully shown.");
    if (AnalyticsScript* stats = AnalyticsScript::Current())
        AnalyticsScript::CountOne(stats->adViews);
    if (isRewardedAd && pm) {
        pm->sleeping = tempSleepState;
        Log::Info("Rewarded successfull");
        pm->AddCorn(pm->acornForAdvertisement);
        pm->ExpGain(pm->expForAdvertisement);
        if (menu)
            menu->ShowRewardedNote();
        isRewardedAd = false;
        rewardedEnable = false;
        rewardedStartTimer = LocalClock::NowMilliseconds();
        KeepInRecord();
        Time::SetTimeScale(0.0f);
    }
    if (menu)
        menu->UpdateLabels();
}

}  // namespace ho
