#pragma once
// Runs console commands one after another as a routine of the World, so that `wait`,
// `frames`, `realtime` and `load` span frames while each command finishes before the
// next starts. A failing command reports "SOURCE:LINE: message" and ends the run with
// status 1; a script that reaches its end ends the run with status 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/Scheduler.h"

namespace ho {

class World;

struct ScriptLine {
    int number;        // 1-based line in the source
    std::string text;  // without its comment
};

class ScriptRunner {
public:
    // Limits of a script: its size, and the frames one `frames` command may wait.
    static constexpr size_t MAX_BYTES = 16u << 20;
    static constexpr uint64_t MAX_FRAMES = 1'000'000'000;

    // Reads a script file; false with `error` set if it cannot be read, is larger than
    // MAX_BYTES or is not a regular file (a FIFO, a device, a folder).
    static bool ReadFile(const std::string& path, std::vector<ScriptLine>& lines, std::string& error);
    // Strips comments and blank lines from script text.
    static std::vector<ScriptLine> ParseText(const std::string& text);

    // Starts the script; `quitWhenDone` ends the run when it finishes (scripts from
    // --script do; the in-game console does not).
    static RoutineHandle Start(World& world, std::string source, std::vector<ScriptLine> lines, bool quitWhenDone);
};

}  // namespace ho
