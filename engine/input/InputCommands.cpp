/*
 * Registers console commands that turn text arguments into queued input. Each handler goes through
 * WithInput, which checks the argument count and finds the InputSystem, and then validates names
 * and numbers before it injects anything. A command that fails therefore queues nothing and
 * returns an error text.
 */
#include "engine/input/InputCommands.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/console/Console.h"
#include "engine/input/InputSystem.h"

namespace ho {
namespace {

// A number in -1..1, or nothing (so "1e9", "nan" and "0.5x" are refused, not clamped).
std::optional<float> ParseUnit(const std::string& text) {
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // NaN compares false with both bounds, so only the isfinite test stops it. The end test
    // demands that the whole text was consumed, and empty text already fails in from_chars, which
    // also takes no leading space or plus sign.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) || value < -1.0f ||
        value > 1.0f)
        return std::nullopt;
    return value;
}

// Runs act only once the count matches and the World has an InputSystem. Handlers may therefore
// index args up to count - 1 without checking.
CommandResult WithInput(World& world, const std::vector<std::string>& args, size_t count, const char* usage,
                        const std::function<CommandResult(InputSystem&)>& act) {
    if (args.size() != count)
        return CommandResult::Error(fmt::format("usage: {}", usage));
    InputSystem* input = world.GetSystem<InputSystem>();
    if (!input)
        return CommandResult::Error("no input system in this world");
    return act(*input);
}

void RegisterHold(const char* name, const char* usage, bool down) {
    // The outer lambda outlives this call, so it copies down and the usage pointer, which must
    // point to lasting text such as a literal. The inner one runs before WithInput returns and can
    // capture by reference.
    Console::RegisterCommand(name, usage, [usage, down](World& world, const std::vector<std::string>& args) {
        return WithInput(world, args, 1, usage, [&](InputSystem& input) {
            if (!input.InjectButton(args[0], down))
                return CommandResult::Error(fmt::format("unknown button \"{}\"", args[0]));
            return CommandResult::Ok();
        });
    });
}

}  // namespace

void InputCommands::Register() {
    RegisterHold("press", "press BUTTON", true);
    RegisterHold("release", "release BUTTON", false);

    Console::RegisterCommand(
        "axis", "axis NAME VALUE", [](World& world, const std::vector<std::string>& args) {
            return WithInput(world, args, 2, "axis NAME VALUE", [&](InputSystem& input) {
                // Checking the name first gives it its own message. With a finite number from
                // ParseUnit as well, SetInjectedAxis has no reason left to refuse, so its result
                // is not tested.
                if (!input.HasAxis(args[0]))
                    return CommandResult::Error(fmt::format("unknown axis \"{}\"", args[0]));
                std::optional<float> value = ParseUnit(args[1]);
                if (!value)
                    return CommandResult::Error(fmt::format("\"{}\" is not a number from -1 to 1", args[1]));
                input.SetInjectedAxis(args[0], *value);
                return CommandResult::Ok();
            });
        });

    Console::RegisterCommand(
        "joystick", "joystick X Y", [](World& world, const std::vector<std::string>& args) {
            return WithInput(world, args, 2, "joystick X Y", [&](InputSystem& input) {
                std::optional<float> x = ParseUnit(args[0]), y = ParseUnit(args[1]);
                // The message quotes the first bad argument: "joystick 2 abc" names "2", while
                // "joystick 0.5 abc" has a valid x and names "abc".
                if (!x || !y)
                    return CommandResult::Error(
                        fmt::format("\"{}\" is not a number from -1 to 1", args[x ? 1 : 0]));
                input.SetVirtualStick({*x, *y});
                return CommandResult::Ok();
            });
        });

    Console::RegisterCommand("key", "key NAME", [](World& world, const std::vector<std::string>& args) {
        return WithInput(world, args, 1, "key NAME", [&](InputSystem& input) {
            std::optional<Key> key = ParseKey(args[0]);
            if (!key)
                return CommandResult::Error(fmt::format("unknown key \"{}\"", args[0]));
            input.InjectKeyPress(*key);
            return CommandResult::Ok();
        });
    });
}

}  // namespace ho
