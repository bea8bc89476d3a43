#pragma once
// The settings window, opened from the main menu over the menu's place. Its first page
// holds the game's five settings, saved with the player's record and applied again at
// every restore of it (LoadSettings): the language every text lookup uses, the graphics
// level (texture mip levels skipped), the view distance (level-of-detail bias and fog), the
// size of the interface (the canvas's reference resolution) and the master volume. The
// other two pages hold what belongs to this computer rather than to the squirrel, kept in
// the preference store: the screen, the music and effects volumes, the mouse camera
// (DesktopSettings) and the keys (KeyBindings).
//
// A control applies at once; there is no confirm or cancel. The controls are not refreshed
// when the window opens: they always show the values applied last.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/save/PlayerSaveData.h"
#include "game/ui/DesktopSettings.h"
#include "game/ui/IWindow.h"
#include "game/ui/KeyBindings.h"
#include "game/ui/LanguageScript.h"

namespace ho {

class WindowSettings final : public Component, public IWindow {
    HO_COMPONENT(WindowSettings)
public:
    enum Page : int32_t { GAME_PAGE, SCREEN_PAGE, CONTROLS_PAGE, PAGE_COUNT };

    Handle<Component> callbackWindow;  // the stored caller (the menu)
    int32_t curGraphic = 0;            // texture mip levels skipped: the index of the pressed button
    std::vector<Handle<Button>> graphicButtons;  // one per graphics level
    Color pressedColor{0.968f, 0.593f, 0.257f, 1.0f};  // tint of the selected button; the others are white
    int32_t curLanguage = 0;  // LanguageScript::ENGLISH or ::RUSSIAN; saved with the player
    std::vector<Handle<Button>> languageButtons;  // one per language, in language order
    float curVeiwDistance = 0.5f;                 // 0..1
    Handle<Slider> viewDistanceSlider;
    float curUIScale = 0.5f;  // 0..1, from minResolution to maxResolution
    Handle<Slider> uiScaleSlider;
    Vector2 minResolution{1536.0f, 864.0f};  // the canvas's reference resolution at UI size 0 and 1
    Vector2 maxResolution{1024.0f, 576.0f};
    Handle<CanvasScaler> canvasScaler;  // the window manager's canvas's
    float curSound = 1.0f;              // master volume, 0..1
    Handle<Slider> soundSlider;

    DesktopSettings desktop;
    Handle<Button> fullScreenButton;
    Handle<Text> fullScreenText;  // "On" or "Off"
    Handle<Button> vSyncButton;
    Handle<Text> vSyncText;
    std::vector<Handle<Button>> frameCapButtons;  // by DesktopSettings::FRAME_CAPS
    Handle<Slider> musicSlider;
    Handle<Slider> effectsSlider;
    Handle<Slider> mouseSensitivitySlider;
    Handle<Button> invertMouseButton;
    Handle<Text> invertMouseText;

    std::vector<Handle<Text>> keyTexts;  // by KeyBindings::Action: the key each action has
    Handle<Text> keyMessage;             // what the rebinding asks for or refused
    int32_t rebinding = -1;              // the action waiting for its new key, or -1

    std::vector<Handle<GameObject>> pages;  // by Page
    std::vector<Handle<Button>> pageButtons;
    int32_t curPage = GAME_PAGE;

    // The window's labels that are not among the window manager's static labels, with
    // their keys in LanguageScript::settingsTexts; and the action names, by action.
    std::vector<Handle<Text>> settingsLabels;
    std::vector<int32_t> settingsLabelKeys;
    std::vector<Handle<Text>> actionLabels;

    void Reflect(Reflector& r) override;
    void OnDisable() override;
    void Update() override;

    // Window contract: Open stores the caller (if given) and shows the window as it was
    // left; BackClose clicks, writes the preference store and opens the caller.
    void Open(IWindow* callback_window) override;
    void BackClose() override;
    void OpenWithoutCaller();

    // The first page's controls.
    void ChangeGraphicButton(int quality);
    // A language button: click, store the language, tell the listeners (they already
    // see the new language), then rewrite the labels. An index that names no language
    // is refused with a warning.
    void ChangeLanguageButton(int language);
    void ChangeViewDistanceButton();
    void ChangeUIScaleButton();
    void ChangeSoundStatusButton();

    // Applying each setting.
    // Tints the current graphics button and skips curGraphic texture mip levels.
    void ChangeGraphic();
    // Tints the current language's button and rewrites every label: label i of the window
    // manager's windowsText with windowTexts[curLanguage][i], and this window's own.
    void ChangeLanguage();
    // Russian for a Russian, Ukrainian or Belarusian system, English for any other.
    void DetectLanguage();
    // The level-of-detail bias is the view distance; fog from 40 to 230 times it above
    // 0.3, below that from 0 to 230 times it plus 10.
    void ChangeViewDistance();
    // The canvas's reference resolution, from minResolution to maxResolution.
    void ChangeUIScale();
    void ChangeSoundStatus();
    // The five values of a restored player record, for LoadSettings to apply. A language
    // the game has no texts for is taken from the system instead, and a view distance or
    // interface size that is not a number within 0..1 (a damaged record) is kept within it.
    void TakeSavedSettings(const PlayerSaveData& record);
    // The five values into a player record being saved.
    void WriteSettings(PlayerSaveData& record) const;
    // After every restore of the player's record: the language, the graphics level, the
    // volume and the view distance (the interface size follows once the canvas scaler is
    // there), and this computer's frame cap and volumes.
    void LoadSettings();

    // The other pages' controls.
    void ShowPage(int page);
    void FullScreenButton();
    // Full screen or a window: asked of the window at once, and kept (also F11).
    void SetFullScreen(bool fullScreen);
    void VSyncButton();
    void FrameCapButton(int index);
    void ChangeMusicVolumeButton();
    void ChangeEffectsVolumeButton();
    void ChangeMouseSensitivityButton();
    void InvertMouseButton();
    // Waits for the next key pressed for `action` (Esc cancels); the keyboard is the
    // window's meanwhile. A key another action has, or an arrow key, is refused with a
    // message and the window waits for another.
    void RebindKeyButton(int action);
    void ResetKeysButton();
    // Shows every action's key as it is bound now.
    void RefreshKeys();

    // The language index DetectLanguage picks for an ISO 639-1 code.
    static int32_t LanguageFor(const std::string& systemLanguage);

private:
    void RefreshDesktopControls();
    void RefreshOwnLabels();
    void StopRebinding();
    void TakeKey(Key key);
    void StoreDesktop();
    // The key bindings' line: LanguageScript::settingsTexts[text] with the key and the action.
    void ShowKeyMessage(int text, Key key = Key::UNKNOWN, KeyBindings::Action holder = KeyBindings::Action::COUNT);

    struct KeyMessage {
        int text;
        Key key;
        KeyBindings::Action holder;
    };
    KeyMessage message_{LanguageScript::SETTINGS_KEYS_HINT, Key::UNKNOWN, KeyBindings::Action::COUNT};
};

}  // namespace ho
