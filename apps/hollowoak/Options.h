#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ho {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool offline = false;                     // the games service does not sign the player in
    std::string ads = "ready";                // the video stand-in: ready, none, fail or unsupported
    std::optional<bool> fullscreen;           // --fullscreen / --windowed
    std::optional<std::pair<int, int>> size;  // --size WxH
    std::optional<std::string> dataDir;
    std::optional<std::string> language;  // "en" or "ru"
    std::optional<uint32_t> seed;
    std::optional<std::string> logLevel;
    std::optional<uint64_t> frames;
    std::optional<double> seconds;  // game time
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    std::optional<std::string> dumpState;
    std::optional<std::string> scene;  // loaded once the boot reaches "Menu"
};

// Parses argv[1..]. On a bad or unknown option, returns nothing and sets `error` to a
// message that names the option and what was expected.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

std::string UsageText();

}  // namespace ho
