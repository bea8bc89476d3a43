/*
 * Works the settings window as a player does, by its sliders and buttons, and as a loaded record
 * does, and checks that each value reaches the system it governs: fog and detail, canvas scale,
 * sound, language, display and frame rate. Settings travel by two routes. Those in PlayerSaveData
 * are applied when a scene loads with a record present; those of the computer are DesktopSettings,
 * kept in the preference store. Both routes are also fed damaged values, which must come out
 * within range. Several of these systems are static, so the tests and TearDown put them back.
 */
#include <cmath>
#include <limits>
#include <string>

#include "../../ServiceFolder.h"
#include "HudFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/DisplayMode.h"
#include "engine/core/FrameRate.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/TextLayout.h"
#include "game/core/SoundManager.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowMenu.h"
#include "game/ui/WindowSettings.h"

namespace ho::test {
namespace {

using LS = LanguageScript;
// The tints are compared exactly, so these must equal the colours the window gives a selected
// button and the others.
const Color PRESSED{0.968f, 0.593f, 0.257f, 1.0f};
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// The game with the canvas of the start scene, in the summer forest, with a preference
// store of its own.
struct SettingsWindowTest : HudFixture {
    ServiceFolder folder{"settings"};
    void SetUp() override {
        // Opened before the boot, so that what the start reads comes from this folder.
        PlayerPrefs::Open((folder.path() / "prefs.json").string());
        HudFixture::SetUp();
    }
    // Both settings are static and would carry over: a forced language would decide the next first
    // start, and a frame cap would stay in force. Display mode is put back by the test that
    // changes it.
    void TearDown() override {
        SystemLanguage::SetOverride(std::nullopt);
        FrameRate::SetTargetFrameRate(0);
    }
    WindowSettings& settings() { return *wm().windowSettings; }
    RenderSettings& render() { return RenderSystem::Of(g.world).settings; }
    Color Tint(const Handle<Button>& b) { return b->target()->color; }
    // A record with every setting off its default.
    static PlayerSaveData Record() {
        PlayerSaveData d;
        d.level = 1;
        d.curHealth = 50;
        d.curViewDistance = 0.8f;
        d.curLanguage = LS::RUSSIAN;
        d.curGraphic = 1;
        d.curUIScale = 0.25f;
        d.curSound = 0.4f;
        return d;
    }
    // Loads `scene` as if `record` had been read from a save. The record and its flag must be in
    // place before the load, because the load is what applies the settings.
    void Restore(const PlayerSaveData& record, const char* scene) {
        player().loadedData = record;
        player().haveData = true;
        hud().BackClose();
        g.Load(scene);
    }
};

TEST_F(SettingsWindowTest, ViewDistanceSetsTheDetailBiasAndTheFogOfBothBranches) {
    struct Case {
        float view, fogStart, fogEnd;
    };
    // Above 0.3 the fog starts at 40 and ends at 230 times the view: 0.31 gives 71.3, 0.5 gives
    // 115. Up to and including 0.3 it starts at 0 and ends 10 further out: 0.3 gives 69 + 10 = 79,
    // and 0 still leaves 10. The end therefore steps back from 79 to 71.3 just past the border,
    // which is why both sides of it are tried.
    const Case cases[] = {{0.3f, 0, 79}, {0.31f, 40, 71.3f}, {1, 40, 230}, {0, 0, 10}, {0.5f, 40, 115}};
    for (const Case& c : cases) {
        settings().viewDistanceSlider->SetValue(c.view);
        EXPECT_FLOAT_EQ(settings().curVeiwDistance, c.view);
        EXPECT_FLOAT_EQ(render().lodBias, c.view) << c.view;
        EXPECT_NEAR(render().fogStartDistance, c.fogStart, 1e-4) << c.view;
        EXPECT_NEAR(render().fogEndDistance, c.fogEnd, 1e-4) << c.view;
    }
}

TEST_F(SettingsWindowTest, InterfaceSizeMovesTheReferenceResolutionBetweenItsEnds) {
    CanvasScaler& scaler = *settings().canvasScaler;
    // The window must hold the scaler of the canvas that is drawn, or the size would change
    // nothing on screen.
    ASSERT_EQ(&scaler, wm().canvas->GetComponent<CanvasScaler>());
    EXPECT_EQ(scaler.referenceResolution, Vector2(1280, 720)) << "the middle is the layout's own";
    settings().minResolution = {800, 600};
    settings().maxResolution = {1600, 1200};
    // The slider already stands in the middle, so it is moved away first; the return to 0.5 is
    // then a real change that takes up the new ends.
    settings().uiScaleSlider->SetValue(0.25f);
    settings().uiScaleSlider->SetValue(0.5f);
    // Halfway between the ends: 800 + 0.5 x 800 = 1200 and 600 + 0.5 x 600 = 900.
    EXPECT_EQ(scaler.referenceResolution, Vector2(1200, 900));
    settings().uiScaleSlider->SetValue(1.0f);
    EXPECT_EQ(scaler.referenceResolution, Vector2(1600, 1200));
}

TEST_F(SettingsWindowTest, TheSelectedGraphicsAndLanguageButtonsAreTinted) {
    settings().ChangeGraphicButton(2);
    settings().ChangeLanguageButton(LS::RUSSIAN);
    EXPECT_EQ(render().masterTextureLimit, 2);
    // Checks the unselected buttons as well, since a tint left on an earlier choice would show two
    // as selected.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Tint(settings().graphicButtons[i]), i == 2 ? PRESSED : WHITE) << i;
    EXPECT_EQ(Tint(settings().languageButtons[0]), WHITE);
    EXPECT_EQ(Tint(settings().languageButtons[1]), PRESSED);
    EXPECT_EQ(wm().windowsText[7]->text, "Настройки") << "its title switches at once";
    // A label's place in the window is not its place in the text table; settingsLabelKeys gives
    // the table index for each label.
    EXPECT_EQ(settings().settingsLabels[0]->text, LS::settingsTexts[LS::RUSSIAN][settings().settingsLabelKeys[0]]);
    EXPECT_EQ(settings().actionLabels[4]->text, "Прыжок");
}

TEST_F(SettingsWindowTest, EveryRestoreOfTheRecordAppliesItsSettings) {
    Restore(Record(), "Menu");
    EXPECT_EQ(settings().curLanguage, LS::RUSSIAN);
    EXPECT_EQ(wm().windowsText[1]->text, "Скины");
    EXPECT_EQ(render().masterTextureLimit, 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    EXPECT_FLOAT_EQ(settings().soundSlider->value(), 0.4f);
    // The record's view of 0.8 lies above 0.3, so the fog ends at 230 x 0.8 = 184.
    EXPECT_NEAR(render().fogEndDistance, 184.0f, 1e-3);
    Ticks(1);
    // A quarter of the slider is worth 128 x 72 here, so 0.25 lies one such step above the
    // middle's 1280 x 720. A smaller interface means a larger reference resolution.
    EXPECT_EQ(settings().canvasScaler->referenceResolution, Vector2(1408, 792)) << "a quarter of the way";

    // A play scene sets fog of its own when it is built; the restore of its load wins.
    g.Load("Main");
    EXPECT_NEAR(render().fogStartDistance, 40.0f, 1e-3);
    EXPECT_NEAR(render().fogEndDistance, 184.0f, 1e-3);
    EXPECT_FLOAT_EQ(render().lodBias, 0.8f);
}

TEST_F(SettingsWindowTest, ADamagedRecordsSettingsAreKeptWithinTheirRanges) {
    LogCapture log;
    // Set before the load, which asks for the system's language when the record's cannot be used.
    SystemLanguage::SetOverride("be");
    PlayerSaveData d = Record();
    d.curLanguage = 7;
    d.curViewDistance = std::numeric_limits<float>::quiet_NaN();
    d.curUIScale = 3.0f;
    Restore(d, "Menu");
    EXPECT_EQ(settings().curLanguage, LS::RUSSIAN) << "the system's language";
    // The text tables are indexed by language and hold two, so 7 must be replaced before any label
    // is filled.
    EXPECT_EQ(wm().windowsText[1]->text, "Скины") << "the labels are not emptied";
    // NaN compares false with both ends, so a plain clamp would let it through; it becomes the
    // middle, 0.5. A size of 3.0 has a nearest end and becomes 1.
    EXPECT_FLOAT_EQ(settings().curVeiwDistance, 0.5f);
    EXPECT_FLOAT_EQ(settings().curUIScale, 1.0f);
    EXPECT_TRUE(log.Contains("The saved language 7 has no texts"));
}

TEST_F(SettingsWindowTest, AFirstStartTakesTheSystemsLanguage) {
    // No record is given and the game has already booted, so it is the load of the menu scene that
    // has to pick the language. Ukrainian, like Belarusian above, leads to the Russian texts.
    SystemLanguage::SetOverride("uk");
    hud().BackClose();
    g.Load("Menu");
    EXPECT_EQ(settings().curLanguage, LS::RUSSIAN);
    EXPECT_EQ(wm().windowsText[7]->text, "Настройки");
}

TEST_F(SettingsWindowTest, TheMenuOpensItInItsPlaceAndClosingBringsTheMenuBack) {
    hud().MenuButton();
    WindowMenu& menu = *wm().windowMenu;
    menu.SettingsButton();
    EXPECT_TRUE(settings().gameObject().activeSelf());
    EXPECT_FALSE(menu.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the game stays paused";
    // The menu beneath answers to the same key, so one press must close only the settings. Had it
    // gone on to the menu too, the game would have resumed and the time scale would not be 0.
    // Input is still read while time stands still.
    Input::system()->InjectKeyPress(Key::ESCAPE);
    Ticks(1);
    EXPECT_FALSE(settings().gameObject().activeSelf());
    EXPECT_TRUE(menu.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

// What a player sets for this computer is in prefs.json when the window closes, and the
// next run reads it back.
TEST_F(SettingsWindowTest, TheComputersSettingsSurviveARestart) {
    settings().Open(nullptr);
    settings().ShowPage(WindowSettings::SCREEN_PAGE);
    const bool fullScreen = DisplayMode::fullScreen();
    settings().FullScreenButton();
    EXPECT_EQ(DisplayMode::fullScreen(), !fullScreen);
    settings().VSyncButton();
    EXPECT_FALSE(DisplayMode::vSync());
    // The last choice used here lifts the cap. It is UNCAPPED to the frame rate and NO_FRAME_CAP
    // in the stored settings, so each side is checked with its own constant.
    settings().FrameCapButton(4);
    EXPECT_EQ(FrameRate::targetFrameRate(), FrameRate::UNCAPPED);
    settings().musicSlider->SetValue(0.3f);
    settings().effectsSlider->SetValue(0.6f);
    settings().mouseSensitivitySlider->SetValue(2.0f);
    settings().InvertMouseButton();
    // Checked before the window closes: the sliders act on the sound at once, and closing is not
    // what applies them.
    EXPECT_FLOAT_EQ(Managers::soundManager->musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(Managers::soundManager->effectsVolume, 0.6f);
    EXPECT_EQ(settings().vSyncText->text, "Off");
    settings().BackClose();

    PlayerPrefs::Open((folder.path() / "prefs.json").string());
    // Load fills a new object, so these values come from the store and not from the window's own
    // copy.
    const DesktopSettings read = DesktopSettings::Load();
    EXPECT_EQ(read.fullScreen, !fullScreen);
    EXPECT_FALSE(read.vSync);
    EXPECT_EQ(read.frameCap, DesktopSettings::NO_FRAME_CAP);
    EXPECT_FLOAT_EQ(read.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(read.effectsVolume, 0.6f);
    EXPECT_FLOAT_EQ(read.mouseSensitivity, 2.0f);
    EXPECT_TRUE(read.invertMouseY);
    // TearDown resets the frame rate but not the display, so full screen and vertical sync are put
    // back here.
    DisplayMode::SetFullScreen(false);
    DisplayMode::SetVSync(true);
}

TEST_F(SettingsWindowTest, HandEditedValuesOutOfTheirRangesAreKeptWithin) {
    LogCapture log;
    // Values no control of the window would write. The cap of 75 is reported and becomes 60, a
    // volume of 4 is cut to 1, a negative sensitivity rises to the minimum, and a switch holding 2
    // counts as on.
    PlayerPrefs::SetInt("Settings_frameCap", 75);
    PlayerPrefs::SetFloat("Settings_musicVolume", 4.0f);
    PlayerPrefs::SetFloat("Settings_mouseSensitivity", -1.0f);
    PlayerPrefs::SetInt("Settings_vSync", 2);
    const DesktopSettings read = DesktopSettings::Load();
    EXPECT_EQ(read.frameCap, 60);
    EXPECT_FLOAT_EQ(read.musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(read.mouseSensitivity, DesktopSettings::MIN_MOUSE_SENSITIVITY);
    EXPECT_TRUE(read.vSync);
    EXPECT_TRUE(log.Contains("frame cap 75"));
}

// Every text of the window, on every page, fits its place on one line in both languages at
// both ends of the interface size, on a large screen and a small one.
TEST_F(SettingsWindowTest, EveryTextFitsOnOneLineInBothLanguages) {
    settings().Open(nullptr);
    CanvasSystem& canvas = g.world.GetOrAddSystem<CanvasSystem>(g.world);
    TextLayout layout;
    for (int language : {LS::ENGLISH, LS::RUSSIAN}) {
        settings().ChangeLanguageButton(language);
        for (glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{800, 480}}) {
            canvas.SetScreenSize(screen);
            for (float size : {0.0f, 1.0f}) {
                // Setting the field alone changes nothing: ChangeUIScale passes it to the scaler
                // and the frame lays the window out. The scale factor and the boxes are read only
                // after that.
                settings().curUIScale = size;
                settings().ChangeUIScale();
                Ticks(1);
                const float pixelsPerUnit = wm().canvas->scaleFactor();
                // The argument true takes in hidden objects, which the pages not shown at the
                // moment are.
                settings().gameObject().VisitSubtree(true, [&](const GameObject& o) {
                    const Text* text = o.GetComponent<Text>();
                    const RectTransform* rect = o.GetComponent<RectTransform>();
                    // Returning true goes on into the children, so a panel without text of its own
                    // does not hide the labels inside it.
                    if (!text || !rect || text->text.empty())
                        return true;
                    TextSettings place;
                    // Laid out in screen pixels, where rounding can cost a line: at a scale of
                    // 0.625 a font of 15 becomes 9 pixels, not 9.375, while a box 100 wide becomes
                    // 62.5.
                    place.pixelSize = static_cast<int>(std::lround(text->fontSize * pixelsPerUnit));
                    place.box = rect->rect().size() * pixelsPerUnit;
                    place.alignment = text->alignment;
                    place.wrap = text->wrap;
                    Font& font = text->font ? *text->font : *Font::Default();
                    layout.Build(font, text->text, place);
                    EXPECT_EQ(layout.lineCount(), 1) << '"' << text->text << "\" at " << screen.x << "x"
                                                     << screen.y << ", interface size " << size;
                    return true;
                });
            }
        }
    }
}

}  // namespace
}  // namespace ho::test
