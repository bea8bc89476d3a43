/*
 * Covers a scene load with a picture and one piece of advice, then holds the game at time scale 0
 * until the player resumes. Open prepares the panels and moves the advice on, ResumeEnable swaps
 * the progress panel for the resume button and stops time, and BackClose restarts time and reopens
 * the stored caller. The advice position is kept in curAdvice and in PlayerPrefs, and the stored
 * one wins when present.
 */
#include "game/ui/WindowLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Managers.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowManager.h"

namespace ho {
namespace {

void SetActive(const Handle<GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}  // namespace

void WindowLoading::Reflect(Reflector& r) {
    r.Field("callbackWindow", callbackWindow);
    r.Property<bool>("isOpen", [this] { return gameObject().activeSelf(); });
    r.Field("loadingScreen", loadingScreen);
    r.Field("progressPanelObj", progressPanelObj);
    r.Field("_animation", _animation);
    r.Field("resumeButtonObj", resumeButtonObj);
    r.Field("adviceQueue", adviceQueue);
    r.Field("adviceSprites", adviceSprites);
    r.Field("curAdviceImage", curAdviceImage);
    r.Field("curAdviceText", curAdviceText);
    r.Field("curAdvice", curAdvice);
    r.Method("BackClose", this, &WindowLoading::BackClose);
    r.Method("ResumeEnable", this, &WindowLoading::ResumeEnable);
}

void WindowLoading::Open(IWindow* callback_window) {
    // A null caller, or one that is not a Component, leaves the earlier callbackWindow in place.
    if (auto* caller = dynamic_cast<Component*>(callback_window))
        callbackWindow = caller;
    SetActive(resumeButtonObj, false);
    // levelName is empty until a scene has loaded, so an opening before that turns on neither
    // picture nor advice.
    if (Managers::windowManager && !Managers::windowManager->levelName.empty()) {
        SetActive(loadingScreen, true);
        SetActive(progressPanelObj, true);
        if (_animation)
            _animation->Play();
        ShowNextAdvice();
    }
    gameObject().SetActive(true);
}

// A stored position past the rotation (it was shortened, or the value is damaged) starts
// it again from the beginning.
void WindowLoading::ShowNextAdvice() {
    if (PlayerPrefs::HasKey(CUR_ADVICE_KEY)) {
        curAdvice = PlayerPrefs::GetInt(CUR_ADVICE_KEY);
        if (curAdvice < 0 || static_cast<size_t>(curAdvice) >= adviceQueue.size())
            curAdvice = 0;
    }
    // With an empty queue even position 0 is out of range, so this returns without storing
    // anything.
    if (static_cast<size_t>(curAdvice) >= adviceQueue.size())
        return;
    const Advice advice = adviceQueue[static_cast<size_t>(curAdvice)];
    const auto index = static_cast<size_t>(advice);
    if (curAdviceImage && index < adviceSprites.size())
        curAdviceImage->sprite = adviceSprites[index];
    if (curAdviceText)
        curAdviceText->text =
            std::string(LanguageScript::Get(LanguageScript::adviceTexts, static_cast<int>(advice)));
    // With five entries and 4 stored, entry 4 is shown and 5 is saved; the next load finds 5 out
    // of range and shows entry 0.
    curAdvice += 1;
    PlayerPrefs::SetInt(CUR_ADVICE_KEY, curAdvice);
}

void WindowLoading::ResumeEnable() {
    if (!WindowManager::InPlayScene()) {
        BackClose();
        return;
    }
    if (!gameObject().activeSelf())
        return;
    SetActive(resumeButtonObj, true);
    SetActive(progressPanelObj, false);
    Time::SetTimeScale(0.0f);
}

void WindowLoading::BackClose() {
    WindowManager::PlayMenuClick();
    SetActive(loadingScreen, false);
    // Set before the caller opens, so a time scale the caller chooses in its Open is not
    // overwritten here.
    Time::SetTimeScale(1.0f);
    if (auto* caller = dynamic_cast<IWindow*>(callbackWindow.get()))
        caller->Open(this);
    gameObject().SetActive(false);
    SetActive(resumeButtonObj, false);
}

}  // namespace ho
