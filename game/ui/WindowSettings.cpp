/*
 * Each setting is kept as a plain value and pushed from there to the engine: a handler stores the
 * new value first, then calls the method that applies it, which also brings the control in line.
 * The first page's values pass through a player record in TakeSavedSettings and WriteSettings, and
 * taking them applies nothing by itself. The screen, sound and mouse values live in desktop and
 * are stored after each change. Rebinding a key spans frames: RebindKeyButton takes the keyboard
 * and sets rebinding, Update feeds key presses to TakeKey, and StopRebinding gives the keyboard
 * back.
 */
#include "game/ui/WindowSettings.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/audio/AudioListener.h"
#include "engine/core/DisplayMode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameEvent.h"
#include "game/core/Managers.h"
#include "game/core/Messenger.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowManager.h"

namespace ho {
namespace {

using LS = LanguageScript;

// ActionName indexes a language's row of names by the action's number, so the row must be as long
// as the action list; adding an action without its name stops the build here.
static_assert(std::tuple_size_v<decltype(LS::actionNames)::value_type> == KeyBindings::ACTION_COUNT,
              "one action name per action");

// Beyond this view distance the fog starts at a fixed distance and only its end moves.
constexpr float NEAR_VIEW_LIMIT = 0.3f;
constexpr float FAR_FOG_START = 40.0f;
// A view distance of 1 puts the end of the fog at 230, and 0.5 puts it at 115.
constexpr float FOG_PER_VIEW_DISTANCE = 230.0f;
// Keeps the fog's end beyond its start of 0 even at view distance 0.
constexpr float NEAR_FOG_END = 10.0f;

const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// A selected index that matches no button, such as -1, leaves them all white. Empty handles are
// skipped but still count, so positions keep matching the setting's values.
void Tint(const std::vector<Handle<Button>>& buttons, int selected, Color pressed) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Button* button = buttons[i].get())
            if (Graphic* graphic = button->target())
                graphic->color = static_cast<int>(i) == selected ? pressed : WHITE;
}

// Bypasses the slider's change notice: the apply methods call this from within the slider's own
// handler, which would otherwise be started again.
void SetSlider(const Handle<Slider>& slider, float value) {
    if (slider)
        slider->SetValueWithoutNotify(value);
}

// Callers pass the current value as the fallback, so a window built without the slider keeps its
// setting.
float SliderValue(const Handle<Slider>& slider, float fallback) {
    return slider ? slider->value() : fallback;
}

void SetText(const Handle<Text>& label, std::string_view text) {
    if (label)
        label->text = std::string(text);
}

std::string_view OnOff(int language, bool on) {
    return LS::Get(LS::settingsTexts, language, on ? LS::SETTINGS_ON : LS::SETTINGS_OFF);
}

std::string_view ActionName(int language, KeyBindings::Action action) {
    return LS::Get(LS::actionNames, language, static_cast<int>(action));
}

}  // namespace

// The strings are the names by which values and methods are reached from outside, so they must
// stay stable, odd spellings included. Fields expose the bare values: writing one changes nothing
// in the engine until the matching Change method is called.
void WindowSettings::Reflect(Reflector& r) {
    r.Field("callbackWindow", callbackWindow);
    r.Property<bool>("isOpen", [this] { return gameObject().activeSelf(); });
    r.Field("curGraphic", curGraphic);
    r.Field("graphicButtons", graphicButtons);
    r.Field("pressedColor", pressedColor);
    r.Field("curLanguage", curLanguage);
    r.Field("languageButtons", languageButtons);
    r.Field("curVeiwDistance", curVeiwDistance);
    r.Field("viewDistanceSlider", viewDistanceSlider);
    r.Field("curUIScale", curUIScale);
    r.Field("uiScaleSlider", uiScaleSlider);
    r.Field("minResolution", minResolution);
    r.Field("maxResolution", maxResolution);
    r.Field("canvasScaler", canvasScaler);
    r.Field("curSound", curSound);
    r.Field("soundSlider", soundSlider);
    r.Field("fullScreen", desktop.fullScreen);
    r.Field("vSync", desktop.vSync);
    r.Field("frameCap", desktop.frameCap);
    r.Field("musicVolume", desktop.musicVolume);
    r.Field("effectsVolume", desktop.effectsVolume);
    r.Field("mouseSensitivity", desktop.mouseSensitivity);
    r.Field("invertMouseY", desktop.invertMouseY);
    r.Field("keyTexts", keyTexts);
    r.Field("keyMessage", keyMessage);
    r.Field("rebinding", rebinding);
    r.Field("curPage", curPage);
    // Bound to the version without an argument, since the window contract's Open takes a window
    // pointer.
    r.Method("Open", this, &WindowSettings::OpenWithoutCaller);
    r.Method("BackClose", this, &WindowSettings::BackClose);
    r.Method("ChangeGraphicButton", this, &WindowSettings::ChangeGraphicButton);
    r.Method("ChangeLanguageButton", this, &WindowSettings::ChangeLanguageButton);
    r.Method("ChangeLanguage", this, &WindowSettings::ChangeLanguage);
    r.Method("DetectLanguage", this, &WindowSettings::DetectLanguage);
    r.Method("ChangeGraphic", this, &WindowSettings::ChangeGraphic);
    r.Method("ChangeViewDistance", this, &WindowSettings::ChangeViewDistance);
    r.Method("ChangeUIScale", this, &WindowSettings::ChangeUIScale);
    r.Method("ChangeSoundStatus", this, &WindowSettings::ChangeSoundStatus);
    r.Method("LoadSettings", this, &WindowSettings::LoadSettings);
    r.Method("ShowPage", this, &WindowSettings::ShowPage);
    r.Method("SetFullScreen", this, &WindowSettings::SetFullScreen);
    r.Method("VSyncButton", this, &WindowSettings::VSyncButton);
    r.Method("FrameCapButton", this, &WindowSettings::FrameCapButton);
    r.Method("InvertMouseButton", this, &WindowSettings::InvertMouseButton);
    r.Method("RebindKeyButton", this, &WindowSettings::RebindKeyButton);
    r.Method("ResetKeysButton", this, &WindowSettings::ResetKeysButton);
}

// A window closed while it waits for a key gives the keyboard back.
void WindowSettings::OnDisable() {
    // Harmless after BackClose, which has already stopped it: with rebinding at -1 the keyboard is
    // not released again and only the texts are rewritten.
    StopRebinding();
}

void WindowSettings::Update() {
    if (rebinding < 0)
        return;
    InputSystem* input = Input::system();
    if (!input)
        return;
    for (const TextEvent& e : input->textEvents()) {
        // Typed characters are skipped in favour of the key press itself, and repeats are skipped
        // so that a key already held down is not taken as the answer.
        if (e.isText() || e.repeat || e.key == Key::UNKNOWN)
            continue;
        TakeKey(e.key);
        // TakeKey may have ended the wait. Later events of the same frame must not reach it then,
        // because it would turn a rebinding of -1 into an action.
        if (rebinding < 0)
            break;
    }
}

// ---- window contract -------------------------------------------------------------------

void WindowSettings::Open(IWindow* callback_window) {
    // A null caller leaves the stored one in place, so reopening this window with null does not
    // lose the way back.
    if (auto* caller = dynamic_cast<Component*>(callback_window))
        callbackWindow = caller;
    gameObject().SetActive(true);
}

void WindowSettings::OpenWithoutCaller() {
    Open(nullptr);
}

void WindowSettings::BackClose() {
    WindowManager::PlayMenuClick();
    StopRebinding();
    PlayerPrefs::Save();
    // The handle holds a component, so it is cast back to a window here; with no caller stored the
    // cast gives null and this window simply closes.
    if (auto* caller = dynamic_cast<IWindow*>(callbackWindow.get()))
        caller->Open(nullptr);
    gameObject().SetActive(false);
}

// ---- the game's five settings ----------------------------------------------------------

void WindowSettings::ChangeGraphicButton(int quality) {
    WindowManager::PlayMenuClick();
    curGraphic = quality;
    ChangeGraphic();
}

void WindowSettings::ChangeLanguageButton(int language) {
    // Checked before anything is stored, because curLanguage indexes the text tables and
    // ChangeLanguage does not check it again.
    if (language < 0 || language >= LS::LANGUAGE_COUNT) {
        Log::Warn("Language {} does not exist; the language stays {}", language, curLanguage);
        return;
    }
    WindowManager::PlayMenuClick();
    curLanguage = language;
    Messenger<>::Broadcast(GameEvent::LANGUAGE_CHANGE);
    ChangeLanguage();
}

void WindowSettings::ChangeViewDistanceButton() {
    // The handler reads the slider into the setting; applying then writes the same value back to
    // the slider silently. The other two slider handlers of this page work the same way.
    curVeiwDistance = SliderValue(viewDistanceSlider, curVeiwDistance);
    ChangeViewDistance();
}

void WindowSettings::ChangeUIScaleButton() {
    curUIScale = SliderValue(uiScaleSlider, curUIScale);
    ChangeUIScale();
}

void WindowSettings::ChangeSoundStatusButton() {
    curSound = SliderValue(soundSlider, curSound);
    ChangeSoundStatus();
}

void WindowSettings::ChangeGraphic() {
    // The level doubles as the button's index. At level 2 two mip levels are skipped, so a
    // 1024-pixel texture is drawn from its 256-pixel level at best.
    Tint(graphicButtons, curGraphic, pressedColor);
    // Any level is passed on as it is: the renderer never skips below a texture's
    // smallest level.
    RenderSystem::Of(world()).settings.masterTextureLimit = curGraphic;
}

void WindowSettings::ChangeLanguage() {
    Tint(languageButtons, curLanguage, pressedColor);
    // Done before the window manager is asked for, so this window's own labels change language
    // even when there is no manager yet.
    RefreshOwnLabels();
    if (!Managers::windowManager)
        return;
    const auto& labels = Managers::windowManager->windowsText;
    const size_t keys = LS::windowTexts[0].size();
    if (labels.size() > keys)
        Log::Warn("{} window labels but only {} label texts: the labels past them keep their text",
                  labels.size(), keys);
    // Labels and texts are paired by position alone. With 40 labels and 38 texts the first 38 are
    // rewritten; an empty handle is skipped without shifting those after it.
    for (size_t i = 0; i < labels.size() && i < keys; ++i)
        if (Text* label = labels[i].get())
            label->text = LS::Get(LS::windowTexts, curLanguage, static_cast<int>(i));
}

// Only stores the choice; ChangeLanguage must follow for it to show.
void WindowSettings::DetectLanguage() {
    curLanguage = LanguageFor(SystemLanguage::Get());
}

int32_t WindowSettings::LanguageFor(const std::string& systemLanguage) {
    // The codes are compared whole: "uk" gives RUSSIAN, while "de" or an unknown code gives
    // ENGLISH.
    const bool russianReader = systemLanguage == "ru" || systemLanguage == "uk" || systemLanguage == "be";
    return russianReader ? LS::RUSSIAN : LS::ENGLISH;
}

void WindowSettings::ChangeViewDistance() {
    SetSlider(viewDistanceSlider, curVeiwDistance);
    RenderSettings& settings = RenderSystem::Of(world()).settings;
    settings.lodBias = curVeiwDistance;
    // At 0.5 the fog runs from 40 to 115, and just above 0.3 from 40 to about 69. At 0.3 it runs
    // from 0 to 79, and at 0 from 0 to 10. A start fixed at 40 would pass the end once the view
    // distance fell below about 0.17, hence the second case.
    if (curVeiwDistance > NEAR_VIEW_LIMIT) {
        settings.fogStartDistance = FAR_FOG_START;
        settings.fogEndDistance = curVeiwDistance * FOG_PER_VIEW_DISTANCE;
    } else {
        settings.fogStartDistance = 0.0f;
        settings.fogEndDistance = curVeiwDistance * FOG_PER_VIEW_DISTANCE + NEAR_FOG_END;
    }
}

void WindowSettings::ChangeUIScale() {
    SetSlider(uiScaleSlider, curUIScale);
    // A smaller reference resolution makes the interface larger: with the default limits 0 gives
    // 1536 by 864, 0.5 gives 1280 by 720 and 1 gives 1024 by 576. Without a scaler the value is
    // still kept, so this can be called again once there is one.
    if (canvasScaler)
        canvasScaler->referenceResolution = glm::mix(minResolution, maxResolution, curUIScale);
}

void WindowSettings::ChangeSoundStatus() {
    SetSlider(soundSlider, curSound);
    AudioListener::SetVolume(curSound);
}

void WindowSettings::TakeSavedSettings(const PlayerSaveData& record) {
    // 1.7 becomes 1 and -0.2 becomes 0. NaN and infinity become 0.5, the value the members start
    // with; NaN has to be caught apart because std::clamp would hand it back unchanged.
    auto unit = [](float value, const char* what) {
        if (std::isfinite(value) && value >= 0.0f && value <= 1.0f)
            return value;
        Log::Warn("The saved {} {} is not within 0..1; it is kept within", what, value);
        return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.5f;
    };
    curVeiwDistance = unit(record.curViewDistance, "view distance");
    curGraphic = record.curGraphic;
    curUIScale = unit(record.curUIScale, "interface size");
    curSound = record.curSound;
    if (record.curLanguage >= 0 && record.curLanguage < LS::LANGUAGE_COUNT) {
        curLanguage = record.curLanguage;
    } else {
        Log::Warn("The saved language {} has no texts; the system's is taken", record.curLanguage);
        DetectLanguage();
    }
}

// Mirrors TakeSavedSettings field by field; a setting added to one has to be added to the other or
// it is lost between saves.
void WindowSettings::WriteSettings(PlayerSaveData& record) const {
    record.curViewDistance = curVeiwDistance;
    record.curLanguage = curLanguage;
    record.curGraphic = curGraphic;
    record.curUIScale = curUIScale;
    record.curSound = curSound;
}

// Expects the values to be in place already, from TakeSavedSettings or the defaults. Full screen
// and vertical sync are shown here but not passed on to DisplayMode.
void WindowSettings::LoadSettings() {
    ChangeLanguage();
    ChangeGraphic();
    ChangeSoundStatus();
    ChangeViewDistance();
    desktop.ApplyFrameCap();
    desktop.ApplyVolumes();
    RefreshDesktopControls();
    RefreshKeys();
}

// ---- screen, sound and mouse -----------------------------------------------------------

void WindowSettings::ShowPage(int page) {
    if (page < 0 || page >= PAGE_COUNT) {
        Log::Warn("The settings window has no page {}", page);
        return;
    }
    WindowManager::PlayMenuClick();
    // A wait for a key must not outlive its page, or the keyboard would stay captured while the
    // message asking for the key is hidden.
    StopRebinding();
    curPage = page;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i])
            pages[i]->SetActive(static_cast<int>(i) == curPage);
    Tint(pageButtons, curPage, pressedColor);
}

void WindowSettings::FullScreenButton() {
    WindowManager::PlayMenuClick();
    // Toggles what the display reports rather than desktop.fullScreen, so the button flips the
    // real state even if the two differ.
    SetFullScreen(!DisplayMode::fullScreen());
}

void WindowSettings::SetFullScreen(bool fullScreen) {
    desktop.fullScreen = fullScreen;
    DisplayMode::SetFullScreen(fullScreen);
    StoreDesktop();
}

void WindowSettings::VSyncButton() {
    WindowManager::PlayMenuClick();
    desktop.vSync = !desktop.vSync;
    DisplayMode::SetVSync(desktop.vSync);
    StoreDesktop();
}

void WindowSettings::FrameCapButton(int index) {
    if (index < 0 || static_cast<size_t>(index) >= DesktopSettings::FRAME_CAPS.size()) {
        Log::Warn("The settings window offers no frame cap {}", index);
        return;
    }
    WindowManager::PlayMenuClick();
    // The cap itself is kept, not its index, which is why RefreshDesktopControls has to search the
    // list for the button to tint.
    desktop.frameCap = DesktopSettings::FRAME_CAPS[static_cast<size_t>(index)];
    desktop.ApplyFrameCap();
    StoreDesktop();
}

void WindowSettings::ChangeMusicVolumeButton() {
    desktop.musicVolume = SliderValue(musicSlider, desktop.musicVolume);
    desktop.ApplyVolumes();
    StoreDesktop();
}

void WindowSettings::ChangeEffectsVolumeButton() {
    desktop.effectsVolume = SliderValue(effectsSlider, desktop.effectsVolume);
    desktop.ApplyVolumes();
    StoreDesktop();
}

void WindowSettings::ChangeMouseSensitivityButton() {
    desktop.mouseSensitivity = SliderValue(mouseSensitivitySlider, desktop.mouseSensitivity);
    // Nothing is applied here: the sensitivity is only kept and stored, as is the inverted axis
    // below.
    StoreDesktop();
}

void WindowSettings::InvertMouseButton() {
    WindowManager::PlayMenuClick();
    desktop.invertMouseY = !desktop.invertMouseY;
    StoreDesktop();
}

// Called last by the handlers, after desktop holds the new value, since both the store and the
// controls are filled from it.
void WindowSettings::StoreDesktop() {
    desktop.Store();
    RefreshDesktopControls();
}

void WindowSettings::RefreshDesktopControls() {
    SetText(fullScreenText, OnOff(curLanguage, desktop.fullScreen));
    SetText(vSyncText, OnOff(curLanguage, desktop.vSync));
    SetText(invertMouseText, OnOff(curLanguage, desktop.invertMouseY));
    // Stays -1 when the cap in force is not among those offered, and then no button is tinted.
    int cap = -1;
    for (size_t i = 0; i < DesktopSettings::FRAME_CAPS.size(); ++i)
        if (DesktopSettings::FRAME_CAPS[i] == desktop.frameCap)
            cap = static_cast<int>(i);
    Tint(frameCapButtons, cap, pressedColor);
    SetSlider(musicSlider, desktop.musicVolume);
    SetSlider(effectsSlider, desktop.effectsVolume);
    SetSlider(mouseSensitivitySlider, desktop.mouseSensitivity);
}

// ---- keys ------------------------------------------------------------------------------

void WindowSettings::RebindKeyButton(int action) {
    if (action < 0 || action >= KeyBindings::ACTION_COUNT) {
        Log::Warn("There is no action {} to bind a key to", action);
        return;
    }
    WindowManager::PlayMenuClick();
    // The keyboard is taken only when no wait is running. Choosing another action during a wait
    // just moves it there, so each capture is matched by one release.
    if (rebinding < 0)
        if (InputSystem* input = Input::system())
            input->CaptureKeyboard(true);
    // Must be set before the two calls below, which read it to mark the waiting action and to name
    // it in the message.
    rebinding = action;
    RefreshKeys();
    ShowKeyMessage(LS::SETTINGS_PRESS_KEY);
}

void WindowSettings::TakeKey(Key key) {
    // Tested before Rebind, so Esc always cancels and cannot be bound here.
    if (key == Key::ESCAPE) {
        StopRebinding();
        return;
    }
    const KeyBindings::RebindResult result = KeyBindings::Rebind(static_cast<KeyBindings::Action>(rebinding), key);
    switch (result.outcome) {
        case KeyBindings::Outcome::BOUND:
        case KeyBindings::Outcome::NO_KEY:
            StopRebinding();
            break;
        // Both refusals leave rebinding as it is, so Update goes on listening and the player can
        // press another key at once.
        case KeyBindings::Outcome::KEY_TAKEN:
            ShowKeyMessage(LS::SETTINGS_KEY_TAKEN, key, result.holder);
            break;
        case KeyBindings::Outcome::KEY_RESERVED:
            ShowKeyMessage(LS::SETTINGS_KEY_RESERVED, key);
            break;
    }
}

void WindowSettings::StopRebinding() {
    if (rebinding >= 0)
        if (InputSystem* input = Input::system())
            input->CaptureKeyboard(false);
    // Reset before the refresh, so that the waiting mark gives way to the action's key.
    rebinding = -1;
    RefreshKeys();
    ShowKeyMessage(LS::SETTINGS_KEYS_HINT);
}

void WindowSettings::ShowKeyMessage(int text, Key key, KeyBindings::Action holder) {
    // Remembered so that RefreshOwnLabels can say the same message again in another language.
    message_ = {text, key, holder};
    // {0}: the key pressed, {1}: the action concerned (the one that has it, or the one waiting).
    std::string_view action;
    // A taken key names the action that holds it, not the one waiting. With nothing waiting, as
    // for the hint, the action stays empty.
    if (text == LS::SETTINGS_KEY_TAKEN)
        action = ActionName(curLanguage, holder);
    else if (rebinding >= 0)
        action = ActionName(curLanguage, static_cast<KeyBindings::Action>(rebinding));
    SetText(keyMessage,
            LS::Format(LS::Get(LS::settingsTexts, curLanguage, text), KeyBindings::KeyLabel(key), action));
}

void WindowSettings::ResetKeysButton() {
    WindowManager::PlayMenuClick();
    StopRebinding();
    KeyBindings::ResetToDefaults();
    // StopRebinding has refreshed the keys already, but before the reset, so they are shown anew.
    RefreshKeys();
}

void WindowSettings::RefreshKeys() {
    for (size_t i = 0; i < keyTexts.size(); ++i) {
        const auto action = static_cast<KeyBindings::Action>(i);
        std::string label = KeyBindings::KeyLabel(KeyBindings::KeyOf(action));
        // The waiting mark wins over the bound key; a dash stands for an action without one.
        if (static_cast<int>(i) == rebinding)
            label = "…";
        else if (label.empty())
            label = "—";
        SetText(keyTexts[i], label);
    }
}

void WindowSettings::RefreshOwnLabels() {
    // The two lists are paired by index, and entries past the end of the shorter one are ignored.
    for (size_t i = 0; i < settingsLabels.size() && i < settingsLabelKeys.size(); ++i)
        SetText(settingsLabels[i], LS::Get(LS::settingsTexts, curLanguage, settingsLabelKeys[i]));
    for (size_t i = 0; i < actionLabels.size(); ++i)
        SetText(actionLabels[i], ActionName(curLanguage, static_cast<KeyBindings::Action>(i)));
    RefreshDesktopControls();
    ShowKeyMessage(message_.text, message_.key, message_.holder);
}

}  // namespace ho
