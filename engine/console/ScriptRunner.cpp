/*
 * Turns script text into numbered lines and runs them as a single coroutine on the World's
 * scheduler. ParseText drops comments and blank lines, and Start moves the rest into Run, which
 * splits one line at a time into words. The commands that wait are handled in Run itself, since
 * only the coroutine can suspend; other names go to the handlers registered with Console. The
 * first error ends the script, so no later line runs.
 */
#include "engine/console/ScriptRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/console/Console.h"
#include "engine/core/World.h"
#include "engine/serial/AtomicFile.h"

namespace ho {
namespace {

// Takes exactly one argument, which strtod must consume whole: "1.5" gives 1.5, while "2s", "-1",
// "inf" and "nan" give nothing. The empty check is needed because strtod converts nothing from ""
// and leaves `end` on the terminator, which would pass as 0.
std::optional<double> NonNegative(const std::vector<std::string>& args) {
    if (args.size() != 1) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(args[0].c_str(), &end);
    if (args[0].empty() || *end != '\0' || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

// `source` and `lines` are taken by value so that the coroutine frame keeps them across waits,
// after Start has returned. `world` is only a reference and must outlive the routine.
Routine Run(World& world, std::string source, std::vector<ScriptLine> lines, bool quitWhenDone) {
    auto fail = [&](const ScriptLine& line, const std::string& message) {
        // Straight to stderr: a failed script must show even when the log is turned off.
        fmt::print(stderr, "{}:{}: {}\n", source, line.number, message);
        // Without `quitWhenDone` a failure ends just the script, and the game goes on.
        if (quitWhenDone) world.RequestQuit(1);
    };
    for (const ScriptLine& line : lines) {
        auto words = Console::SplitWords(line.text);
        if (!words) {
            fail(line, "unclosed quote");
            co_return;
        }
        if (words->empty()) continue;
        std::string command = words->front();
        std::vector<std::string> args(words->begin() + 1, words->end());

        if (command == "wait") {
            auto seconds = NonNegative(args);
            if (!seconds) {
                fail(line, "usage: wait SECONDS (game time, >= 0)");
                co_return;
            }
            co_await WaitSeconds(*seconds);
        } else if (command == "frames") {
            auto n = NonNegative(args);
            // The floor test turns away 2.5. The upper bound also protects the cast below, since
            // converting a double too large for uint64_t is undefined.
            if (!n || std::floor(*n) != *n || *n > static_cast<double>(ScriptRunner::MAX_FRAMES)) {
                fail(line,
                     fmt::format("usage: frames N (a whole number from 0 to {})", ScriptRunner::MAX_FRAMES));
                co_return;
            }
            // `frames 0` never suspends, so the next command runs in the same frame.
            for (uint64_t i = 0; i < static_cast<uint64_t>(*n); ++i)
                co_await NextFrame();
        } else if (command == "realtime") {
            auto seconds = NonNegative(args);
            if (!seconds) {
                fail(line, "usage: realtime SECONDS (>= 0)");
                co_return;
            }
            // The steady clock is used because a change to the system time does not move it.
            auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(*seconds);
            WaitUntil passed([until] { return std::chrono::steady_clock::now() >= until; });
            co_await passed;
        } else if (command == "load") {
            if (args.size() != 1) {
                fail(line, "usage: load SCENE");
                co_return;
            }
            auto operation = world.LoadSceneAsync(args[0]);
            if (operation->failed) {
                fail(line, fmt::format("no scene named '{}'", args[0]));
                co_return;
            }
            // Start runs in the same frame phase that completes the load, before this resumes.
            // The awaitable is named: g++ 12 destroys a temporary awaitable holding a
            // capturing lambda twice when it sits in the co_await expression itself.
            WaitUntil loaded([operation] { return operation->isDone; });
            co_await loaded;
        } else if (const CommandHandler* handler = Console::FindCommand(command)) {
            // The waiting commands are matched first, so a registered command named `wait` would
            // never be reached from a script.
            CommandResult result = (*handler)(world, args);
            if (!result.ok) {
                fail(line, result.output);
                co_return;
            }
            if (!result.output.empty()) {
                fmt::print("{}\n", result.output);
                // Piped stdout is buffered; flushing shows each result at once, ahead of any later
                // error on stderr.
                std::fflush(stdout);
            }
        } else {
            fail(line, fmt::format("unknown command '{}'", command));
            co_return;
        }
    }
    // Reached only when no line failed, because each failure returns earlier and so keeps its
    // status 1.
    if (quitWhenDone) world.RequestQuit(0);
}

}  // namespace

bool ScriptRunner::ReadFile(const std::string& path, std::vector<ScriptLine>& lines, std::string& error) {
    Result<std::string> text = ReadTextFile(path, MAX_BYTES);
    if (!text) {
        error = fmt::format("cannot read the script: {}", text.Failure().message);
        return false;
    }
    // Replaced only after a successful read; on failure the caller's `lines` stay as they were.
    lines = ParseText(text.Value());
    return true;
}

std::vector<ScriptLine> ScriptRunner::ParseText(const std::string& text) {
    std::vector<ScriptLine> lines;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before any line is dropped, so error messages give the position in the source.
        ++number;
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            // A quote right after a backslash does not toggle the state. For example, `dump "a #
            // b" # note` keeps everything before the second '#'. The `i == 0` test avoids reading
            // before the start of the line.
            if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        lines.push_back({number, line});
    }
    return lines;
}

RoutineHandle ScriptRunner::Start(World& world, std::string source, std::vector<ScriptLine> lines,
                                  bool quitWhenDone) {
    return world.scheduler().Start(Run(world, std::move(source), std::move(lines), quitWhenDone));
}

}  // namespace ho
