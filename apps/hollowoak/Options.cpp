/*
 * Turns the command line into an Options value, or into one error text that names the offending
 * argument. ParseOptions looks each argument up in two tables, one for plain flags and one for
 * options with a value, whose entries check the text and store it. The small Parse functions do
 * the strict number reading for those entries. Values are stored only after they pass, so code
 * that receives an Options need not check these ranges again.
 */
#include "apps/hollowoak/Options.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace ho {
namespace {

// Succeeds only if the number takes up the whole text and fits T. "12x" stops before the x and
// fails, an empty text fails, and so does 4294967296 for a uint32_t. Spaces and a leading plus are
// refused as well, and a minus sign for unsigned types.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The empty text needs its own test, because strtod reads nothing from it and leaves end on the
// terminating zero, which would pass as 0 seconds. "5s" fails as end stops on the s, and "1e400",
// "inf" and "nan" fail the finite test.
bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(out) && out >= 0.0;
}

// Splits at the first x: "1280x720" gives "1280" and "720", while "1x2x3" leaves "2x3", which is
// no whole number. The output is written only on success.
bool ParseSize(const std::string& text, std::pair<int, int>& out) {
    size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    int w = 0, h = 0;
    if (!ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h))
        return false;
    // Both limits are inclusive: 320x240 and 16384x16384 pass, 319x240 does not.
    if (w < 320 || h < 240 || w > 16384 || h > 16384)
        return false;
    out = {w, h};
    return true;
}

}  // namespace

// The ranges and defaults in this text are typed by hand, so a change to a limit in the parser,
// such as the seed's range, has to be repeated here.
std::string UsageText() {
    return R"(Usage: hollowoak [OPTIONS]

Play:
  --windowed | --fullscreen   start in a window or full screen (default: as the
                              settings say, at first a window; F11 toggles)
  --size WxH                  window size in pixels (default 1280x720)
  --lang en|ru                language of the texts (default: the system's)
  --data-dir DIR              folder for saves, the log and preferences
                              (default: $XDG_DATA_HOME/hollowoak or ~/.local/share/hollowoak)
  --seed N                    seed of the random generator (0..4294967295)
  --log-level LEVEL           trace, debug, info, warn, error or off (default info)
  --offline                   play without signing in to the games service: no
                              achievements, golden acorns or places to explore
  --ads MODE                  the rewarded video's local stand-in: ready (default; a
                              video is ready), none (never a video ready), fail
                              (every video fails to play) or unsupported (no
                              advertising on this device)
  In the window, F11 switches full screen and F3 shows colliders and the navigation mesh.

Automation:
  --headless                  no window, no sound, a fixed frame time of 1/60 s
  --frames N                  quit after N frames
  --seconds S                 quit after S seconds of game time (real time while the
                              game is paused at time scale 0)
  --scene NAME                load scene NAME once the game has reached the main menu
                              (a season's forest is played in its season, at once)
  --script FILE               run console commands from FILE, a regular file of at most
                              16 MiB (exit 1 on a failed expect, or if a --frames or
                              --seconds limit ends the run first; 128+N if signal N,
                              such as SIGINT or SIGTERM, stops it first)
  --screenshot FILE.png       save the last frame as a PNG (needs the window; with no
                              display, SDL_VIDEODRIVER=offscreen draws one unseen)
  --dump-state FILE.json      write every object's state as JSON when the run ends

  --help                      show this text
  --version                   show the version

Limits: in a script, `timescale V` takes 0 (paused) or 0.01 to 100 and `frames N` at
most 1000000000; one frame runs at most 250 physics steps (5 s of game time) and drops
the time beyond. Files read or replaced must be regular files (or, for a write, absent):
a FIFO, a device or a folder is refused. SIGINT or SIGTERM ends the run at the next
frame; a second one ends it at once.
)";
}

// On failure returns nothing and sets error; on success error is left as it was. --help and
// --version only set a field and do not stop the loop, so a bad option after them is still an
// error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    using Flag = std::function<void()>;
    using Valued = std::function<bool(const std::string&)>;
    // The lambdas write to o by reference and live no longer than this call. --windowed stores
    // false instead of leaving the field empty, since an empty one means the player's settings
    // decide. If both window flags are given, the last one wins.
    std::map<std::string, Flag> flags = {
        {"--help", [&] { o.help = true; }},
        {"-h", [&] { o.help = true; }},
        {"--version", [&] { o.version = true; }},
        {"--headless", [&] { o.headless = true; }},
        {"--offline", [&] { o.offline = true; }},
        {"--fullscreen", [&] { o.fullscreen = true; }},
        {"--windowed", [&] { o.fullscreen = false; }},
    };
    // Each entry pairs the description of a valid value, used in error messages, with a function
    // that checks the text and stores it. The form "check && (o.field = v, true)" assigns only
    // when the check passes, and the comma makes the whole expression true.
    std::map<std::string, std::pair<std::string, Valued>> valued = {
        {"--size",
         {"WxH, e.g. 1280x720 (at least 320x240)",
          [&](const std::string& v) {
              std::pair<int, int> s;
              return ParseSize(v, s) && (o.size = s, true);
          }}},
        {"--data-dir",
         {"a folder", [&](const std::string& v) { return !v.empty() && (o.dataDir = v, true); }}},
        {"--lang",
         {"en or ru",
          [&](const std::string& v) { return (v == "en" || v == "ru") && (o.language = v, true); }}},
        {"--seed",
         {"a whole number from 0 to 4294967295",
          [&](const std::string& v) {
              // The type sets the accepted range, so it has to stay 32 bits wide to match the
              // description above.
              uint32_t s;
              return ParseWhole(v, s) && (o.seed = s, true);
          }}},
        {"--log-level",
         {"trace, debug, info, warn, error or off",
          [&](const std::string& v) {
              // RunGame does not look at whether the level name could be parsed, so an unknown
              // name has to be stopped here.
              static const std::vector<std::string> levels = {"trace", "debug", "info",
                                                              "warn",  "error", "off"};
              return std::find(levels.begin(), levels.end(), v) != levels.end() && (o.logLevel = v, true);
          }}},
        {"--frames",
         {"a whole number of frames",
          [&](const std::string& v) {
              uint64_t n;
              return ParseWhole(v, n) && (o.frames = n, true);
          }}},
        {"--seconds",
         {"a number of seconds >= 0",
          [&](const std::string& v) {
              double s;
              return ParseSeconds(v, s) && (o.seconds = s, true);
          }}},
        {"--script", {"a file", [&](const std::string& v) { return !v.empty() && (o.script = v, true); }}},
        {"--screenshot",
         {"a .png file",
          [&](const std::string& v) {
              // The length test comes first, so that the subtraction cannot wrap for short texts;
              // it also refuses a bare ".png" with no name before it.
              return v.size() > 4 && v.substr(v.size() - 4) == ".png" && (o.screenshot = v, true);
          }}},
        {"--dump-state",
         {"a .json file", [&](const std::string& v) { return !v.empty() && (o.dumpState = v, true); }}},
        {"--ads",
         {"ready, none, fail or unsupported",
          [&](const std::string& v) {
              // AdsModeFor treats any name it does not know as ready, so a misspelt mode is caught
              // only by this list.
              static const std::vector<std::string> modes = {"ready", "none", "fail", "unsupported"};
              return std::find(modes.begin(), modes.end(), v) != modes.end() && (o.ads = v, true);
          }}},
        {"--scene",
         {"a scene name", [&](const std::string& v) { return !v.empty() && (o.scene = v, true); }}},
    };

    // Accepts both "--size 1280x720" and "--size=1280x720". The index also moves inside the loop
    // when a value is taken from the next argument.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign only, so "--data-dir=/a=b" has the value "/a=b". The
        // test for the leading dashes keeps other arguments whole.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // A flag given a value, such as "--headless=1", is passed over here, is not in the other
        // table either, and so ends as an unknown option.
        if (auto f = flags.find(arg); f != flags.end() && !inlineValue) {
            f->second();
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end()) {
            error = fmt::format("unknown option '{}' (see --help)", args[i]);
            return std::nullopt;
        }
        std::string value;
        // An empty inline value still counts as given: "--seed=" hands an empty text to the check,
        // which refuses it, and does not take the next argument.
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like: after --scene, the text
            // "--offline" would be the scene's name and not a flag.
            value = args[++i];
        } else {
            error = fmt::format("{} needs a value: {}", arg, v->second.first);
            return std::nullopt;
        }
        if (!v->second.second(value)) {
            error = fmt::format("bad value '{}' for {}: expected {}", value, arg, v->second.first);
            return std::nullopt;
        }
    }
    // A headless run draws nothing, so there would be no frame to save.
    if (o.headless && o.screenshot) {
        // This is decided after the loop because the two options may come in either order.
        error =
            "--screenshot needs a window: drop --headless (SDL_VIDEODRIVER=offscreen draws without a "
            "display)";
        return std::nullopt;
    }
    return o;
}

}  // namespace ho
