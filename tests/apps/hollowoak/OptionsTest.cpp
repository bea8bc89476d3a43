/*
 * Checks ParseOptions from both sides: a long command line must fill the matching fields, and a
 * bad one must give no options but an error text that names the trouble. The argument lists begin
 * with the first option, without the program's name.
 */
#include <gtest/gtest.h>

#include "apps/hollowoak/Options.h"

namespace ho::test {
namespace {

TEST(Options, GoodValuesAreRead) {
    std::string error;
    // Both ways to give a value are in the list: as the next argument, and after an equals sign as
    // in --seconds=2.5.
    auto o =
        ParseOptions({"--headless",  "--frames", "120",        "--seconds=2.5", "--size", "800x600", "--lang",
                      "ru",          "--seed",   "42",         "--data-dir",    "/tmp/x", "--scene", "Main",
                      "--log-level", "debug",    "--windowed", "--offline",     "--ads",  "fail"},
                     error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->offline);
    EXPECT_EQ(o->ads, "fail");
    EXPECT_EQ(o->frames, 120u);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(o->size, (std::pair<int, int>{800, 600}));
    EXPECT_EQ(o->language, "ru");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_EQ(o->scene, "Main");
    EXPECT_EQ(o->fullscreen, false);
}

TEST(Options, BadValuesNameTheOptionAndWhatWasExpected) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is a fragment looked for in the full error text. A switch given a value, as in
    // --headless=yes, counts as an unknown option, and the last case is refused for the
    // combination of its two options.
    for (const Case& c :
         {Case{{"--frames", "abc"}, "bad value 'abc' for --frames"},
          Case{{"--frames", "-3"}, "bad value '-3' for --frames"},
          Case{{"--seconds", "nan"}, "bad value 'nan' for --seconds"},
          Case{{"--size", "100x100"}, "at least 320x240"}, Case{{"--size", "wide"}, "--size"},
          Case{{"--lang", "de"}, "en or ru"}, Case{{"--seed", "99999999999"}, "--seed"},
          Case{{"--log-level", "loud"}, "--log-level"},
          Case{{"--ads", "always"}, "ready, none, fail or unsupported"},
          Case{{"--screenshot", "a.jpg"}, ".png"}, Case{{"--frames"}, "--frames needs a value"},
          Case{{"--fly"}, "unknown option '--fly'"}, Case{{"--headless=yes"}, "unknown option"},
          Case{{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"}}) {
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << c.args[0] << " gave: " << error;
    }
}

}  // namespace
}  // namespace ho::test
