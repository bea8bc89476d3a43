/*
 * Keeps the UI canvas alive across scenes and opens the windows that suit the scene just loaded.
 * Init subscribes to scene loads; OnSceneLoad records the scene's name and starts
 * InitializeAfterLoadEnded, which picks the windows by that name. Hud, Menu, InPlayScene and
 * AppendError reach the registered instance through Managers::windowManager and cope with its
 * absence, so callers need no check of their own. The special-button methods keep a state, its
 * picture and the button's visibility in step.
 */
#include "game/ui/WindowManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasSystem.h"
#include "game/core/GameEvent.h"
#include "game/core/Managers.h"
#include "game/core/Messenger.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"
#include "game/ui/AchievementToast.h"
#include "game/ui/WindowAchievements.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowLeaderboards.h"
#include "game/ui/WindowLoading.h"
#include "game/ui/WindowMenu.h"
#include "game/ui/WindowQuestHelp.h"
#include "game/ui/WindowStore.h"

namespace ho {

void WindowManager::Reflect(Reflector& r) {
    r.Field("canvas", canvas);
    r.Field("windowGameRoot", windowGameRoot);
    r.Field("windowMenu", windowMenu);
    r.Field("windowGame", windowGame);
    r.Field("windowLoading", windowLoading);
    r.Field("windowQuestHelp", windowQuestHelp);
    r.Field("windowSettings", windowSettings);
    r.Field("windowAchievements", windowAchievements);
    r.Field("windowLeaderboards", windowLeaderboards);
    r.Field("achievementToast", achievementToast);
    r.Field("windowStore", windowStore);
    r.Field("levelName", levelName);
    r.Field("levelLoaded", levelLoaded);
    r.Field("windowsText", windowsText);
    r.Field("specialButton", specialButton);
    r.Field("childSpecialButton", childSpecialButton);
    r.Field("specialButtonState", specialButtonState);
    r.Field("childSpecialButtonState", childSpecialButtonState);
    r.Field("questCancelButton", questCancelButton);
    r.Field("enemyHealthBarObj", enemyHealthBarObj);
    r.Field("enemyHealthName", enemyHealthName);
    r.Field("eatButton", eatButton);
    r.Field("pickButton", pickButton);
    r.Field("homeImage", homeImage);
    r.Field("blockScreen", blockScreen);
    r.Field("errorText", errorText);
    r.Method("ShowSpecialButton", this, &WindowManager::ShowSpecialButton);
    r.Method("HideSpecialButton", this, &WindowManager::HideSpecialButton);
    r.Method("ShowChildSpecialButton", this, &WindowManager::ShowChildSpecialButton);
    r.Method("HideChildSpecialButton", this, &WindowManager::HideChildSpecialButton);
}

void WindowManager::Awake() {
    // The handler is kept in a member so that OnDestroy can pass the same object to
    // RemoveListener.
    languageListener_ = MessengerHandler<void()>::Of(this, &WindowManager::OnLanguageChange);
    Messenger<>::AddListener(GameEvent::LANGUAGE_CHANGE, languageListener_);
}

void WindowManager::OnDestroy() {
    if (languageListener_)
        Messenger<>::RemoveListener(GameEvent::LANGUAGE_CHANGE, languageListener_);
    languageListener_.reset();
}

void WindowManager::OnLanguageChange() {
    if (WindowGame* hud = windowGame.get())
        hud->OnLanguageChange();
}

void WindowManager::AppendError(std::string_view line) {
    Log::Error("{}", line);
    if (WindowManager* windows = Managers::windowManager.get()) {
        // The newline goes between entries, not after them: "a" followed by "b" gives two lines
        // with no blank one at the end.
        if (!windows->errorText.empty())
            windows->errorText += '\n';
        windows->errorText += line;
        // Until a menu exists the text only gathers in errorText.
        if (WindowMenu* menu = windows->windowMenu.get())
            menu->ShowErrors();
    }
}

WindowGame* WindowManager::Hud() {
    return Managers::windowManager ? Managers::windowManager->windowGame.get() : nullptr;
}

WindowMenu* WindowManager::Menu() {
    return Managers::windowManager ? Managers::windowManager->windowMenu.get() : nullptr;
}

bool WindowManager::InPlayScene() {
    if (!Managers::windowManager)
        return false;
    const std::string& name = Managers::windowManager->levelName;
    return name != scenes::kMenu && name != scenes::kPreload;
}

bool WindowManager::HudTakesKeys() {
    WindowGame* hud = Hud();
    if (!hud)
        return true;
    // A HUD without a canvas system to ask gives false, unlike a missing HUD, which gives true
    // above.
    auto* canvases = hud->world().GetSystem<CanvasSystem>();
    return canvases && canvases->events().Pressable(JUMP_BUTTON);
}

void WindowManager::PlayMenuClick() {
    if (Managers::soundManager)
        Managers::soundManager->PlayAudioClip(static_cast<int>(SoundIndex::MENU_CLICK));
}

void WindowManager::Init() {
    if (canvas)
        GameObject::DontDestroyOnLoad(&canvas->gameObject());
    SceneManager::SubscribeSceneLoaded(
        [this](Scene& scene, LoadSceneMode mode) { OnSceneLoad(scene, mode); });
    // Covers a scene that was loaded before the subscription. Its own notification can still
    // follow, so OnSceneLoad and the routine it starts must tolerate running twice for one scene.
    Scene& active = SceneManager::GetActiveScene();
    if (active.isLoaded())
        OnSceneLoad(active, LoadSceneMode::Single);
}

void WindowManager::OnSceneLoad(Scene& scene, LoadSceneMode) {
    // Must be set before the routine starts: the routine and InPlayScene both choose by levelName,
    // and WindowLoading::Open takes a non-empty name as the sign that a scene has been loaded
    // before.
    levelName = scene.name();
    levelLoaded = true;
    StartRoutine(InitializeAfterLoadEnded());
}

// "Menu" opens the main menu at once, on every load of it: the player data is read right
// after this handler, in the same notification, and refreshes the menu's labels itself.
// A play scene opens the HUD and holds the game paused behind the loading window until
// the player resumes.
Routine WindowManager::InitializeAfterLoadEnded() {
    if (levelName == scenes::kMenu && windowMenu)
        windowMenu->Open(nullptr);
    if (InPlayScene()) {
        // A play scene loaded without the play button (the console's `load`, --scene)
        // leaves no title screen standing over it.
        if (windowMenu)
            windowMenu->gameObject().SetActive(false);
        if (windowGame)
            windowGame->Open(nullptr);
        // Comes after the HUD's opening so that the time scale of 0 it sets has the last word. If
        // the loading window is closed, it leaves time alone.
        if (windowLoading)
            windowLoading->ResumeEnable();
    }
    // Nothing here waits; co_return is what makes this function a coroutine for StartRoutine.
    co_return;
}

// ---- special buttons -------------------------------------------------------------------

void WindowManager::ShowSpecialButton(SpecialButtonState state) {
    specialButtonState = state;
    if (WindowGame* hud = windowGame.get()) {
        // The state's value is the picture index: SNOW_HEAP is 7, so its picture needs a list of
        // at least eight. With a shorter list the old picture stays, while the new state still
        // applies and the button still appears.
        auto index = static_cast<size_t>(state);
        if (hud->curSpecialImage && index < hud->specialImages.size())
            hud->curSpecialImage->sprite = hud->specialImages[index];
    }
    if (specialButton)
        specialButton->SetActive(true);
}

void WindowManager::HideSpecialButton() {
    if (specialButton)
        specialButton->SetActive(false);
}

bool WindowManager::SpecialButtonShown() const {
    // Reads the button object's own active flag, not whether the HUD is open.
    return specialButton && specialButton->activeSelf();
}

void WindowManager::ShowChildSpecialButton(ChildSpecialButtonState state) {
    childSpecialButtonState = state;
    if (WindowGame* hud = windowGame.get()) {
        auto index = static_cast<size_t>(state);
        // DISABLE is -1 and would turn into a huge index in the cast, so it is ruled out by name.
        // CHILD_DRINK is 1 and needs a list of at least two pictures.
        if (hud->curChildSpecialImage && state != ChildSpecialButtonState::DISABLE &&
            index < hud->childSpecialImages.size())
            hud->curChildSpecialImage->sprite = hud->childSpecialImages[index];
    }
    if (childSpecialButton)
        childSpecialButton->SetActive(true);
}

void WindowManager::HideChildSpecialButton() {
    if (childSpecialButton)
        childSpecialButton->SetActive(false);
}

}  // namespace ho
