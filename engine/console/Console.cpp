/*
 * Keeps one table of commands for the whole process and cuts command lines into words. The table
 * fills itself with the built-in commands on first use, whether that is a registration or a
 * lookup, so a later registration under a built-in name replaces it.
 */
#include "engine/console/Console.h"

#include <map>

#include "engine/console/BuiltinCommands.h"

namespace ho {
namespace {

struct Command {
    std::string usage;
    CommandHandler handler;
};

std::map<std::string, Command, std::less<>>& Commands() {
    static std::map<std::string, Command, std::less<>> commands = [] {
        std::map<std::string, Command, std::less<>> builtins;
        // The sink fills the local map, because calling Commands() here would re-enter the
        // initialisation of its own static.
        RegisterBuiltinCommands([&](std::string name, std::string usage, CommandHandler handler) {
            builtins[std::move(name)] = {std::move(usage), std::move(handler)};
        });
        return builtins;
    }();
    return commands;
}

}  // namespace

void Console::RegisterCommand(std::string name, std::string usage, CommandHandler handler) {
    Commands()[std::move(name)] = {std::move(usage), std::move(handler)};
}

// The pointer refers into the map and stays valid as other commands are added.
const CommandHandler* Console::FindCommand(std::string_view name) {
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : &it->second.handler;
}

std::optional<std::vector<std::string>> Console::SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, inQuotes = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuotes) {
            if (c == '\\' && i + 1 < line.size()) {
                word += line[++i];
            } else if (c == '"') {
                inQuotes = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            // Opening a quote already counts as a word, so "" gives an empty argument, and a"b c"d
            // gives the single word ab cd.
            inQuotes = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inQuotes) return std::nullopt;
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace ho
