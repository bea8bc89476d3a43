/*
 * Rebinds keys through the settings window and through KeyBindings itself, then reads the result
 * back where it must show: the binding, the HUD's caps, the settings rows, the buttons and axes of
 * the input system, and the preference store. A step is an injected key, a frame that handles it,
 * and a check. Bindings, display mode and preferences are static state that outlives a test, so
 * the fixture opens its own store before the canvas is built and puts the default keys back
 * afterwards. The last test needs no game: it measures the printed labels against their caps.
 */
#include <string>
#include <vector>

#include "../../ServiceFolder.h"
#include "HudFixture.h"
#include "engine/core/DisplayMode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/TextLayout.h"
#include "game/ui/KeyBindings.h"
#include "game/ui/KeyHint.h"
#include "game/ui/UiKit.h"
#include "game/ui/WindowMenu.h"
#include "game/ui/WindowSettings.h"

namespace ho::test {
namespace {

using Action = KeyBindings::Action;

// The HUD in the summer forest with the settings window at hand and a preference store of
// the test's own (the bindings are read from it when the start scene builds the canvas).
struct KeyBindingsTest : HudFixture {
    ServiceFolder folder{"keys"};
    void SetUp() override {
        PlayerPrefs::Open((folder.path() / "prefs.json").string());
        // Emptied before the boot reads it, so each test starts from the default keys, such as R
        // for eating.
        PlayerPrefs::DeleteAll();
        HudFixture::SetUp();
    }
    // The bindings are static: without this a key bound here would still be bound in the next
    // test.
    void TearDown() override { KeyBindings::ResetToDefaults(); }
    InputSystem& input() { return *Input::system(); }
    WindowSettings& settings() { return *wm().windowSettings; }
    // Presses a key on the keyboard, as SDL delivers it, and runs a frame.
    void Press(Key key) {
        // Down and up both go in before the frame, which still sees the press; no key stays held
        // for the next step.
        input().InjectKeyboardKey(key, true);
        input().InjectKeyboardKey(key, false);
        Ticks(1);
    }
    // The key cap shown beside a HUD element.
    std::string Hint(const char* element) {
        GameObject* o = GameObject::Find(element);
        KeyHint* hint = o ? o->GetComponent<KeyHint>() : nullptr;
        // A missing object, hint or cap and a hidden cap all give "(none)", so a failed comparison
        // prints that instead of following a null.
        return hint && hint->cap && hint->cap->activeSelf() ? hint->capLabel->text : std::string("(none)");
    }
};

TEST_F(KeyBindingsTest, AReboundKeyMovesTheActionItsHintAndItsRow) {
    EXPECT_EQ(Hint("eatButton"), "R");
    settings().Open(nullptr);
    // From here the window waits for a key: `rebinding` holds the action's index (-1 at rest), and
    // the keyboard is captured so that the key pressed next is taken as the binding.
    settings().RebindKeyButton(static_cast<int>(Action::EAT));
    Ticks(1);
    EXPECT_TRUE(input().keyboardCaptured());
    Press(Key::T);
    EXPECT_EQ(KeyBindings::KeyOf(Action::EAT), Key::T);
    EXPECT_EQ(settings().rebinding, -1);
    EXPECT_EQ(settings().keyTexts[static_cast<size_t>(Action::EAT)]->text, "T");
    // The store keeps the key's name, "t", under "Key_" and the action's id; the row and the cap
    // print its label, "T".
    EXPECT_EQ(PlayerPrefs::GetString("Key_eat"), "t");
    settings().BackClose();
    Ticks(1);

    EXPECT_EQ(Hint("eatButton"), "T") << "the HUD's hint follows";
    // The button's state after a frame is that frame's: a key press reads as down until the next.
    Press(Key::R);
    EXPECT_FALSE(input().GetButtonDown("eatButton")) << "R no longer eats";
    Press(Key::T);
    EXPECT_TRUE(input().GetButtonDown("eatButton"));

    // The next run reads it back from the file.
    PlayerPrefs::Open((folder.path() / "prefs.json").string());
    KeyBindings::Load();
    EXPECT_EQ(KeyBindings::KeyOf(Action::EAT), Key::T);
}

TEST_F(KeyBindingsTest, AKeyAnotherActionHasOrAnArrowIsRefusedWithAMessage) {
    settings().Open(nullptr);
    settings().RebindKeyButton(static_cast<int>(Action::EAT));
    Ticks(1);
    Press(Key::Q);
    EXPECT_EQ(KeyBindings::KeyOf(Action::EAT), Key::R);
    // A refusal changes neither action: the bite keeps Q and eating keeps R.
    EXPECT_EQ(KeyBindings::KeyOf(Action::BITE), Key::Q);
    EXPECT_EQ(settings().keyMessage->text, "Q is already the key of \"Bite\": press another one");
    EXPECT_EQ(settings().rebinding, static_cast<int>(Action::EAT)) << "it waits for another key";
    // No second RebindKeyButton is needed, as the refusal of Q left the window waiting.
    Press(Key::LEFT);
    EXPECT_EQ(settings().keyMessage->text, "← always steers the squirrel: press another key");
    EXPECT_EQ(KeyBindings::KeyOf(Action::EAT), Key::R);

    // Esc is also the default key that closes this window, so the capture has to keep it from the
    // window's back button; here it only ends the wait.
    Press(Key::ESCAPE);
    EXPECT_EQ(settings().rebinding, -1) << "Esc cancels";
    EXPECT_EQ(KeyBindings::KeyOf(Action::EAT), Key::R);
    EXPECT_TRUE(settings().gameObject().activeSelf()) << "without closing the window";
    Ticks(1);
    EXPECT_FALSE(input().keyboardCaptured());
}

TEST_F(KeyBindingsTest, MovementKeysMoveTheAxesAndTheArrowsStillSteer) {
    ASSERT_EQ(KeyBindings::Rebind(Action::TURN_LEFT, Key::J).outcome, KeyBindings::Outcome::BOUND);
    // InjectKey holds the key down until it is injected again with false, which an axis needs;
    // Press would let go before the frame.
    input().InjectKey(Key::J, true);
    Ticks(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    // J goes up in the frame A goes down. Were A still bound to turning left, the axis would read
    // -1 and not 0.
    input().InjectKey(Key::J, false);
    input().InjectKey(Key::A, true);
    Ticks(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "A is free now";
    input().InjectKey(Key::A, false);
    input().InjectKey(Key::LEFT, true);
    Ticks(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    input().InjectKey(Key::LEFT, false);
}

TEST_F(KeyBindingsTest, TheJumpAndWingsHintsAndEveryButtonOfTheMenuKeyFollow) {
    // Bound directly, without the settings window, so the hints and buttons have to follow the
    // bindings themselves.
    KeyBindings::Rebind(Action::JUMP, Key::K);
    KeyBindings::Rebind(Action::WINGS, Key::RIGHT_CTRL);
    KeyBindings::Rebind(Action::PAUSE_MENU, Key::P);
    Ticks(1);
    EXPECT_EQ(Hint("jumpButton"), "K");
    EXPECT_EQ(Hint("WingsHint"), "R Ctrl");
    // The whole list is compared, so the old Space must be gone, not just joined by K.
    EXPECT_EQ(input().ButtonKeys("Jump"), std::vector<Key>{Key::K});
    // Four buttons on different windows share the one pause action; a button left on Esc would
    // make its window deaf to P.
    for (const char* name : {"menuButton", "menuEscape", "settingsBack", "storeBack"})
        EXPECT_EQ(input().ButtonKeys(name), std::vector<Key>{Key::P}) << name;
    EXPECT_EQ(input().ButtonKeys("questHelpClose"), (std::vector<Key>{Key::P, Key::H, Key::RETURN}))
        << "the quest help closes with the pause menu's key, its own and the play key";
    // The same key opens the menu from the HUD and closes it again, one step for each press.
    Press(Key::P);
    EXPECT_TRUE(wm().windowMenu->gameObject().activeSelf()) << "P pauses";
    Press(Key::P);
    EXPECT_TRUE(hud().IsOpen()) << "and resumes";

    settings().ResetKeysButton();
    Ticks(1);
    EXPECT_EQ(KeyBindings::KeyOf(Action::JUMP), Key::SPACE);
    EXPECT_EQ(Hint("jumpButton"), "Space");
    EXPECT_EQ(input().ButtonKeys("menuEscape"), std::vector<Key>{Key::ESCAPE});
}

TEST_F(KeyBindingsTest, DamagedStoredKeysFallBackToTheDefaults) {
    // Set up before Load, so that the lines written while the stored keys are refused are caught.
    LogCapture log;
    PlayerPrefs::SetString("Key_eat", "no such key");
    PlayerPrefs::SetString("Key_pick", "q");    // the bite's
    PlayerPrefs::SetString("Key_special", "up");  // an arrow
    PlayerPrefs::SetString("Key_flyover", "r");   // the eat's, which eat has fallen back to
    KeyBindings::Load();
    // Each bad entry costs only its own action, which goes back to its default; the bite keeps Q
    // although pick asked for it.
    EXPECT_EQ(KeyBindings::KeyOf(Action::EAT), Key::R);
    EXPECT_EQ(KeyBindings::KeyOf(Action::PICK), Key::G);
    EXPECT_EQ(KeyBindings::KeyOf(Action::SPECIAL), Key::E);
    EXPECT_EQ(KeyBindings::KeyOf(Action::FLYOVER), Key::F) << "R is the eat's";
    EXPECT_TRUE(log.Contains("The key 'no such key' stored for eat"));
    EXPECT_TRUE(log.Contains("The key 'q' stored for pick"));
}

TEST_F(KeyBindingsTest, F11SwitchesFullScreenAndKeepsItAndF3TheDebugView) {
    // Read first, so the test holds whichever mode the process is in: F11 must turn it over and
    // store 1 for full screen, 0 for a window.
    const bool before = DisplayMode::fullScreen();
    Press(Key::F11);
    EXPECT_EQ(DisplayMode::fullScreen(), !before);
    EXPECT_EQ(settings().desktop.fullScreen, !before);
    EXPECT_EQ(PlayerPrefs::GetInt("Settings_fullScreen"), before ? 0 : 1);
    Press(Key::F3);
    EXPECT_TRUE(RenderSystem::Of(g.world).debugView);
    // The view is on at this point, so a stray toggle by F3 would show as off, and F4 must then
    // turn it off.
    KeyBindings::Rebind(Action::DEBUG_VIEW, Key::F4);
    Press(Key::F3);
    EXPECT_TRUE(RenderSystem::Of(g.world).debugView) << "F3 does nothing now";
    Press(Key::F4);
    EXPECT_FALSE(RenderSystem::Of(g.world).debugView);
    // The display mode is static and TearDown resets only the keys, so the test leaves a window
    // behind itself.
    DisplayMode::SetFullScreen(false);
}

// A cap or chip is sized from its label's characters, not its bytes: an arrow (three bytes of
// UTF-8) gets a cap as wide as a letter's, and every key's name and gamepad label fits its own
// with room to spare, as the bold font draws it.
TEST(KeyHintWidths, EveryKeyAndPadLabelFitsItsCapAndAnArrowIsOneCharacter) {
    EXPECT_EQ(ui::KeyCapWidth("←"), ui::KeyCapWidth("A"));
    EXPECT_EQ(ui::PadChipWidth("☰"), ui::PadChipWidth("B"));
    struct Label {
        std::string text;
        float width;
        int fontSize;
    };
    std::vector<Label> labels;
    // UNKNOWN and COUNT are the ends of the range and not keys. Reserved keys such as the arrows
    // are measured too, though no action can be bound to them.
    for (int k = static_cast<int>(Key::UNKNOWN) + 1; k < static_cast<int>(Key::COUNT); ++k) {
        const std::string text = KeyBindings::KeyLabel(static_cast<Key>(k));
        labels.push_back({text, ui::KeyCapWidth(text), 15});
    }
    for (const char* pad : {"A", "B", "X", "Y", "LB", "RB", "R3", "☰", "◫", "▲", "▼", "◀", "▶"})
        labels.push_back({pad, ui::PadChipWidth(pad), 14});
    TextLayout layout;
    for (const Label& label : labels) {
        TextSettings place;
        place.pixelSize = label.fontSize;
        place.wrap = false;
        layout.Build(*ui::BoldFont(), label.text, place);
        // Width and text are both taken at a scale of 1. The 8 units are the room left over: a cap
        // 40 wide may hold a label of at most 32.
        EXPECT_LE(layout.size().x + 8.0f, label.width) << label.text;
    }
}

}  // namespace
}  // namespace ho::test
