#include "game/ui/WindowMenu.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/core/Managers.h"
#include "game/core/SceneNames.h"
#include "game/player/PlayerManager.h"
#include "game/seasons/SeasonManager.h"
#include "game/ui/WindowManager.h"
#include "game/world/ItemManager.h"

namespace ho {
namespace {

void SetText(const Handle<Text>& label, std::string text) {
    if (label)
        label->text = std::move(text);
}

void SetSprite(const Handle<Image>& image, const std::vector<Sprite>& sprites, Season season) {
    const auto index = static_cast<size_t>(season);
    if (image && index < sprites.size())
        image->sprite = sprites[index];
}

}  // namespace

void WindowMenu::Reflect(Reflector& r) {
    r.Field("callbackWindow", callbackWindow);
    r.Property<bool>("isOpen", [this] { return gameObject().activeSelf(); });
    r.Field("levelText", levelText);
    r.Field("cornAmountText", cornAmountText);
    r.Field("goldCornAmountText", goldCornAmountText);
    r.Field("iceCornAmountText", iceCornAmountText);
    r.Field("seasonProgressBar", seasonProgressBar);
    r.Field("curSeasonImage", curSeasonImage);
    r.Field("nextSeasonImage", nextSeasonImage);
    r.Field("seasonsImage", seasonsImage);
    r.Field("errorText", errorText);
    r.Field("pauseShade", pauseShade);
    r.Field("outsideLinks", outsideLinks);
    r.Method("Open", this, &WindowMenu::OpenWithoutCaller);
    r.Method("BackClose", this, &WindowMenu::BackClose);
    r.Method("EscapeKey", this, &WindowMenu::EscapeKey);
    r.Method("UpdateState", this, &WindowMenu::UpdateState);
    r.Method("SeasonProgressUpdate", this, &WindowMenu::SeasonProgressUpdate);
    r.Method("OpenLinkButton", this, &WindowMenu::OpenLinkButton);
    r.Method("QuitButton", this, &WindowMenu::QuitButton);
}

void WindowMenu::OnApplicationPause(bool) {
    UpdateState();
}

// ---- window contract -------------------------------------------------------------------

void WindowMenu::Open(IWindow* callback_window) {
    if (auto* caller = dynamic_cast<Component*>(callback_window))
        callbackWindow = caller;
    const bool paused = WindowManager::InPlayScene();
    if (pauseShade)
        pauseShade->SetActive(paused);
    gameObject().SetActive(true);
    UpdateState();
    if (paused)
        Time::SetTimeScale(0.0f);
    SeasonProgressUpdate(true);
}

void WindowMenu::OpenWithoutCaller() {
    Open(nullptr);
}

void WindowMenu::BackClose() {
    WindowManager::PlayMenuClick();
    const std::string level = Managers::windowManager ? Managers::windowManager->levelName : std::string();
    if (level == scenes::kMenu) {
        if (Managers::seasonManager)
            Managers::seasonManager->LoadSeasonScene(false);
    } else {
        if (level != scenes::kPreload)
            Time::SetTimeScale(1.0f);
        if (auto* caller = dynamic_cast<IWindow*>(callbackWindow.get()))
            caller->Open(nullptr);
    }
    gameObject().SetActive(false);
}

void WindowMenu::EscapeKey() {
    if (WindowManager::InPlayScene())
        BackClose();
}

// ---- labels ----------------------------------------------------------------------------

// The rewarded video's panel joins this refresh with the rewarded video.
void WindowMenu::UpdateState() {
    if (PlayerManager* pm = Managers::playerManager.get()) {
        SetText(levelText, std::to_string(pm->level));
        pm->UpdateTotalCorn();
        SetText(cornAmountText, fmt::format(" x {}", pm->totalCornAmount));
        if (pm->curGoldCorns > pm->maxGoldCorns)
            pm->curGoldCorns = pm->maxGoldCorns;
        SetText(goldCornAmountText, fmt::format(" {}/{}", pm->curGoldCorns, pm->maxGoldCorns));
    }
    if (const ItemManager* items = Managers::itemManager.get())
        SetText(iceCornAmountText, fmt::format(" {}/{}", items->curIceCorns, items->maxIceCorns));
    ShowErrors();
}

void WindowMenu::SeasonProgressUpdate(bool changeIcons) {
    const SeasonManager* seasons = Managers::seasonManager.get();
    if (!seasons)
        return;
    const float length = seasons->SeasonLength();
    if (seasonProgressBar)
        seasonProgressBar->fillAmount = length > 0.0f ? seasons->curSeason_Cooldown_Mins / length : 0.0f;
    if (changeIcons) {
        SetSprite(curSeasonImage, seasonsImage, seasons->curSeason);
        SetSprite(nextSeasonImage, seasonsImage, seasons->nextSeason);
    }
}

void WindowMenu::ShowErrors() {
    if (Managers::windowManager)
        SetText(errorText, Managers::windowManager->errorText);
}

// ---- buttons ---------------------------------------------------------------------------

void WindowMenu::OpenUrlButton(const std::string& url) {
    WindowManager::PlayMenuClick();
    Application::OpenURL(url);
}

void WindowMenu::OpenLinkButton(int index) {
    if (index < 0 || static_cast<size_t>(index) >= outsideLinks.size()) {
        Log::Warn("The menu has no outside link {}", index);
        return;
    }
    OpenUrlButton(outsideLinks[static_cast<size_t>(index)]);
}

void WindowMenu::QuitButton() {
    WindowManager::PlayMenuClick();
    World::Current().RequestQuit(0);
}

}  // namespace ho
