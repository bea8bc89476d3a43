/*
 * Creates the settings window's component first, then fills it through a Builder that adds the
 * tabs and three pages and stores their controls in the window's fields and lists. Buttons and
 * sliders call the window's methods through a handle, and buttons made in a loop pass their loop
 * index, so the order of creation is part of the contract. Most labels start empty and are
 * registered with a text key, to be filled for the current language. The desktop settings and the
 * language are read before any control exists, and the first page is shown after all of them do.
 */
#include "game/ui/SettingsWindowBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/DesktopSettings.h"
#include "game/ui/HudIcons.h"
#include "game/ui/KeyBindings.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/UiKit.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowSettings.h"

namespace ho {
namespace {

using namespace ui;
using LS = LanguageScript;

// windowTexts keys of the window's given labels.
constexpr int TITLE_LABEL = 7;
// The label keys double as indices into windowsText, which must therefore hold at least 11 entries
// before this window is built.
constexpr int LANGUAGE_LABEL = 8;
constexpr int UI_SIZE_LABEL = 9;
constexpr int VOLUME_LABEL = 10;

constexpr Vector2 PANEL_SIZE{960, 560};
constexpr float PAGE_TOP = -124;  // below the tabs
// A row's caption runs from the page's left to its control. The longest captions (Russian:
// "Размер элементов интерфейса", "Вертикальная синхронизация") need about 370 units at this
// size; a slider's knob at 0 reaches 17 units left of the control; the widest row of controls
// (the five frame limits) takes 474 of the page's 920.
constexpr int LABEL_SIZE = 20;
// Captions start at 40 and so end at 420, just short of the 423 that a slider's knob reaches at 0.
constexpr float CAPTION_WIDTH = 380;
constexpr float CONTROL_X = 440;  // where a row's control starts
// A slider ends at 440 + 470 = 910, inside the page's 920.
constexpr float SLIDER_WIDTH = 470;
// Buttons 90 wide at this step leave gaps of 6; five of them end at 440 + 474 = 914.
constexpr float FRAME_CAP_STEP = 96;
// A language's own name, the same in every language.
constexpr const char* LANGUAGE_NAMES[LanguageScript::LANGUAGE_COUNT] = {"English", "Русский"};

// Drops the slider's new value and hands the action just the window, so the window's method has to
// read the value from the slider it holds.
template <class F>
void OnSlide(Slider* slider, Handle<WindowSettings> window, F action) {
    slider->onValueChanged.AddListener([window, action](float) {
        if (WindowSettings* w = window.get())
            action(*w);
    });
}

// Holds references to the window and the window manager, so it must not outlive them. The row
// helpers take `y` as an offset from the page's top, negative going down.
struct Builder {
    WindowSettings& window;
    WindowManager& wm;
    Handle<WindowSettings> handle{&window};

    // A row's caption at the left of the page, `row` rows of `height` down.
    Text* Caption(GameObject* page, float y) {
        return AddText(Node("Caption", page, {0, 1}, {0, 0.5f}, {40, y}, {CAPTION_WIDTH, 44}), "", LABEL_SIZE,
                       TEXT, TextAnchor::MIDDLE_LEFT, true);
    }
    // A caption from the window's own texts.
    void OwnCaption(GameObject* page, float y, int key) {
        // The two lists run in parallel: entry i of one is the text key of entry i of the other.
        // Push to both together, or later labels get the wrong text.
        window.settingsLabels.push_back(Caption(page, y));
        window.settingsLabelKeys.push_back(key);
    }
    // A caption from the given window texts.
    void GivenCaption(GameObject* page, float y, int key) { wm.windowsText[key] = Caption(page, y); }

    Slider* RowSlider(GameObject* page, const char* name, float y) {
        return SliderControl(page, name, {0, 1}, {0, 0.5f}, {CONTROL_X, y}, {SLIDER_WIDTH, 34});
    }
    // `labelOut` receives the button's text for callers that register or change it later; the
    // language buttons leave it null, as their names are fixed.
    Button* Choice(GameObject* page, const char* name, float x, float y, float width, std::string label,
                   Text** labelOut = nullptr) {
        return TextButton(page, name, {0, 1}, {0, 0.5f}, {x, y}, {width, 44}, std::move(label), 20, labelOut);
    }
    Text* OwnText(GameObject* page, const char* name, Vector2 pos, Vector2 size, int key, int fontSize) {
        Text* text = AddText(Node(name, page, {0, 1}, {0, 0.5f}, pos, size), "", fontSize, TEXT,
                             TextAnchor::MIDDLE_LEFT);
        window.settingsLabels.push_back(text);
        window.settingsLabelKeys.push_back(key);
        return text;
    }

    // Pages join the window's list in the order they are built, which has to match the tabs'
    // order. A page spans -124 to -544 of the 560-unit panel.
    GameObject* Page(GameObject* panel, const char* name) {
        GameObject* page = Node(name, panel, {0.5f, 1}, {0.5f, 1}, {0, PAGE_TOP}, {PANEL_SIZE.x - 40, 420});
        window.pages.push_back(page);
        return page;
    }

    void GamePage(GameObject* panel) {
        GameObject* page = Page(panel, "GamePage");
        // Five rows at this step put the last one at -36 - 4 * 78 = -348, within the page's 420.
        const float row = 78;
        float y = -36;
        GivenCaption(page, y, LANGUAGE_LABEL);
        // Buttons start at 440 and 670 and the second ends at 880. A third would start at 900 and
        // run off the 920-unit page, so another language needs a new layout.
        for (int language = 0; language < LanguageScript::LANGUAGE_COUNT; ++language) {
            Button* b = Choice(page, "LanguageButton", CONTROL_X + 230.0f * static_cast<float>(language), y, 210,
                               LANGUAGE_NAMES[language]);
            OnClick(b, handle, [language](WindowSettings& w) { w.ChangeLanguageButton(language); });
            window.languageButtons.push_back(b);
        }
        y -= row;
        OwnCaption(page, y, LS::SETTINGS_GRAPHICS);
        // The position in this list is the level passed to ChangeGraphicButton: 0 is high, 2 is
        // low.
        const int levels[] = {LS::SETTINGS_GRAPHICS_HIGH, LS::SETTINGS_GRAPHICS_MEDIUM, LS::SETTINGS_GRAPHICS_LOW};
        for (int level = 0; level < 3; ++level) {
            Text* label = nullptr;
            Button* b =
                Choice(page, "GraphicButton", CONTROL_X + 160.0f * static_cast<float>(level), y, 150, "", &label);
            window.settingsLabels.push_back(label);
            window.settingsLabelKeys.push_back(levels[level]);
            OnClick(b, handle, [level](WindowSettings& w) { w.ChangeGraphicButton(level); });
            window.graphicButtons.push_back(b);
        }
        y -= row;
        OwnCaption(page, y, LS::SETTINGS_VIEW_DISTANCE);
        window.viewDistanceSlider = RowSlider(page, "ViewDistanceSlider", y);
        OnSlide(window.viewDistanceSlider.get(), handle, [](WindowSettings& w) { w.ChangeViewDistanceButton(); });
        y -= row;
        GivenCaption(page, y, UI_SIZE_LABEL);
        window.uiScaleSlider = RowSlider(page, "UIScaleSlider", y);
        OnSlide(window.uiScaleSlider.get(), handle, [](WindowSettings& w) { w.ChangeUIScaleButton(); });
        y -= row;
        GivenCaption(page, y, VOLUME_LABEL);
        window.soundSlider = RowSlider(page, "SoundSlider", y);
        OnSlide(window.soundSlider.get(), handle, [](WindowSettings& w) { w.ChangeSoundStatusButton(); });
    }

    // The label goes into the window's own handle and not into the registered labels, because its
    // text depends on the switch's state as well as on the language.
    Button* Toggle(GameObject* page, const char* name, float y, Handle<Text>& text) {
        Text* label = nullptr;
        Button* b = Choice(page, name, CONTROL_X, y, 150, "", &label);
        text = label;
        return b;
    }

    void ScreenPage(GameObject* panel) {
        GameObject* page = Page(panel, "ScreenPage");
        // Seven rows and a hint need a tighter step than the game page: the last row lies at -26 -
        // 6 * 52 = -338. At 78 it would fall below the page.
        const float row = 52;
        float y = -26;
        OwnCaption(page, y, LS::SETTINGS_FULL_SCREEN);
        window.fullScreenButton = Toggle(page, "FullScreenButton", y, window.fullScreenText);
        OnClick(window.fullScreenButton.get(), handle, [](WindowSettings& w) { w.FullScreenButton(); });
        y -= row;
        OwnCaption(page, y, LS::SETTINGS_VSYNC);
        window.vSyncButton = Toggle(page, "VSyncButton", y, window.vSyncText);
        OnClick(window.vSyncButton.get(), handle, [](WindowSettings& w) { w.VSyncButton(); });
        y -= row;
        OwnCaption(page, y, LS::SETTINGS_FRAME_CAP);
        for (size_t i = 0; i < DesktopSettings::FRAME_CAPS.size(); ++i) {
            const int cap = DesktopSettings::FRAME_CAPS[i];
            Text* label = nullptr;
            const float x = CONTROL_X + FRAME_CAP_STEP * static_cast<float>(i);
            // A number reads the same in every language, so it is set here for good; the entry for
            // no limit stays empty and is registered for translation.
            Button* b = Choice(page, "FrameCapButton", x, y, 90,
                               cap == DesktopSettings::NO_FRAME_CAP ? "" : std::to_string(cap), &label);
            if (cap == DesktopSettings::NO_FRAME_CAP) {
                window.settingsLabels.push_back(label);
                window.settingsLabelKeys.push_back(LS::SETTINGS_NO_FRAME_CAP);
            }
            // The window gets the position in FRAME_CAPS, not the frame rate itself.
            const int index = static_cast<int>(i);
            OnClick(b, handle, [index](WindowSettings& w) { w.FrameCapButton(index); });
            window.frameCapButtons.push_back(b);
        }
        y -= row;
        OwnCaption(page, y, LS::SETTINGS_MUSIC);
        window.musicSlider = RowSlider(page, "MusicSlider", y);
        OnSlide(window.musicSlider.get(), handle, [](WindowSettings& w) { w.ChangeMusicVolumeButton(); });
        y -= row;
        OwnCaption(page, y, LS::SETTINGS_EFFECTS);
        window.effectsSlider = RowSlider(page, "EffectsSlider", y);
        OnSlide(window.effectsSlider.get(), handle, [](WindowSettings& w) { w.ChangeEffectsVolumeButton(); });
        y -= row;
        OwnCaption(page, y, LS::SETTINGS_MOUSE_SPEED);
        window.mouseSensitivitySlider = RowSlider(page, "MouseSensitivitySlider", y);
        // The other sliders keep the range SliderControl gives them; this one takes its limits
        // from the desktop settings.
        window.mouseSensitivitySlider->minValue = DesktopSettings::MIN_MOUSE_SENSITIVITY;
        window.mouseSensitivitySlider->maxValue = DesktopSettings::MAX_MOUSE_SENSITIVITY;
        OnSlide(window.mouseSensitivitySlider.get(), handle,
                [](WindowSettings& w) { w.ChangeMouseSensitivityButton(); });
        y -= row;
        OwnCaption(page, y, LS::SETTINGS_MOUSE_INVERT);
        window.invertMouseButton = Toggle(page, "InvertMouseButton", y, window.invertMouseText);
        OnClick(window.invertMouseButton.get(), handle, [](WindowSettings& w) { w.InvertMouseButton(); });
        // The hint belongs to the mouse rows, so it sits closer: 0.8 * 52 = 41.6 further down, at
        // about -380.
        y -= row * 0.8f;
        OwnText(page, "MouseHint", {40, y}, {840, 30}, LS::SETTINGS_MOUSE_HINT, 17);
    }

    void ControlsPage(GameObject* panel) {
        GameObject* page = Page(panel, "ControlsPage");
        // Rounds up, so an odd count puts the extra action in the left column: 7 actions give 4
        // and 3.
        const int perColumn = (KeyBindings::ACTION_COUNT + 1) / 2;
        const float row = 31;
        for (int i = 0; i < KeyBindings::ACTION_COUNT; ++i) {
            const float x = i < perColumn ? 30.0f : 470.0f;
            const float y = -18.0f - row * static_cast<float>(i % perColumn);
            // Names and key texts are both added once per action, so index i in either list is the
            // action that RebindKeyButton(i) changes.
            window.actionLabels.push_back(AddText(Node("ActionName", page, {0, 1}, {0, 0.5f}, {x, y}, {290, 30}),
                                                  "", 17, TEXT, TextAnchor::MIDDLE_LEFT, true));
            Text* label = nullptr;
            Button* b = TextButton(page, "KeyButton", {0, 1}, {0, 0.5f}, {x + 296.0f, y}, {120, 28}, "", 16, &label);
            window.keyTexts.push_back(label);
            OnClick(b, handle, [i](WindowSettings& w) { w.RebindKeyButton(i); });
        }
        // One step past the longer column, and 8 units more. With 12 rows that is -18 - 372 - 8 =
        // -398, and the reset button, 38 high, ends at -417 of 420; a thirteenth row would push it
        // off the page.
        const float below = -18.0f - row * static_cast<float>(perColumn) - 8.0f;
        window.keyMessage = AddText(Node("KeyMessage", page, {0, 1}, {0, 0.5f}, {30, below}, {600, 30}), "", 17,
                                    GOLD, TextAnchor::MIDDLE_LEFT, true);
        Text* reset = nullptr;
        Button* b = TextButton(page, "ResetKeysButton", {0, 1}, {0, 0.5f}, {640, below}, {250, 38}, "", 17, &reset);
        window.settingsLabels.push_back(reset);
        window.settingsLabelKeys.push_back(LS::SETTINGS_RESET_KEYS);
        OnClick(b, handle, [](WindowSettings& w) { w.ResetKeysButton(); });
    }

    void Tabs(GameObject* panel) {
        // Listed in the order the pages are built, since each tab passes its index to ShowPage.
        const int names[] = {LS::SETTINGS_PAGE_GAME, LS::SETTINGS_PAGE_SCREEN, LS::SETTINGS_PAGE_CONTROLS};
        for (int page = 0; page < WindowSettings::PAGE_COUNT; ++page) {
            Text* label = nullptr;
            // The tabs are centred at -290, 0 and 290 with gaps of 20. Centred at -92 and 44 high,
            // they end at -114, 10 units above the pages.
            Button* b = TextButton(panel, "PageButton", {0.5f, 1}, {0.5f, 0.5f},
                                   {-290.0f + 290.0f * static_cast<float>(page), -92}, {270, 44}, "", 20, &label);
            window.settingsLabels.push_back(label);
            window.settingsLabelKeys.push_back(names[page]);
            OnClick(b, handle, [page](WindowSettings& w) { w.ShowPage(page); });
            window.pageButtons.push_back(b);
        }
    }
};

}  // namespace

void BuildSettingsWindow(GameObject* canvas, WindowManager& wm) {
    GameObject* root = Stretched("WindowSettings", canvas);
    auto* window = root->AddComponent<WindowSettings>();
    wm.windowSettings = window;
    window->canvasScaler = canvas->GetComponent<CanvasScaler>();
    window->desktop = DesktopSettings::Load();
    window->DetectLanguage();
    const WindowFrame frame = FrameWindow(root, PANEL_SIZE, "settingsBack");
    GameObject* panel = frame.panel;
    wm.windowsText[TITLE_LABEL] = frame.title;
    OnClick(frame.close, Handle<WindowSettings>(window), [](WindowSettings& w) { w.BackClose(); });

    Builder builder{*window, wm};
    builder.Tabs(panel);
    builder.GamePage(panel);
    builder.ScreenPage(panel);
    builder.ControlsPage(panel);
    // Needs the page and tab lists filled by the calls above, so it comes after them.
    window->ShowPage(window->curPage);
    root->SetActive(false);
}

}  // namespace ho
