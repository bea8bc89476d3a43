/*
 * Answers the game's requests for a video according to the mode it was built with, and leaves the
 * showing to RewardedVideoPlayer. Initialize has to come before a video can be ready, and one
 * video at a time is let through.
 */
#include "game/services/LocalAdsService.h"

#include "engine/core/Log.h"
#include "game/services/RewardedVideoPlayer.h"

namespace ho {

LocalAdsService::LocalAdsService(LocalAdsServiceDefinition def) : def_(def) {}

RewardedVideoPlayer* LocalAdsService::playing() const {
    return playing_.get();
}

bool LocalAdsService::IsSupported() const {
    return def_.mode != LocalAdsMode::UNSUPPORTED;
}

void LocalAdsService::Initialize(const std::string& gameId) {
    // An unsupported device never becomes initialized, which also keeps IsReady false there.
    if (!IsSupported() || initialized_)
        return;
    initialized_ = true;
    Log::Info("Advertising: the local video service has started for game '{}'{}", gameId,
              def_.mode == LocalAdsMode::NO_VIDEO ? " (no video will be ready)"
              : def_.mode == LocalAdsMode::FAIL   ? " (every video will fail)"
                                                  : "");
}

bool LocalAdsService::IsReady(const std::string& placementId) const {
    return initialized_ && !placementId.empty() && def_.mode != LocalAdsMode::NO_VIDEO && !playing_;
}

void LocalAdsService::Show(const std::string& placementId, ShowDone done) {
    // Taken once, before playing_ can change, since both the failure flag and the last step depend
    // on it.
    const bool ready = IsReady(placementId);
    if (!ready)
        Log::Warn("Advertising: no video is ready for '{}'", placementId);
    // The player is started even for a refused show, with fails set, so that done is handed over
    // the same way in every case.
    RewardedVideoPlayer* player =
        RewardedVideoPlayer::Play({.seconds = def_.videoSeconds,
                                   .fails = !ready || def_.mode == LocalAdsMode::FAIL,
                                   .done = std::move(done)});
    // A refused show leaves the video that plays, if one does, as the one playing.
    if (ready)
        playing_ = player;
}

}  // namespace ho
