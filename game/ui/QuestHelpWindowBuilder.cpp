/*
 * Puts the quest help window together under the canvas and leaves it inactive. The window
 * component receives the two lists of shared pictures, a callback that paints one pair by index,
 * and the two image slots and the description that are filled when a quest's help is shown. The
 * title gets its text here, in the language the settings window holds if that window exists, and
 * is also registered for later language changes.
 */
#include "game/ui/QuestHelpWindowBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/HudIcons.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/QuestHelpPictures.h"
#include "game/ui/UiKit.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowQuestHelp.h"
#include "game/ui/WindowSettings.h"

namespace ho {
namespace {

using namespace ui;

constexpr int TITLE_LABEL = 11;  // windowTexts: "Quest help"
// The pictures are centred 186 units either side of the middle, so their inner edges lie at 186 -
// 135 = 51 and leave a gap of 102 for the 76-unit arrow.
constexpr float PICTURE = 270.0f;
const Color FRAME{1.0f, 0.92f, 0.70f, 0.9f};

// Returns the picture's image, not the border's, so the caller can give it a sprite later; it
// starts with an empty one.
Image* FramedPicture(const char* name, GameObject* panel, float x) {
    GameObject* frame = Node(name, panel, {0.5f, 1}, {0.5f, 1}, {x, -74}, {PICTURE, PICTURE});
    Image* picture = AddImage(frame, Sprite{}, Color{1, 1, 1, 1});
    // The border reaches 4 units past the picture on each side, hence a sprite of 278 for a
    // picture of 270.
    AddImage(Stretched("Frame", frame, -4.0f), HudIcons::Rounded({PICTURE + 8, PICTURE + 8}, 12.0f, 6.0f),
             FRAME);
    return picture;
}

}  // namespace

void BuildQuestHelpWindow(GameObject* canvas, WindowManager& wm) {
    QuestHelpPictures& pictures = QuestHelpPictures::Shared();
    GameObject* root = Stretched("WindowQuestHelp", canvas);
    auto* window = root->AddComponent<WindowQuestHelp>();
    wm.windowQuestHelp = window;
    window->questHelpSprites1 = pictures.first;
    window->questHelpSprites2 = pictures.second;
    // Captures nothing and goes to the shared set on each call. Paint skips a pair that is already
    // painted, so the window may ask for it at every showing.
    window->paintPictures = [](int index) { QuestHelpPictures::Shared().Paint(index); };

    AddImage(Stretched("Shade", root), Sprite{}, Color{0, 0, 0, 0.55f}, true);
    GameObject* panel = Panel("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 600},
                              Color{0.07f, 0.05f, 0.03f, 0.92f});
    // The registry does not know the window manager yet: the language is the one it holds.
    const int language = wm.windowSettings ? wm.windowSettings->curLanguage : LanguageScript::ENGLISH;
    Text* title =
        AddText(Node("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -12}, {800, 56}),
                std::string(LanguageScript::Get(LanguageScript::windowTexts, language, TITLE_LABEL)), 36,
                GOLD, TextAnchor::MIDDLE_CENTER, true);
    // The title has a place in the list only if that holds at least 12 entries.
    if (static_cast<size_t>(TITLE_LABEL) < wm.windowsText.size())
        wm.windowsText[TITLE_LABEL] = title;

    window->helpImage1 = FramedPicture("HelpImage1", panel, -186);
    window->helpImage2 = FramedPicture("HelpImage2", panel, 186);
    // The pictures hang from -74, so their middle, where the arrow goes, is at -74 - 135 = -209.
    AddImage(Centered("Arrow", panel, {0.5f, 1}, {0, -74 - PICTURE * 0.5f}, {76, 76}), pictures.arrow,
             Color{1, 1, 1, 1});
    window->questHelpDescription =
        AddText(Node("Description", panel, {0.5f, 0}, {0.5f, 0}, {-40, 30}, {820, 176}), "", 25, TEXT,
                TextAnchor::MIDDLE_CENTER);

    // The listener holds a handle instead of the raw pointer: once the window is gone, a click
    // finds null and does nothing.
    Handle<WindowQuestHelp> w = window;
    Button* close = RoundButton(panel, {"questHelpClose",
                                        {1, 0},
                                        {-66, 76},
                                        92,
                                        HudIcons::Shared().ok,
                                        {nullptr, "B", PAD_B},
                                        {},
                                        {GamepadButton::B, GamepadButton::A, GamepadButton::BACK},
                                        HintPlace::BELOW});
    close->onClick.AddListener([w] {
        if (WindowQuestHelp* help = w.get())
            help->BackClose();
    });
    root->SetActive(false);
}

}  // namespace ho
