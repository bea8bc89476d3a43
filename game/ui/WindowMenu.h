#pragma once
// The main menu. In "Menu" it is the title screen the game starts from; in a play scene
// it is the pause menu, opened from the HUD over the paused game. It shows the player's
// level, acorn points, golden and ice acorns and how far the season has run, and leads
// into the game, to the games service's achievements and leaderboards, to our two outside
// pages and out of the game.
//
// It also offers the rewarded video: a panel with the offer, or the note of when the next
// one comes, in a frame of their own.
//
// Its gear opens the settings window in the menu's place; the skin store joins it with a
// button of its own once it exists.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/IWindow.h"

namespace ho {

class GPScript;

class WindowMenu final : public Component, public IWindow {
    HO_COMPONENT(WindowMenu)
public:
    Handle<Component> callbackWindow;  // the stored caller (the HUD in a play scene), or none
    Handle<Text> levelText;
    Handle<Text> cornAmountText;      // acorn points, " x {0}"
    Handle<Text> goldCornAmountText;  // golden acorns found, " {0}/{1}"
    Handle<Text> iceCornAmountText;   // ice acorns found, " {0}/{1}"
    // The rewarded video's offer (with its button) and the note; the note's parent object
    // is the frame round both.
    Handle<GameObject> rewardedAdsPanelObj;
    Handle<Text> rewardedAdsText;
    Handle<Text> rewardedAcornsText;  // on the offer: the acorn points a video pays, "+{0}"
    Handle<Text> rewardedExpText;     // and its experience
    Handle<Image> seasonProgressBar;  // fill: the part of the current season spent
    Handle<Image> curSeasonImage;
    Handle<Image> nextSeasonImage;
    std::vector<Sprite> seasonsImage;  // one picture per season value (0 summer, 1 winter)
    Handle<Text> errorText;            // shows the window manager's error text
    Handle<GameObject> pauseShade;     // dims the paused game; hidden on the title screen
    // Our own pages (the game's home page and the player's guide), set in tuning; only
    // http and https links are ever opened.
    std::array<std::string, 2> outsideLinks;

    void Reflect(Reflector& r) override;
    void OnApplicationPause(bool paused) override;

    // Window contract. Open pauses a play scene; BackClose is the play button: in "Menu"
    // it enters the current season's scene, in play it resumes and reopens the caller.
    void Open(IWindow* callback_window) override;
    void BackClose() override;
    // Open with no caller (the console's `call`).
    void OpenWithoutCaller();
    // The Escape key: closes the pause menu; on the title screen it does nothing.
    void EscapeKey();

    // Refreshes the labels and then the rewarded video's panel.
    void UpdateState();
    // The level, acorn and error labels; a golden acorn count above the total is clamped
    // to it, in the player's record as well.
    void UpdateLabels();
    // The ice acorn label from the item manager's count.
    void ShowIceCorns();
    // Shows the offer while the interval has passed, a video is ready and the player has a
    // hollow; the note while the interval runs; neither otherwise.
    void RewardedAdsPanelUpdate();
    // After a claimed video: the note in place of the offer.
    void ShowRewardedNote();
    // The offer's button.
    void RewardedAdButton();
    // The season bar's fill, and with `changeIcons` the current and next season pictures.
    void SeasonProgressUpdate(bool changeIcons);
    // The error label follows the window manager's error text.
    void ShowErrors();

    // The games service's screens; without sign-in each only starts the sign-in. The
    // leaderboards button reports the acorn points and the experience first, and the
    // screen shows once the experience has been reported.
    void AchievementsButton();
    void LeaderbordButton();
    // Opens the settings window in the menu's place; closing it brings the menu back.
    void SettingsButton();
    // Opens the skin store over the menu, which stays open beneath it (its shade keeps the
    // menu's buttons, and so their keys, from a press).
    void SkinsButton();
    void OpenUrlButton(const std::string& url);
    // The outside link at `index` of outsideLinks (an index outside it opens nothing).
    void OpenLinkButton(int index);
    void QuitButton();

private:
    // The sign-in the games-service buttons start, or none.
    static GPScript* SignIn();
};

}  // namespace ho
