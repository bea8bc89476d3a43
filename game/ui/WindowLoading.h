#pragma once
// The loading window, over everything while a season scene loads: a full-screen picture
// with one piece of advice per load, in a fixed rotation that survives restarts (the
// preference "curAdvice"), and an animated progress panel. Once the scene has loaded it
// holds the game paused behind its resume button.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/Advice.h"
#include "game/ui/IWindow.h"

namespace ho {

class WindowLoading final : public Component, public IWindow {
    HO_COMPONENT(WindowLoading)
public:
    using Advice = ho::Advice;
    // The preference that keeps the rotation's place across runs.
    static constexpr const char* CUR_ADVICE_KEY = "curAdvice";

    Handle<Component> callbackWindow;  // the stored caller, normally none
    Handle<GameObject> loadingScreen;  // the full-screen picture with the advice
    Handle<GameObject> progressPanelObj;
    Handle<Animation> _animation;  // plays on the progress panel while loading
    Handle<GameObject> resumeButtonObj;
    std::vector<Advice> adviceQueue;    // the rotation; never Advice::Ads, which has no text
    std::vector<Sprite> adviceSprites;  // one picture per Advice value
    Handle<Image> curAdviceImage;
    Handle<Text> curAdviceText;
    int32_t curAdvice = 0;  // position in adviceQueue of the next advice

    void Reflect(Reflector& r) override;

    // Window contract. Open shows the loading screen with the next advice (once a scene
    // has been loaded before); BackClose is the resume button.
    void Open(IWindow* callback_window) override;
    void BackClose() override;
    // After a scene load: a play scene waits, paused, for the resume button; "Menu" and
    // "Preload" close the window at once. A load that did not come through this window
    // (it is closed) has no resume button to press, so it is not held.
    void ResumeEnable();

private:
    void ShowNextAdvice();
};

}  // namespace ho
