/*
 * Parses the options and starts the game, unless the command line is wrong (status 2) or asks only
 * for the help or version text, which is printed without setting up the game.
 */
#include <fmt/format.h>

#include "apps/hollowoak/Game.h"
#include "apps/hollowoak/Options.h"

#ifndef HOLLOWOAK_VERSION
// Used only when the build does not define the version itself.
#define HOLLOWOAK_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ho::ParseOptions(args, error);
    if (!options) {
        fmt::print(stderr, "hollowoak: {}\n", error);
        return 2;
    }
    if (options->help) {
        fmt::print("{}", ho::UsageText());
        return 0;
    }
    if (options->version) {
        fmt::print("hollowoak {}\n", HOLLOWOAK_VERSION);
        return 0;
    }
    return ho::RunGame(*options);
}
