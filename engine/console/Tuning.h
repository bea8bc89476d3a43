#pragma once
// Tuning files: JSON objects whose keys are object paths ending in a component
// ("Squirrel/PlayerMove") and whose values set that component's fields:
//   { "Squirrel/PlayerMove": { "jumpSpeed": 0.18, "gravity": -0.012 } }
// Entries apply in file order; a bad entry is reported and the rest still apply.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"

namespace ho {

class World;

class Tuning {
public:
    // Returns one message per entry that could not be applied.
    static std::vector<std::string> Apply(World& world, const Json& document);
    // Reads and applies a file; a file that is missing or not JSON gives one message.
    static std::vector<std::string> ApplyFile(World& world, const std::string& path);
    // Reads a JSON file (comments allowed); none, and the reason in `error`, when the file is
    // missing or not JSON. `what` names the file's role in the message ("tuning file").
    static std::optional<Json> ReadFile(const std::string& path, std::string_view what, std::string& error);
    // Reads a JSON file and hands it to `apply`, whose messages come back led by the path; a
    // file that is missing or not JSON gives one message and `apply` does not run.
    static std::vector<std::string> ApplyFileWith(
        const std::string& path, std::string_view what,
        const std::function<std::vector<std::string>(const Json&)>& apply);
};

}  // namespace ho
