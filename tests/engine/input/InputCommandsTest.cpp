/*
 * Runs console commands for input as text lines and checks their effect on the InputSystem. Run
 * splits a line, finds the handler by its first word and passes it the world and the remaining
 * words. Accepted commands wait for the next frame, so the tests call Step before looking at
 * buttons, axes or the stick.
 */
#include <gtest/gtest.h>

#include "engine/console/Console.h"
#include "engine/input/InputSystem.h"

namespace ho::test {
namespace {

class InputCommandsTest : public ::testing::Test {
protected:
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();

    CommandResult Run(std::string_view line) {
        // The line must split into at least one word, because the result and its first word are
        // used without a check. "axis Horizontal -0.5" finds "axis" and passes {"Horizontal",
        // "-0.5"}.
        auto words = Console::SplitWords(line);
        const CommandHandler* handler = Console::FindCommand((*words)[0]);
        if (!handler)
            return CommandResult::Error("no such command");
        return (*handler)(world, std::vector<std::string>(words->begin() + 1, words->end()));
    }
    void Step() { world.Frame(1.0 / 60.0); }
};

TEST_F(InputCommandsTest, CommandsTakeEffectInTheNextFrame) {
    ASSERT_TRUE(Run("press Jump").ok);
    ASSERT_TRUE(Run("axis Horizontal -0.5").ok);
    ASSERT_TRUE(Run("joystick 0.25 1").ok);
    EXPECT_FALSE(input.GetButton("Jump"));
    Step();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_EQ(input.GetAxis("Horizontal"), -0.5f);
    EXPECT_EQ(input.virtualStick(), Vector2(0.25f, 1.0f));
    Step();
    EXPECT_TRUE(input.GetButton("Jump")) << "press holds until release";
    ASSERT_TRUE(Run("release Jump").ok);
    Step();
    EXPECT_TRUE(input.GetButtonUp("Jump"));

    ASSERT_TRUE(Run("key SPACE").ok);
    Step();
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    // The key command presses and releases within one frame, so Jump has gone down yet is no
    // longer held.
    EXPECT_FALSE(input.GetButton("Jump"));
}

TEST_F(InputCommandsTest, BadArgumentsAreRefusedWithAMessageAndChangeNothing) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"press", "usage: press BUTTON"},
        {"press eatButton", "unknown button \"eatButton\""},
        {"release Jump now", "usage: release BUTTON"},
        {"axis Sideways 1", "unknown axis \"Sideways\""},
        {"axis Vertical 2", "\"2\" is not a number from -1 to 1"},
        {"axis Vertical nan", "\"nan\" is not a number from -1 to 1"},
        {"axis Vertical 0.5x", "\"0.5x\" is not a number from -1 to 1"},
        {"joystick 0.5", "usage: joystick X Y"},
        {"joystick 0.5 -3", "\"-3\" is not a number from -1 to 1"},
        {"key hyperspace", "unknown key \"hyperspace\""},
    };
    for (const Case& c : cases) {
        CommandResult r = Run(c.line);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_EQ(r.output, c.message) << c.line;
    }
    // Without this frame the zeros below would prove nothing, since even an accepted command shows
    // only after a step. The stick check also shows that "joystick 0.5 -3" does not apply its
    // valid first number.
    Step();
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(input.virtualStick(), Vector2(0.0f));
}

TEST(InputCommands, AWorldWithoutInputSaysSo) {
    World world;
    InputSystem probe;  // registers the commands
    const CommandHandler* press = Console::FindCommand("press");
    ASSERT_NE(press, nullptr);
    // The handler is found globally but acts on the world it is given, and that world has no input
    // system of its own.
    CommandResult r = (*press)(world, {"Jump"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.output, "no input system in this world");
}

}  // namespace
}  // namespace ho::test
