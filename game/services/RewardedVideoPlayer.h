#pragma once
// The local advertising service's video: a flight over the forest of the scene being
// played, seen through a camera of its own, under a letterbox with the game's name, a
// countdown of the seconds left, a progress bar and a skip button (Esc, pad B). While it
// plays it has the screen to itself: the scene's cameras are switched off and the game's
// canvas is hidden and takes no presses; all of it comes back when the video ends.
//
// The video runs in real time, whatever the game's time scale, and waits while the
// application is paused. It ends once, with FINISHED at its end or SKIPPED by the skip
// button; a video that cannot be played reports FAILED without showing anything. The
// result comes on a frame after the one the video was asked for in.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/services/IAdsService.h"

namespace ho {

class Camera;
class CanvasGroup;
class Image;
class Text;

struct RewardedVideoDefinition {
    float seconds = 20.0f;  // the video's length, real seconds
    bool fails = false;     // it cannot be played: FAILED, and nothing is shown
    IAdsService::ShowDone done;
};

class RewardedVideoPlayer final : public Component {
    HO_COMPONENT(RewardedVideoPlayer)
public:
    float videoSeconds = 20.0f;
    float elapsedSeconds = 0.0f;  // real seconds played
    bool fails = false;
    bool isPaused = false;  // the application is in the background: the video waits
    Handle<Camera> videoCamera;
    Handle<Text> countdownText;  // the whole seconds left
    Handle<Image> progressBar;   // fill: the part played

    // Creates the player's object, kept across scene loads, and starts the video.
    static RewardedVideoPlayer* Play(RewardedVideoDefinition def);

    void Reflect(Reflector& r) override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Ends the video before its end: SKIPPED.
    void SkipButton();
    // What the countdown shows: the seconds left, rounded up.
    int SecondsLeft() const;

private:
    void TakeScreen();
    void GiveScreenBack();
    void BuildOverlay();
    void Fly();
    void Finish(ShowResult result);

    IAdsService::ShowDone done_;
    uint64_t startFrame_ = 0;
    bool finished_ = false;
    // What the video took over, to give back as it was.
    std::vector<Handle<Camera>> hiddenCameras_;
    Handle<CanvasGroup> coveredGroup_;
    float coveredAlpha_ = 1.0f;
    bool coveredInteractable_ = true;
    bool coveredBlocksRaycasts_ = true;
    Vector3 pivot_{0.0f};      // the point of the forest the flight circles and looks at
    float startAngle_ = 0.0f;  // degrees round the pivot where the flight begins
};

}  // namespace ho
