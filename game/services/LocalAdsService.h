#pragma once
// The advertising service's local stand-in: its one "video" is a flight over the forest of
// the scene being played, with a countdown and a skip button (RewardedVideoPlayer). It can
// be told to have no video ready, to fail every video, or not to be supported at all, so
// the game's answers to each can be played and tested. Nothing leaves the machine.
#include "engine/core/Object.h"
#include "game/services/IAdsService.h"

namespace ho {

class RewardedVideoPlayer;

enum class LocalAdsMode {
    READY,        // a video is ready once the service has started
    NO_VIDEO,     // never a video ready
    FAIL,         // videos are ready, and every one fails to play
    UNSUPPORTED,  // the device has no advertising: the service never starts
};

struct LocalAdsServiceDefinition {
    LocalAdsMode mode = LocalAdsMode::READY;
    float videoSeconds = 20.0f;  // length of the video, real seconds
};

class LocalAdsService final : public IAdsService {
public:
    explicit LocalAdsService(LocalAdsServiceDefinition def = {});

    bool IsSupported() const override;
    bool IsInitialized() const override { return initialized_; }
    void Initialize(const std::string& gameId) override;
    bool IsReady(const std::string& placementId) const override;
    // A video that is not ready (or a second one while one plays) fails at once, on the
    // next frame, without showing anything.
    void Show(const std::string& placementId, ShowDone done) override;

    // The video playing now, or null.
    RewardedVideoPlayer* playing() const;

private:
    LocalAdsServiceDefinition def_;
    bool initialized_ = false;
    Handle<RewardedVideoPlayer> playing_;
};

}  // namespace ho
