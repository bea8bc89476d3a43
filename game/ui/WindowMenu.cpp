/*
 * Runs the menu window in its two roles, title screen and pause menu, telling them apart by the
 * current scene. Open stores a caller, freezes time in a play scene and refreshes what is shown;
 * BackClose starts time again and reopens the caller, or loads the season's scene from the title.
 * Labels are pulled from the global managers on each refresh, and a missing manager or unset label
 * is skipped. Buttons play the menu click and then hand the work to another window, the ads script
 * or the games service.
 */
#include "game/ui/WindowMenu.h"

#include <fmt/format.h>

#include <algorithm>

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
#include "game/services/AdScript.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPScript.h"
#include "game/services/GamesService.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowSettings.h"
#include "game/ui/WindowStore.h"
#include "game/world/House.h"
#include "game/world/ItemManager.h"

namespace ho {
namespace {

void SetText(const Handle<Text>& label, std::string text) {
    if (label)
        label->text = std::move(text);
}

void SetActive(const Handle<GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

// The rewarded video's note (key 12 of the dynamic texts).
constexpr int REWARDED_NOTE = 12;

// Rewarded acorns go into hollows: a record that lists one, or one in the scene.
bool PlayerHasHollows(const PlayerManager& pm) {
    if (pm.loadedData.houses && !pm.loadedData.houses->empty())
        return true;
    return std::any_of(pm.houses.begin(), pm.houses.end(), [](const auto& h) { return bool(h); });
}

void SetSprite(const Handle<Image>& image, const std::vector<Sprite>& sprites, Season season) {
    const auto index = static_cast<size_t>(season);
    // A list too short for the season's value leaves the old picture in place: with one sprite,
    // season 1 fails 1 < 1 and nothing is assigned.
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
    r.Field("rewardedAdsPanelObj", rewardedAdsPanelObj);
    r.Field("rewardedAdsText", rewardedAdsText);
    r.Field("rewardedAcornsText", rewardedAcornsText);
    r.Field("rewardedExpText", rewardedExpText);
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
    r.Method("RewardedAdButton", this, &WindowMenu::RewardedAdButton);
    r.Method("SeasonProgressUpdate", this, &WindowMenu::SeasonProgressUpdate);
    r.Method("AchievementsButton", this, &WindowMenu::AchievementsButton);
    r.Method("LeaderbordButton", this, &WindowMenu::LeaderbordButton);
    r.Method("SettingsButton", this, &WindowMenu::SettingsButton);
    r.Method("SkinsButton", this, &WindowMenu::SkinsButton);
    // A call by name can only choose a link by its index; the method that takes a URL is not
    // registered.
    r.Method("OpenLinkButton", this, &WindowMenu::OpenLinkButton);
    r.Method("QuitButton", this, &WindowMenu::QuitButton);
}

void WindowMenu::OnApplicationPause(bool) {
    UpdateState();
}

// ---- window contract -------------------------------------------------------------------

void WindowMenu::Open(IWindow* callback_window) {
    // The cast crosses from IWindow to Component, because the handle holds components. A null
    // caller, or one that is no component, keeps the caller stored before, so reopening the menu
    // without one does not lose the way back.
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
        // Time runs again before the caller opens, so a caller that sets its own time scale in
        // Open has the last word. The preload scene's scale is left alone.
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

void WindowMenu::UpdateState() {
    UpdateLabels();
    RewardedAdsPanelUpdate();
}

void WindowMenu::UpdateLabels() {
    if (PlayerManager* pm = Managers::playerManager.get()) {
        SetText(levelText, std::to_string(pm->level));
        // The total must be brought up to date before it is formatted below, or the label could
        // show an old sum.
        pm->UpdateTotalCorn();
        SetText(cornAmountText, fmt::format(" x {}", pm->totalCornAmount));
        // With 12 found of a maximum of 10, the record itself becomes 10 and the label reads "
        // 10/10".
        if (pm->curGoldCorns > pm->maxGoldCorns)
            pm->curGoldCorns = pm->maxGoldCorns;
        SetText(goldCornAmountText, fmt::format(" {}/{}", pm->curGoldCorns, pm->maxGoldCorns));
    }
    // These two draw on the item and window managers, so they run even when there is no player
    // manager.
    ShowIceCorns();
    ShowErrors();
}

void WindowMenu::ShowIceCorns() {
    if (const ItemManager* items = Managers::itemManager.get())
        SetText(iceCornAmountText, fmt::format(" {}/{}", items->curIceCorns, items->maxIceCorns));
}

void WindowMenu::RewardedAdsPanelUpdate() {
    // The frame has no field of its own and is reached through the note's parent, so without the
    // note label it is neither hidden nor shown.
    GameObject* frame = rewardedAdsText ? rewardedAdsText->gameObject().parent() : nullptr;
    // Everything is hidden first and the branches below show only their own parts, so an early
    // return leaves no stale offer or note.
    SetActive(rewardedAdsPanelObj, false);
    if (rewardedAdsText)
        rewardedAdsText->gameObject().SetActive(false);
    SetActive(frame, false);
    PlayerManager* pm = Managers::playerManager.get();
    AdScript* ads = pm ? pm->adScript.get() : nullptr;
    if (!ads)
        return;
    ads->CheckRewardedState();
    if (!ads->rewardedEnable) {
        if (rewardedAdsText) {
            rewardedAdsText->gameObject().SetActive(true);
            rewardedAdsText->text =
                std::string(LanguageScript::Get(LanguageScript::dynamicTexts, REWARDED_NOTE));
        }
        SetActive(frame, true);
        return;
    }
    // Without a video or a hollow there is nothing to offer, and nothing to wait for.
    if (AdScript::VideoReady() && PlayerHasHollows(*pm)) {
        SetActive(frame, true);
        SetActive(rewardedAdsPanelObj, true);
        SetText(rewardedAcornsText, fmt::format("+{}", pm->acornForAdvertisement));
        SetText(rewardedExpText, fmt::format("+{}", pm->expForAdvertisement));
    }
}

void WindowMenu::ShowRewardedNote() {
    // The frame is not touched here: the note appears inside it only if an earlier refresh has
    // left the frame active.
    SetActive(rewardedAdsPanelObj, false);
    if (rewardedAdsText) {
        rewardedAdsText->text = std::string(LanguageScript::Get(LanguageScript::dynamicTexts, REWARDED_NOTE));
        rewardedAdsText->gameObject().SetActive(true);
    }
}

void WindowMenu::SeasonProgressUpdate(bool changeIcons) {
    const SeasonManager* seasons = Managers::seasonManager.get();
    if (!seasons)
        return;
    const float length = seasons->SeasonLength();
    // A cooldown of 30 against a length of 120 fills 30 / 120 = 0.25; a length of zero or less
    // gives an empty bar instead of a division by zero.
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

void WindowMenu::AchievementsButton() {
    WindowManager::PlayMenuClick();
    IGamesService* service = GamesService::Current();
    // Both conditions are needed to show the screen; failing either one leads to the sign-in, if
    // the player manager holds one.
    if (GPScript::IsAuthenticated() && service)
        service->ShowAchievementsUI();
    else if (GPScript* gp = SignIn())
        gp->Authenticate();
}

void WindowMenu::LeaderbordButton() {
    WindowManager::PlayMenuClick();
    IGamesService* service = GamesService::Current();
    const PlayerManager* pm = Managers::playerManager.get();
    if (!GPScript::IsAuthenticated() || !service || !pm) {
        if (GPScript* gp = SignIn())
            gp->Authenticate();
        return;
    }
    // This report passes no callback, so its result changes nothing here; the second one alone
    // decides whether the screen opens.
    service->ReportScore(GPGSIds::leaderboard_leaderboard_points, pm->totalCornForGame, nullptr);
    // The callback may run after this method has returned, so it captures nothing and asks for the
    // service again. A failed report shows no screen.
    service->ReportScore(GPGSIds::leaderboard_leaderboard_xp, pm->totalExp, [](bool success) {
        if (IGamesService* shown = GamesService::Current(); success && shown)
            shown->ShowLeaderboardUI();
    });
}

GPScript* WindowMenu::SignIn() {
    PlayerManager* pm = Managers::playerManager.get();
    return pm ? pm->gpScript.get() : nullptr;
}

void WindowMenu::SettingsButton() {
    WindowManager::PlayMenuClick();
    // The menu passes itself as the caller, so that the settings window knows what to return to.
    // This method leaves the time scale alone, so going to the settings does not by itself resume
    // a paused game.
    if (WindowSettings* settings = Managers::windowManager ? Managers::windowManager->windowSettings.get() : nullptr)
        settings->Open(this);
    gameObject().SetActive(false);
}

void WindowMenu::SkinsButton() {
    WindowManager::PlayMenuClick();
    if (WindowStore* store = Managers::windowManager ? Managers::windowManager->windowStore.get() : nullptr)
        store->Open(nullptr);
}

void WindowMenu::OpenUrlButton(const std::string& url) {
    WindowManager::PlayMenuClick();
    Application::OpenURL(url);
}

void WindowMenu::OpenLinkButton(int index) {
    // Two links make 0 and 1 the valid indices: -1 is caught by the sign test before the cast to
    // an unsigned type, and 2 by the size test.
    if (index < 0 || static_cast<size_t>(index) >= outsideLinks.size()) {
        Log::Warn("The menu has no outside link {}", index);
        return;
    }
    OpenUrlButton(outsideLinks[static_cast<size_t>(index)]);
}

void WindowMenu::RewardedAdButton() {
    WindowManager::PlayMenuClick();
    if (PlayerManager* pm = Managers::playerManager.get(); pm && pm->adScript)
        pm->adScript->RewardedAdShow();
}

void WindowMenu::QuitButton() {
    WindowManager::PlayMenuClick();
    World::Current().RequestQuit(0);
}

}  // namespace ho
