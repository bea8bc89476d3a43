#pragma once
// The console: one command a line, from the in-game console or a --script file.
// Arguments are split at spaces; double quotes hold an argument with spaces.
// Modules add their own commands (the input module adds press, release, axis,
// joystick and key) with RegisterCommand.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ho {

class World;

struct CommandResult {
    bool ok = true;
    std::string output;  // printed on its own line when not empty (an error message when !ok)
    static CommandResult Ok(std::string output = {}) { return {true, std::move(output)}; }
    static CommandResult Error(std::string message) { return {false, std::move(message)}; }
};

// Runs at once, within one frame. `args` excludes the command word.
using CommandHandler = std::function<CommandResult(World& world, const std::vector<std::string>& args)>;

class Console {
public:
    // Adds (or replaces) a command available to every console and script.
    static void RegisterCommand(std::string name, std::string usage, CommandHandler handler);
    static const CommandHandler* FindCommand(std::string_view name);

    // Splits a line into words: spaces separate, double quotes group, a backslash inside
    // quotes escapes the next character. Returns nothing on an unclosed quote.
    static std::optional<std::vector<std::string>> SplitWords(std::string_view line);
};

}  // namespace ho
