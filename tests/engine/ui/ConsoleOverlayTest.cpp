/*
 * Plays the console as a user would: keys and characters are injected, a frame is run with Step,
 * and then the console's own state is compared with the rows its panel shows. The commands act on
 * one bar on the canvas, whose fillAmount is both read and changed through them. Other tests
 * follow who holds the keyboard, since an open console must keep keys and touches from the game
 * and give them back when it closes.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ConsoleOverlay.h"
#include "engine/ui/Text.h"

namespace ho::test {
namespace {

// The game's canvas with one bar, the console beside it, and a keyboard to type on.
class ConsoleOverlayTest : public UiFixture {
protected:
    GameObject* consoleObject = GameObject::Create("Console");
    ConsoleOverlay* console = consoleObject->AddComponent<ConsoleOverlay>();
    // Members are initialised in the order they are declared. The panel appears under the object
    // once the component is added, so this lookup has to stay below AddComponent.
    GameObject* panel = consoleObject->FindChild("Console Panel");

    ConsoleOverlayTest() {
        Element("bar", nullptr, {0, 0}, {0, 0}, {100, 10})->GetComponent<Image>()->fillAmount = 0.5f;
    }

    // Down and up arrive within one frame, and no frame is run here: the caller must Step before
    // looking at the result.
    void Press(Key key) {
        input.InjectKeyboardKey(key, true);
        input.InjectKeyboardKey(key, false);
    }
    // Text as the keyboard delivers it: each character's key, then the character.
    void Type(const std::string& text) { input.InjectText(text); }
    void Enter(const std::string& line) {
        Type(line);
        Press(Key::RETURN);
        Step();
    }
    // A real backquote delivers a key and then a character. Sending both lets the tests prove that
    // the character does not land in the prompt.
    void Toggle() {
        Press(Key::BACKQUOTE);
        Type("`");
        Step();
    }
    // The output rows from the top of the panel down, blank ones left out.
    std::vector<std::string> Shown() const {
        std::vector<std::string> lines;
        // Rows lower on the panel come earlier among the children, so walking backwards gives the
        // order from the top down. The test `i-- > 0` ends the loop at child 0 without the
        // unsigned index wrapping, also when there are no children.
        for (size_t i = panel->childCount(); i-- > 0;) {
            GameObject* row = panel->child(i);
            if (row->name == "Console Line" && row->activeSelf() && !row->GetComponent<Text>()->text.empty())
                lines.push_back(row->GetComponent<Text>()->text);
        }
        return lines;
    }
    // Includes the leading "> " and the "|" that marks the cursor, so tests can check where the
    // cursor stands.
    std::string PromptShown() const { return panel->FindChild("Console Prompt")->GetComponent<Text>()->text; }
};

TEST_F(ConsoleOverlayTest, TheBackquoteOpensAndClosesItWithoutTypingItself) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(console->isOpen());
    EXPECT_FALSE(panel->activeSelf());
    Toggle();
    EXPECT_TRUE(console->isOpen());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(console->prompt().text(), "");
    EXPECT_EQ(PromptShown(), "> |");
    Step();
    EXPECT_TRUE(input.keyboardCaptured());

    Toggle();
    EXPECT_FALSE(console->isOpen());
    EXPECT_FALSE(panel->activeSelf());
    Step();
    EXPECT_FALSE(input.keyboardCaptured());

    Toggle();
    Press(Key::ESCAPE);
    Step();
    EXPECT_FALSE(console->isOpen()) << "escape closes it too";
}

TEST_F(ConsoleOverlayTest, ItFollowsTheConsoleButtonsKeysAndLeavesAKeyboardTakenByAnotherBox) {
    Step();
    // The new list replaces the old keys rather than adding to them, so the backquote stops
    // working.
    input.SetButtonKeys(ConsoleOverlay::TOGGLE_BUTTON, {Key::F2});
    Toggle();
    EXPECT_FALSE(console->isOpen()) << "backquote no longer opens it";
    Press(Key::F2);
    Step();
    EXPECT_TRUE(console->isOpen());
    Press(Key::F2);
    Step();
    EXPECT_FALSE(console->isOpen());
    Step();

    // The console is closed here, so this capture is not its own and F2 must not open it.
    input.CaptureKeyboard(true);  // another text box waits for a key
    Step();
    Press(Key::F2);
    Step();
    EXPECT_FALSE(console->isOpen()) << "that box's key, not the console's";
    input.CaptureKeyboard(false);
}

TEST_F(ConsoleOverlayTest, EnterRunsTheLineAndPrintsWhatItSays) {
    LogCapture quiet;  // the failed load logs as well
    Toggle();
    struct Case {
        const char* line;
        std::vector<std::string> printed;
        ConsoleLineKind kind;  // of the last line printed
    };
    // The cases run in order on the same bar, and the second one's 0.25 is checked after the loop.
    // A command that succeeds silently leaves its own echo as the last line, hence the kind INPUT.
    // Where `printed` is empty but the kind is ERROR, only the kind is checked, not the wording.
    const Case cases[] = {
        {"get Canvas/bar/Image.fillAmount", {"Canvas/bar/Image.fillAmount = 0.5"}, ConsoleLineKind::OUTPUT},
        {"set Canvas/bar/Image.fillAmount 0.25", {}, ConsoleLineKind::INPUT},
        {"get Canvas/nothing/Image.fillAmount", {}, ConsoleLineKind::ERROR},
        {"frobnicate 1 2", {"unknown command 'frobnicate'"}, ConsoleLineKind::ERROR},
        {"get \"Canvas/bar", {"unclosed quote"}, ConsoleLineKind::ERROR},
        {"load Nowhere", {"no scene named 'Nowhere'"}, ConsoleLineKind::ERROR},
        {"wait 2", {}, ConsoleLineKind::ERROR},
        {"", {}, ConsoleLineKind::INPUT},
    };
    for (const Case& c : cases) {
        // The index of the first line this case adds: the echo lands there and the printed lines
        // follow from before + 1.
        size_t before = console->output().size();
        Enter(c.line);
        ASSERT_GT(console->output().size(), before) << c.line;
        EXPECT_EQ(console->output()[before].text, std::string("> ") + c.line) << "the line is echoed first";
        EXPECT_EQ(console->output().back().kind, c.kind) << c.line;
        for (size_t i = 0; i < c.printed.size(); ++i)
            EXPECT_EQ(console->output()[before + 1 + i].text, c.printed[i]) << c.line;
    }
    EXPECT_EQ(canvasObject->FindChild("bar")->GetComponent<Image>()->fillAmount, 0.25f);

    std::vector<std::string> shown = Shown();
    // The panel has only visibleLines rows, so once there is more output the oldest lines drop out
    // of view.
    ASSERT_EQ(shown.size(), std::min<size_t>(console->output().size(), console->visibleLines));
    EXPECT_EQ(shown.back(), "> ") << "the newest line sits just above the prompt";
}

TEST_F(ConsoleOverlayTest, WhileOpenTheKeyboardTypesInsteadOfPlaying) {
    // Tall enough to reach from under the panel at the top to below it.
    RectTransform* eat = Element("eat", nullptr, {0, 1}, {0, 0}, {100, 500}, {0, 1});
    auto* eatButton = eat->gameObject().AddComponent<Button>();
    ui.events().RegisterButton("eatButton", eatButton);
    input.BindKey("eatButton", Key::E);
    int clicks = 0;
    eatButton->onClick.AddListener([&] { ++clicks; });

    Toggle();
    // W goes down and is not released in this test. The last check relies on it still being held
    // when the console closes.
    input.InjectKeyboardKey(Key::W, true);
    Type("w");
    Press(Key::SPACE);
    Type(" ");
    Press(Key::E);
    Type("e");
    Step();
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(input.GetButtonDown("Jump"));
    EXPECT_EQ(clicks, 0);
    // The keys that did not move, jump or click all arrived in the prompt, in order.
    EXPECT_EQ(console->prompt().text(), "w e");

    // What a command injects still plays.
    Press(Key::BACKSPACE);
    // Three presses clear "w e", or the command below would be added to it.
    Press(Key::BACKSPACE);
    Press(Key::BACKSPACE);
    Enter("press Jump");
    Step();
    EXPECT_TRUE(input.GetButton("Jump"));
    Enter("release Jump");
    // Press and release are commands of their own, and the click counts once the release has come.
    Enter("press eatButton");
    Enter("release eatButton");
    Step();
    EXPECT_EQ(clicks, 1);

    // A pointer on the panel stops there; elsewhere it reaches the game.
    Pointer(PointerPhase::DOWN, {50, 595});
    // Pointer y counts upwards from the bottom. At 595 of 600 the point is on both the panel and
    // the button, which spans 100 to 600; the tap at 150 is still on the button but below the
    // panel.
    Pointer(PointerPhase::UP, {50, 595});
    Step();
    EXPECT_EQ(clicks, 1) << "pressed through the panel";
    Tap({50, 150});
    EXPECT_EQ(clicks, 2);

    Toggle();
    Step();
    Press(Key::SPACE);
    Step();
    EXPECT_TRUE(input.GetButtonDown("Jump")) << "the game has the keyboard back";
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f) << "a key held through the console counts from its next press";
}

TEST_F(ConsoleOverlayTest, ThePromptEditsRecallsAndScrolls) {
    // Four rows keep the scroll arithmetic below small.
    console->visibleLines = 4;
    Toggle();
    Enter("get Canvas/bar/Image.fillAmount");
    Type("set Canvas/bar/Image.fillAmount 0.x");
    // The cursor now stands before the "x". Backspace takes the ".", the 7 is typed and removed,
    // and the repeated backspace takes the "0", which leaves "|x".
    Press(Key::LEFT);
    Press(Key::BACKSPACE);
    Type("7");
    Press(Key::BACKSPACE);
    input.InjectKeyboardKey(Key::BACKSPACE, true, true);  // held: it repeats
    Step();
    EXPECT_EQ(PromptShown(), "> set Canvas/bar/Image.fillAmount |x");
    // END puts the cursor behind the "x", so the next backspace removes it and 0.75 completes the
    // command.
    Press(Key::END);
    Press(Key::BACKSPACE);
    Type("0.75");
    Press(Key::RETURN);
    Step();
    EXPECT_EQ(canvasObject->FindChild("bar")->GetComponent<Image>()->fillAmount, 0.75f);

    // The first UP recalls the set line, the second the get line before it.
    Press(Key::UP);
    Press(Key::UP);
    Step();
    EXPECT_EQ(console->prompt().text(), "get Canvas/bar/Image.fillAmount");
    Press(Key::RETURN);
    Step();
    EXPECT_EQ(console->output().back().text, "Canvas/bar/Image.fillAmount = 0.75");

    console->Print("one\ntwo\nthree\nfour\nfive");
    Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"two", "three", "four", "five"}));
    Press(Key::PAGE_UP);
    Step();
    // A page is one row less than the four visible, so "two", the top row before, stays in view at
    // the bottom.
    EXPECT_EQ(console->scrollOffset(), 3);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"> get Canvas/bar/Image.fillAmount",
                                                 "Canvas/bar/Image.fillAmount = 0.75", "one", "two"}));
    for (int i = 0; i < 5; ++i)
        Press(Key::PAGE_UP);
    Step();
    // There are ten lines by now: five from the commands and five printed. The offset stops at 10
    // - 4 = 6, where the oldest line is in the top row.
    EXPECT_EQ(console->scrollOffset(), static_cast<int>(console->output().size()) - 4)
        << "stops at the oldest";
    Press(Key::PAGE_DOWN);
    // Even an empty line is echoed, so it counts as new output.
    Enter("");
    EXPECT_EQ(console->scrollOffset(), 0) << "new output scrolls to the newest";
}

TEST_F(ConsoleOverlayTest, ItDrawsOverTheGamesCanvasAndGivesTheKeyboardBackWhenDisabled) {
    Toggle();
    const DrawList2D& list = *ui.BuildOverlay({800, 600}, 1.0f);
    ASSERT_FALSE(list.vertices.empty());
    const Vertex2D& firstQuad = list.vertices[list.indices[0]];
    // A quad takes six indices, so index 6 starts the second quad drawn.
    const Vertex2D& panelQuad = list.vertices[list.indices[6]];
    EXPECT_EQ(firstQuad.color, Color(1, 1, 1, 1)) << "the game's bar first";
    EXPECT_EQ(panelQuad.color, console->backgroundColor) << "then the console's panel over it";
    // In the draw list y counts down from the top, the opposite of pointer positions.
    EXPECT_EQ(panelQuad.position.y, 0.0f) << "along the top of the window";
    EXPECT_EQ(list.batches.back().texture, Font::Default()->atlas()) << "its text last";

    Step();
    ASSERT_TRUE(input.keyboardCaptured());
    // Disabling must also let go of the keyboard, or the game would stay deaf with no console on
    // screen to close.
    console->SetEnabled(false);
    Step();
    EXPECT_FALSE(console->isOpen());
    EXPECT_FALSE(input.keyboardCaptured());
}

}  // namespace
}  // namespace ho::test
