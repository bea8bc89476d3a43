/*
 * Builds the pause menu and the loading window in code and has the settings and store windows
 * built between them. Each window is a root stretched over the canvas with its component on it;
 * the builders create the children and store the texts, images and objects that change later in
 * the component's fields, which is how the component reaches them. Clicks go the other way,
 * through OnClick to the component's methods. Both roots are switched off once their children are
 * in place, so nothing shows until a window is opened.
 */
#include "game/ui/MenuWindowsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HudIcons.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/SettingsWindowBuilder.h"
#include "game/ui/StoreWindowBuilder.h"
#include "game/ui/UiKit.h"
#include "game/ui/WindowLoading.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowMenu.h"
#include "game/ui/WindowPictures.h"

namespace ho {
namespace {

using namespace ui;

constexpr const char* GAME_NAME = "Hollow Oak";  // a name: the same in every language
const Color WHITE{1, 1, 1, 1};
const Color ERROR_TEXT{1.0f, 0.62f, 0.55f, 1.0f};
const Color DEEP_PANEL{0.05f, 0.04f, 0.03f, 0.78f};

// The loading window's rotation of advice. Position 2 opens every winter (the season
// manager starts the rotation there), so it tells of the snow heaps.
const std::vector<Advice> ADVICE_QUEUE{
    Advice::Tree_climb, Advice::Houses,    Advice::Digg,      Advice::Hungry,
    Advice::Nest_sleep, Advice::Escape,    Advice::Home_icon, Advice::Corns_store,
    Advice::Quest_hlp,  Advice::Mroom_bad, Advice::Hunt,      Advice::Wife,
    Advice::Gold_acorn, Advice::Wolf,      Advice::Settings,  Advice::Achievements,
};

// The same name is written twice, the dark copy 4 units right and 4 lower (-38 against -34), which
// gives the shadow. Size and text must stay equal in both.
void GameName(GameObject* parent) {
    GameObject* shadow = Node("TitleShadow", parent, {0.5f, 1}, {0.5f, 1}, {4, -38}, {1000, 100});
    AddText(shadow, GAME_NAME, 80, Color{0, 0, 0, 0.55f}, TextAnchor::MIDDLE_CENTER, true);
    GameObject* title = Node("Title", parent, {0.5f, 1}, {0.5f, 1}, {0, -34}, {1000, 100});
    AddText(title, GAME_NAME, 80, GOLD, TextAnchor::MIDDLE_CENTER, true);
}

// Only the level has a starting text here, "1"; the menu writes the real values through the four
// fields set below, so each has to be filled.
void BuildHeader(GameObject* menu, WindowMenu& window) {
    const HudIcons& icons = HudIcons::Shared();
    GameObject* header = Panel("Header", menu, {0.5f, 1}, {0.5f, 1}, {0, -146}, {780, 84});
    GameObject* level = Node("Level", header, {0, 0.5f}, {0, 0.5f}, {26, 0}, {66, 66});
    AddImage(level, icons.experience, WHITE);
    window.levelText = AddText(Stretched("LevelText", level), "1", 24, Color{0.25f, 0.12f, 0.02f, 1},
                               TextAnchor::MIDDLE_CENTER, true);
    window.cornAmountText = IconCount("Acorns", header, 118, icons.satiety);
    window.goldCornAmountText = IconCount("GoldCorns", header, 330, icons.goldCorn);
    window.iceCornAmountText = IconCount("IceCorns", header, 548, icons.iceCorn);
}

void BuildSeasonBar(GameObject* menu, WindowMenu& window, const WindowPictures& pictures) {
    GameObject* season = Panel("Season", menu, {0.5f, 1}, {0.5f, 1}, {0, -242}, {560, 84});
    window.seasonsImage = pictures.seasons;
    // The first two season pictures only fill the places until the menu picks from seasonsImage,
    // so the set needs at least two.
    window.curSeasonImage = AddImage(Node("CurSeason", season, {0, 0.5f}, {0, 0.5f}, {12, 0}, {68, 68}),
                                     pictures.seasons[0], WHITE);
    window.nextSeasonImage = AddImage(Node("NextSeason", season, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {68, 68}),
                                      pictures.seasons[1], WHITE);
    // The panel is 560 wide and each picture takes 12 + 68 = 80, which leaves 400, so a bar of 368
    // has 16 free on each side.
    GameObject* bar = Centered("Bar", season, {0.5f, 0.5f}, {0, 0}, {368, 26});
    AddImage(bar, HudIcons::Rounded({368, 26}, 13.0f), BAR_BACK);
    // The inset of 3 on each side turns 368 x 26 into 362 x 20, and each radius is half the
    // height, so both ends are half circles. These sizes are typed in, so change them together
    // with the bar.
    window.seasonProgressBar = AddImage(Stretched("Fill", bar, 3.0f), HudIcons::Rounded({362, 20}, 10.0f),
                                        Color{0.98f, 0.80f, 0.35f, 1});
    window.seasonProgressBar->fillAmount = 0.0f;
}

void BuildMenuButtons(GameObject* menu, WindowMenu& window, const WindowPictures& pictures) {
    // The callbacks run long after this function has returned, so they are given a handle to the
    // window and not the local reference.
    Handle<WindowMenu> w = &window;
    Button* play = RoundButton(menu, {"playButton",
                                      {0.5f, 0.5f},
                                      {0, -70},
                                      170,
                                      pictures.play,
                                      {nullptr, "A", PAD_A},
                                      {},
                                      {GamepadButton::A, GamepadButton::START}});
    OnClick(play, w, [](WindowMenu& m) { m.BackClose(); });
    // The corner buttons stand 108 apart: 72 and 180 from the left edge, and 72, 180, 288 and 396
    // from the right. At 88 wide that leaves 20 between neighbours, so the next one on the right
    // would go at -504.
    Button* home = RoundButton(menu, {"homePageButton", {0, 0}, {72, 72}, 88, pictures.homePage, {}, {}, {}});
    OnClick(home, w, [](WindowMenu& m) { m.OpenLinkButton(0); });
    Button* guide = RoundButton(menu, {"guideButton", {0, 0}, {180, 72}, 88, pictures.guide, {}, {}, {}});
    OnClick(guide, w, [](WindowMenu& m) { m.OpenLinkButton(1); });
    Button* quit = RoundButton(menu, {"quitButton", {1, 0}, {-72, 72}, 88, pictures.quit, {}, {}, {}});
    OnClick(quit, w, [](WindowMenu& m) { m.QuitButton(); });
    Button* achievements =
        RoundButton(menu, {"achievementsButton", {1, 0}, {-288, 72}, 88, pictures.achievements, {}, {}, {}});
    OnClick(achievements, w, &WindowMenu::AchievementsButton);
    Button* leaderboards =
        RoundButton(menu, {"leaderboardsButton", {1, 0}, {-180, 72}, 88, pictures.leaderboards, {}, {}, {}});
    OnClick(leaderboards, w, &WindowMenu::LeaderbordButton);
    Button* settings =
        RoundButton(menu, {"settingsButton", {1, 0}, {-396, 72}, 88, pictures.settings, {}, {}, {}});
    OnClick(settings, w, &WindowMenu::SettingsButton);
    Button* skins = RoundButton(menu, {"skinsButton", {0.5f, 0.5f}, {-220, -70}, 120, pictures.skins, {}, {}, {}});
    OnClick(skins, w, &WindowMenu::SkinsButton);

    // Esc closes the pause menu as it opened it; it has no button of its own to show.
    GameObject* escape = GameObject::Create("EscapeKey", menu);
    escape->AddComponent<RectTransform>();
    auto* escapeKey = escape->AddComponent<Button>();
    // Both lists are empty, so its key has to come through the name "menuEscape"; a renamed button
    // would lose it.
    BindButton(escapeKey, "menuEscape", {}, {});
    OnClick(escapeKey, w, [](WindowMenu& m) { m.EscapeKey(); });
}

// The rewarded video's frame on the right: the note of when the next video comes, or the
// offer, whose button (V, pad Y) shows what a video pays.
void BuildRewardedAds(GameObject* menu, WindowMenu& window, WindowManager& wm,
                      const WindowPictures& pictures) {
    constexpr int NOTE_LABEL = 0, OFFER_LABEL = 2;
    // BuildMenuWindows builds the menu before the settings window, so windowSettings can still be
    // null here; the labels then start in language 0, English.
    const int language = wm.windowSettings ? wm.windowSettings->curLanguage : 0;
    auto label = [&](int key, GameObject* o, int size, TextAnchor alignment) {
        Text* text = AddText(o, std::string(LanguageScript::Get(LanguageScript::windowTexts, language, key)),
                             size, TEXT, alignment, true);
        // One key serves both the text table and windowsText, so the label can be found again and
        // rewritten when the language changes.
        wm.windowsText[key] = text;
        return text;
    };
    GameObject* frame = Panel("RewardedAds", menu, {1, 0.5f}, {1, 0.5f}, {-36, -40}, {250, 214});
    GameObject* note = Node("Note", frame, {0.5f, 0}, {0.5f, 0}, {0, 14}, {220, 110});
    window.rewardedAdsText = label(NOTE_LABEL, note, 20, TextAnchor::MIDDLE_CENTER);
    AddImage(Node("Icon", note, {0.5f, 1}, {0.5f, 0}, {0, 6}, {62, 62}), pictures.video,
             Color{1, 1, 1, 0.45f});

    GameObject* offer = Stretched("Offer", frame);
    window.rewardedAdsPanelObj = offer;
    label(OFFER_LABEL, Node("Caption", offer, {0.5f, 1}, {0.5f, 1}, {0, -10}, {230, 34}), 22,
          TextAnchor::MIDDLE_CENTER);
    // The hint's "V" and "Y" and the lists that bind V and pad Y are separate values: change one
    // without the other and the hint shows a wrong button.
    Button* watch = RoundButton(offer, {"rewardedAdsButton",
                                        {0.5f, 0.5f},
                                        {0, 6},
                                        96,
                                        pictures.video,
                                        {"V", "Y", PAD_Y},
                                        {Key::V},
                                        {GamepadButton::Y}});
    OnClick(watch, Handle<WindowMenu>(&window), [](WindowMenu& m) { m.RewardedAdButton(); });
    // What a video pays; the menu writes the amounts when it shows the offer.
    const HudIcons& icons = HudIcons::Shared();
    auto reward = [&](const char* name, float x, const Sprite& icon) {
        GameObject* group = Node(name, offer, {0.5f, 0}, {0.5f, 0}, {x, 12}, {110, 40});
        AddImage(Node("Icon", group, {0, 0.5f}, {0, 0.5f}, {0, 0}, {38, 38}), icon, WHITE);
        return AddText(Node("Amount", group, {0, 0.5f}, {0, 0.5f}, {40, 0}, {70, 36}), "", 22, GOLD,
                       TextAnchor::MIDDLE_LEFT, true);
    };
    window.rewardedAcornsText = reward("Acorns", -56, icons.satiety);
    window.rewardedExpText = reward("Experience", 58, icons.experience);
    // The offer fills the same frame as the note, so it starts hidden, and the frame itself stays
    // hidden until the menu has something to show.
    offer->SetActive(false);
    frame->SetActive(false);
}

void BuildMenu(GameObject* canvas, WindowManager& wm, const WindowPictures& pictures) {
    GameObject* root = Stretched("WindowMenu", canvas);
    auto* window = root->AddComponent<WindowMenu>();
    wm.windowMenu = window;
    GameObject* shade = Stretched("PauseShade", root);
    AddImage(shade, Sprite{}, Color{0.0f, 0.0f, 0.0f, 0.5f}, true);
    window->pauseShade = shade;
    GameName(root);
    BuildHeader(root, *window);
    BuildSeasonBar(root, *window, pictures);
    BuildMenuButtons(root, *window, pictures);
    BuildRewardedAds(root, *window, wm, pictures);
    window->errorText = AddText(Node("ErrorText", root, {0.5f, 0}, {0.5f, 0}, {0, 130}, {1000, 90}), "", 18,
                                ERROR_TEXT, TextAnchor::LOWER_CENTER);
    root->SetActive(false);
}

void BuildLoading(GameObject* canvas, WindowManager& wm, const WindowPictures& pictures) {
    GameObject* root = Stretched("WindowLoading", canvas);
    auto* window = root->AddComponent<WindowLoading>();
    wm.windowLoading = window;
    window->adviceQueue = ADVICE_QUEUE;
    window->adviceSprites = pictures.advice;

    GameObject* screen = Stretched("LoadingScreen", root);
    AddImage(screen, pictures.loadingBackdrop, WHITE, true);
    AddImage(Stretched("Trees", screen), pictures.loadingTrees, WHITE);
    GameName(screen);
    GameObject* advice = Panel("Advice", screen, {0.5f, 0}, {0.5f, 0}, {0, 36}, {1140, 214}, DEEP_PANEL);
    window->curAdviceImage =
        AddImage(Node("AdviceImage", advice, {0, 0.5f}, {0, 0.5f}, {26, 0}, {164, 164}), Sprite{}, WHITE);
    window->curAdviceText = AddText(Node("AdviceText", advice, {0, 0.5f}, {0, 0.5f}, {216, 0}, {896, 196}),
                                    "", 24, TEXT, TextAnchor::MIDDLE_LEFT);
    // Only the backdrop, the name and the advice are under this object. The acorn and the resume
    // button hang from the root, so hiding the screen leaves them as they are.
    window->loadingScreen = screen;

    // The acorn and the resume button below share one spot, {-112, 340} from the lower right
    // corner. The button starts hidden so that the acorn has the place first; they are meant to
    // take turns.
    GameObject* progress = Centered("ProgressPanel", root, {1, 0}, {-112, 340}, {112, 112});
    AddImage(Stretched("Acorn", progress), HudIcons::Shared().satiety, WHITE);
    auto* pulse = progress->AddComponent<Animation>();
    pulse->clips.push_back(AnimationClip::ScalePulse("loading", 0.9f, 1.18f, true));
    // Loading keeps it moving whatever the time scale is.
    pulse->useUnscaledTime = true;
    window->progressPanelObj = progress;
    window->_animation = pulse;

    Handle<WindowLoading> w = window;
    Button* resume = RoundButton(root, {"resumeButton",
                                        {1, 0},
                                        {-112, 340},
                                        150,
                                        pictures.play,
                                        {nullptr, "A", PAD_A},
                                        {},
                                        {GamepadButton::A, GamepadButton::START}});
    // The button closes the window through BackClose, the same way the menu's play button does,
    // and answers to the same two pad buttons, A and START.
    OnClick(resume, w, [](WindowLoading& l) { l.BackClose(); });
    window->resumeButtonObj = &resume->gameObject();
    resume->gameObject().SetActive(false);
    root->SetActive(false);
}

}  // namespace

// Call it once for a canvas, since each call adds new roots and replaces the windows held in wm.
// The order sets the roots' order under the canvas, with the loading window last, and it is why
// the menu's labels cannot count on the settings window.
void BuildMenuWindows(GameObject* canvas, WindowManager& wm) {
    const WindowPictures& pictures = WindowPictures::Shared();
    BuildMenu(canvas, wm, pictures);
    BuildSettingsWindow(canvas, wm);
    BuildStoreWindow(canvas, wm);
    BuildLoading(canvas, wm, pictures);
}

}  // namespace ho
