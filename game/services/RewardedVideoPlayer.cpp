#include "game/services/RewardedVideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Managers.h"
#include "game/ui/HudIcons.h"
#include "game/ui/UiKit.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowPictures.h"

namespace ho {
namespace {

using namespace ui;

// Over every other canvas, the in-game console's included.
constexpr int OVERLAY_SORTING_ORDER = 1000;
constexpr const char* GAME_NAME = "Hollow Oak";  // a name: the same in every language
// A frame that took longer (a hitch, a debugger) plays no more of the video than this.
constexpr float MAX_FRAME_SECONDS = 1.0f / 3.0f;

// The flight: an arc round a point of the forest, high over the crowns at first, sinking
// and closing in as it turns, always looking at the point. The scene's camera stands about
// PIVOT_BELOW metres over the ground and looks at what is about PIVOT_AHEAD metres ahead.
constexpr float PIVOT_AHEAD = 16.0f;
constexpr float PIVOT_BELOW = 4.0f;
constexpr float START_RADIUS = 44.0f, END_RADIUS = 26.0f;  // metres from the pivot
constexpr float START_HEIGHT = 30.0f, END_HEIGHT = 13.0f;  // metres over it
constexpr float SWEEP_DEGREES = 150.0f;
constexpr float LOOK_HEIGHT = 5.0f;

const Color LETTERBOX{0.0f, 0.0f, 0.0f, 0.82f};

}  // namespace

RewardedVideoPlayer* RewardedVideoPlayer::Play(RewardedVideoDefinition def) {
    GameObject* object = GameObject::Create("RewardedVideo");
    GameObject::DontDestroyOnLoad(object);
    auto* player = object->AddComponent<RewardedVideoPlayer>();
    player->videoSeconds = std::max(def.seconds, 0.0f);
    player->fails = def.fails;
    player->done_ = std::move(def.done);
    player->startFrame_ = Time::frameCount();
    if (!player->fails) {
        player->TakeScreen();
        player->BuildOverlay();
        player->Fly();
    }
    return player;
}

void RewardedVideoPlayer::Reflect(Reflector& r) {
    r.Field("videoSeconds", videoSeconds);
    r.Field("elapsedSeconds", elapsedSeconds);
    r.Field("fails", fails);
    r.Field("isPaused", isPaused);
    r.Field("videoCamera", videoCamera);
    r.Field("countdownText", countdownText);
    r.Field("progressBar", progressBar);
    r.Property<int>("secondsLeft", [this] { return SecondsLeft(); });
    r.Method("SkipButton", this, &RewardedVideoPlayer::SkipButton);
}

void RewardedVideoPlayer::Update() {
    // The answer to a Show never comes in the frame that asked.
    if (finished_ || Time::frameCount() <= startFrame_)
        return;
    if (fails) {
        Log::Info("Advertising: the video could not be played");
        Finish(ShowResult::FAILED);
        return;
    }
    if (!isPaused)
        elapsedSeconds =
            std::min(elapsedSeconds + std::min(Time::unscaledDeltaTime(), MAX_FRAME_SECONDS), videoSeconds);
    Fly();
    if (elapsedSeconds >= videoSeconds)
        Finish(ShowResult::FINISHED);
}

void RewardedVideoPlayer::OnApplicationPause(bool paused) {
    isPaused = paused;
}

// Only a world being torn down destroys a video that has not ended: nobody waits for its
// result any more, but the screen is given back all the same.
void RewardedVideoPlayer::OnDestroy() {
    if (!finished_) {
        finished_ = true;
        GiveScreenBack();
    }
}

void RewardedVideoPlayer::SkipButton() {
    if (fails || finished_)
        return;
    Log::Info("Advertising: the video was skipped with {} s left", SecondsLeft());
    Finish(ShowResult::SKIPPED);
}

int RewardedVideoPlayer::SecondsLeft() const {
    return static_cast<int>(std::ceil(std::max(videoSeconds - elapsedSeconds, 0.0f)));
}

void RewardedVideoPlayer::Finish(ShowResult result) {
    finished_ = true;
    GiveScreenBack();
    GameObject::Destroy(&gameObject());
    // Last: the answer may open windows and change the time scale.
    if (IAdsService::ShowDone done = std::move(done_))
        done(result);
}

// ---- the screen ------------------------------------------------------------------------

void RewardedVideoPlayer::TakeScreen() {
    GameObject* cameraObject = GameObject::Create("VideoCamera", &gameObject());
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->farClipPlane = 600.0f;
    videoCamera = camera;
    // Every camera that would draw the frame steps aside; the first of them is the scene's
    // view, which the flight starts from.
    while (Camera* scene = Camera::main()) {
        if (scene == camera)
            break;
        if (hiddenCameras_.empty()) {
            camera->backgroundColor = scene->backgroundColor;
            const Transform& view = scene->transform();
            Vector3 ahead = view.forward();
            ahead.y = 0.0f;
            ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vec3::forward;
            pivot_ = view.position() + ahead * PIVOT_AHEAD - Vec3::up * PIVOT_BELOW;
            // Begin behind the scene's camera, so the video opens on what was on the screen.
            startAngle_ = glm::degrees(std::atan2(-ahead.x, -ahead.z));
        }
        scene->SetEnabled(false);
        hiddenCameras_.push_back(scene);
    }

    const WindowManager* wm = Managers::windowManager.get();
    GameObject* canvas = wm && wm->canvas ? &wm->canvas->gameObject() : nullptr;
    if (canvas) {
        CanvasGroup* group = canvas->GetComponent<CanvasGroup>();
        coveredGroup_ = group ? group : canvas->AddComponent<CanvasGroup>();
        coveredAlpha_ = coveredGroup_->alpha;
        coveredInteractable_ = coveredGroup_->interactable;
        coveredBlocksRaycasts_ = coveredGroup_->blocksRaycasts;
        coveredGroup_->alpha = 0.0f;
        coveredGroup_->interactable = false;
        coveredGroup_->blocksRaycasts = false;
    }
}

void RewardedVideoPlayer::GiveScreenBack() {
    if (videoCamera)
        videoCamera->SetEnabled(false);
    for (const Handle<Camera>& camera : hiddenCameras_)
        if (camera)
            camera->SetEnabled(true);
    hiddenCameras_.clear();
    if (coveredGroup_) {
        coveredGroup_->alpha = coveredAlpha_;
        coveredGroup_->interactable = coveredInteractable_;
        coveredGroup_->blocksRaycasts = coveredBlocksRaycasts_;
        coveredGroup_ = nullptr;
    }
}

void RewardedVideoPlayer::Fly() {
    if (!videoCamera)
        return;
    const float t = videoSeconds > 0.0f ? std::clamp(elapsedSeconds / videoSeconds, 0.0f, 1.0f) : 1.0f;
    const float eased = t * t * (3.0f - 2.0f * t);
    const float angle = glm::radians(startAngle_ + SWEEP_DEGREES * t);
    const float radius = glm::mix(START_RADIUS, END_RADIUS, eased);
    const float height = glm::mix(START_HEIGHT, END_HEIGHT, eased);
    Transform& view = videoCamera->transform();
    view.SetPosition(pivot_ + Vector3{std::sin(angle) * radius, height, std::cos(angle) * radius});
    view.LookAt(pivot_ + Vec3::up * LOOK_HEIGHT);
    if (countdownText)
        countdownText->text = std::to_string(SecondsLeft());
    if (progressBar)
        progressBar->fillAmount = t;
}

// Laid out for 1280 x 720 canvas units, like the game's own windows: a band along the top
// with the game's name and the countdown, one along the bottom with the progress bar and
// the skip button; the rest of the screen is the flight, and takes the pointer so that no
// press goes through to what lies beneath.
void RewardedVideoPlayer::BuildOverlay() {
    GameObject& root = gameObject();
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>()->sortingOrder = OVERLAY_SORTING_ORDER;
    auto* scaler = root.AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::SCALE_WITH_SCREEN_SIZE;
    scaler->referenceResolution = {1280.0f, 720.0f};
    scaler->matchWidthOrHeight = 0.5f;
    AddImage(Stretched("Screen", &root), Sprite{}, Color{0, 0, 0, 0}, true);

    const HudIcons& icons = HudIcons::Shared();
    GameObject* top = Node("TopBand", &root, {0.5f, 1}, {0.5f, 1}, {0, 0}, {4000, 92});
    AddImage(top, Sprite{}, LETTERBOX);
    GameObject* brand = Node("Brand", &root, {0, 1}, {0, 1}, {28, -14}, {420, 64});
    AddImage(Node("Acorn", brand, {0, 0.5f}, {0, 0.5f}, {0, 0}, {58, 58}), icons.satiety, Color{1, 1, 1, 1});
    AddText(Node("Name", brand, {0, 0.5f}, {0, 0.5f}, {70, 0}, {350, 60}), GAME_NAME, 36, GOLD,
            TextAnchor::MIDDLE_LEFT, true);

    GameObject* countdown = Centered("Countdown", &root, {1, 1}, {-66, -46}, {70, 70});
    AddImage(countdown, icons.disc, Color{0.10f, 0.08f, 0.05f, 0.95f});
    AddImage(Stretched("Ring", countdown), HudIcons::Rounded({70, 70}, 35.0f, 4.0f), GOLD);
    countdownText = AddText(Stretched("Seconds", countdown), "", 30, TEXT, TextAnchor::MIDDLE_CENTER, true);

    GameObject* bottom = Node("BottomBand", &root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {4000, 92});
    AddImage(bottom, Sprite{}, LETTERBOX);
    GameObject* bar = Node("Progress", &root, {0, 0}, {0, 0.5f}, {28, 46}, {1000, 10});
    AddImage(bar, HudIcons::Rounded({1000, 10}, 5.0f), BAR_BACK);
    progressBar = AddImage(Stretched("Fill", bar), HudIcons::Rounded({1000, 10}, 5.0f), GOLD);
    progressBar->fillAmount = 0.0f;

    Button* skip = RoundButton(&root, {"skipButton",
                                       {1, 0},
                                       {-100, 46},
                                       72,
                                       WindowPictures::Shared().skip,
                                       {"Esc", "B", PAD_B},
                                       {Key::ESCAPE},
                                       {GamepadButton::B},
                                       HintPlace::LEFT});
    Handle<RewardedVideoPlayer> self = this;
    skip->onClick.AddListener([self] {
        if (self)
            self->SkipButton();
    });
}

}  // namespace ho
