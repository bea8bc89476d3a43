/*
 * Built-in console commands that inspect and change a World from text arguments. Each handler
 * receives the arguments without the command's name, checks their count, does its work and reports
 * through a CommandResult. The path-based ones resolve the first argument with ConsolePath, then
 * go through the field or method reference found, whose type names decide how text is parsed.
 * Handlers keep no state between calls; their effects live in the World. RegisterBuiltinCommands
 * hands them to the caller's sink.
 */
#include "engine/console/BuiltinCommands.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/console/ConsolePath.h"
#include "engine/console/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace ho {
namespace {

// Accepts text only if strtod consumes all of it and the result is finite, so "3x", "nan" and
// "1e999" (which overflows to infinity) all give nullopt.
std::optional<double> ParseNumber(const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Empty text needs its own test: strtod stops at once on the terminator, which would otherwise
    // look like a fully consumed number 0.
    if (text.empty() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

CommandResult Get(World& world, const std::vector<std::string>& args) {
    if (args.size() != 1) return CommandResult::Error("usage: get PATH");
    ResolvedPath r = ConsolePath::Resolve(world, args[0]);
    if (!r.ok()) return CommandResult::Error(r.error);
    if (!r.field) return CommandResult::Error(fmt::format("'{}' is not a field", args[0]));
    return CommandResult::Ok(fmt::format("{} = {}", args[0], ConsolePath::Format(r.field->Get(), r.field->TypeName())));
}

CommandResult Set(World& world, const std::vector<std::string>& args) {
    if (args.size() != 2) return CommandResult::Error("usage: set PATH VALUE");
    ResolvedPath r = ConsolePath::Resolve(world, args[0]);
    if (!r.ok()) return CommandResult::Error(r.error);
    if (!r.field) return CommandResult::Error(fmt::format("'{}' is not a field", args[0]));
    auto value = ConsolePath::Parse(args[1], r.field->TypeName());
    if (!value) return CommandResult::Error(fmt::format("bad value '{}' for {} ({})", args[1], args[0], r.field->TypeName()));
    // Set reports failure as a message and success as an empty string; invoke in Call follows the
    // same convention.
    if (std::string e = r.field->Set(*value); !e.empty())
        return CommandResult::Error(fmt::format("cannot set {}: {}", args[0], e));
    return CommandResult::Ok();
}

CommandResult Call(World& world, const std::vector<std::string>& args) {
    if (args.empty()) return CommandResult::Error("usage: call PATH [ARGS...]");
    ResolvedPath r = ConsolePath::Resolve(world, args[0]);
    if (!r.ok()) return CommandResult::Error(r.error);
    if (!r.method) return CommandResult::Error(fmt::format("'{}' is not an operation", args[0]));
    const MethodRef& m = *r.method;
    // The path occupies args[0], so parameter i is args[i + 1]. The empty check above keeps this
    // unsigned subtraction from wrapping.
    if (args.size() - 1 != m.parameterTypes.size())
        return CommandResult::Error(
            fmt::format("{} takes {} argument(s), got {}", args[0], m.parameterTypes.size(), args.size() - 1));
    // Every argument is parsed before the method is invoked, so one bad argument means the
    // operation does not run at all.
    std::vector<Json> values;
    for (size_t i = 0; i < m.parameterTypes.size(); ++i) {
        auto v = ConsolePath::Parse(args[i + 1], m.parameterTypes[i]);
        if (!v) return CommandResult::Error(fmt::format("bad argument {} '{}' ({})", i + 1, args[i + 1], m.parameterTypes[i]));
        values.push_back(std::move(*v));
    }
    Json result;
    if (std::string e = m.invoke(values, result); !e.empty())
        return CommandResult::Error(fmt::format("{}: {}", args[0], e));
    return CommandResult::Ok(m.returnsValue ? fmt::format("{} = {}", args[0], result.dump()) : "");
}

CommandResult Dump(World& world, const std::vector<std::string>& args) {
    if (args.size() > 1) return CommandResult::Error("usage: dump [PATH]");
    if (args.empty()) return CommandResult::Ok(StateDump::World(world).dump(2));
    ResolvedPath r = ConsolePath::Resolve(world, args[0]);
    if (!r.ok()) return CommandResult::Error(r.error);
    // The narrowest match wins: field, then component. The last case dereferences the object
    // unchecked, relying on a successful resolve to supply one.
    if (r.field) return CommandResult::Ok(r.field->Get().dump(2));
    if (r.component) return CommandResult::Ok(StateDump::Component(*r.component).dump(2));
    return CommandResult::Ok(StateDump::Object(*r.object).dump(2));
}

// Tells whether `found op wanted` holds. `why` is written only when the operator does not suit the
// values, such as "<" on strings, which lets Expect tell an impossible comparison from a failed
// one. "==" and "!=" suit every kind of value and never write it.
bool Compare(const Json& found, const std::string& op, const Json& wanted, double tolerance, std::string& why) {
    auto numbers = [&](const Json& a, const Json& b) { return a.is_number() && b.is_number(); };
    if (numbers(found, wanted)) {
        double a = found.get<double>(), b = wanted.get<double>();
        // Two integers compare exactly; the tolerance applies as soon as either side is a
        // floating-point number.
        bool exact = found.is_number_integer() && wanted.is_number_integer();
        double eps = exact ? 0.0 : tolerance;
        if (op == "==") return std::abs(a - b) <= eps;
        if (op == "!=") return std::abs(a - b) > eps;
        // Strict comparisons ignore the tolerance while "<=" and ">=" are widened by it. With
        // tolerance 0.0001, a found 1.00005 passes both "<= 1" and "> 1".
        if (op == "<") return a < b;
        if (op == "<=") return a <= b + eps;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b - eps;
    } else if (found.is_array() && wanted.is_array() && (op == "==" || op == "!=")) {
        // Arrays match element by element, each within the tolerance, and nested arrays recurse.
        // "!=" negates that result, so arrays differing by less than the tolerance are not
        // unequal.
        bool same = found.size() == wanted.size();
        for (size_t i = 0; same && i < found.size(); ++i) same = Compare(found[i], "==", wanted[i], tolerance, why);
        return op == "==" ? same : !same;
    } else if (op == "==" || op == "!=") {
        bool same = found == wanted;
        return op == "==" ? same : !same;
    }
    why = fmt::format("cannot compare {} with {} using {}", found.dump(), wanted.dump(), op);
    return false;
}

CommandResult Expect(World& world, const std::vector<std::string>& args) {
    static const std::vector<std::string> ops = {"==", "!=", "<", "<=", ">", ">="};
    if (args.size() != 3 && args.size() != 4) return CommandResult::Error("usage: expect PATH OP VALUE [TOLERANCE]");
    if (std::find(ops.begin(), ops.end(), args[1]) == ops.end())
        return CommandResult::Error(fmt::format("unknown comparison '{}' (use == != < <= > >=)", args[1]));
    // Absorbs float rounding: a float 0.1 widened to double is about 0.1000000015, which would
    // fail an exact match against 0.1.
    double tolerance = 1e-4;
    if (args.size() == 4) {
        auto t = ParseNumber(args[3]);
        if (!t || *t < 0) return CommandResult::Error(fmt::format("bad tolerance '{}'", args[3]));
        tolerance = *t;
    }
    ResolvedPath r = ConsolePath::Resolve(world, args[0]);
    if (!r.ok()) return CommandResult::Error(r.error);
    if (!r.field) return CommandResult::Error(fmt::format("'{}' is not a field", args[0]));
    auto wanted = ConsolePath::Parse(args[2], r.field->TypeName());
    if (!wanted) return CommandResult::Error(fmt::format("bad value '{}' for {} ({})", args[2], args[0], r.field->TypeName()));
    Json found = r.field->Get();
    std::string why;
    if (Compare(found, args[1], *wanted, tolerance, why)) return CommandResult::Ok();
    std::string shown = ConsolePath::Format(found, r.field->TypeName());
    // An empty `why` means the comparison was valid but false, so the message shows the value
    // found.
    return CommandResult::Error(why.empty() ? fmt::format("expected {} {} {}, found {}", args[0], args[1], args[2], shown)
                                            : why);
}

CommandResult Teleport(World& world, const std::vector<std::string>& args) {
    if (args.size() != 3) return CommandResult::Error("usage: teleport X Y Z");
    Vector3 p;
    for (int i = 0; i < 3; ++i) {
        auto v = ParseNumber(args[i]);
        // The range is checked in double first, because converting a value beyond float's range is
        // undefined behaviour. All three coordinates must pass before the object moves.
        if (!v || std::abs(*v) > std::numeric_limits<float>::max())
            return CommandResult::Error(fmt::format("bad coordinate '{}'", args[i]));
        p[i] = static_cast<float>(*v);
    }
    GameObject* squirrel = world.Find("Squirrel");
    if (!squirrel) return CommandResult::Error("no object 'Squirrel' in this scene");
    squirrel->transform().SetPosition(p);
    return CommandResult::Ok();
}

CommandResult TimeScale(World& world, const std::vector<std::string>& args) {
    auto v = args.size() == 1 ? ParseNumber(args[0]) : std::nullopt;
    // Zero is let through separately because it lies outside the MIN to MAX range yet is the valid
    // way to pause. A wrong argument count also ends here, as nullopt.
    if (!v || (*v != 0.0 && (*v < Time::MIN_TIME_SCALE || *v > Time::MAX_TIME_SCALE)))
        return CommandResult::Error(fmt::format("usage: timescale V (0 pauses; otherwise from {} to {})",
                                                Time::MIN_TIME_SCALE, Time::MAX_TIME_SCALE));
    world.clock().timeScale = static_cast<float>(*v);
    return CommandResult::Ok();
}

CommandResult Seed(World& world, const std::vector<std::string>& args) {
    auto v = args.size() == 1 ? ParseNumber(args[0]) : std::nullopt;
    // A double holds every 32-bit integer exactly, so once negatives, fractions and values above
    // the uint32_t maximum are refused the cast loses nothing. "1e3" is accepted as 1000.
    if (!v || *v < 0 || *v > 4294967295.0 || std::floor(*v) != *v)
        return CommandResult::Error("usage: seed N (a whole number from 0 to 4294967295)");
    world.random().InitState(static_cast<uint32_t>(*v));
    return CommandResult::Ok();
}

}  // namespace

// Passes each command's name, usage text and handler to `add`. The handlers spell out their usage
// errors separately, so a changed syntax must be updated in both places.
void RegisterBuiltinCommands(const CommandSink& add) {
    add("get", "get PATH", Get);
    add("set", "set PATH VALUE", Set);
    add("call", "call PATH [ARGS...]", Call);
    add("dump", "dump [PATH]", Dump);
    add("expect", "expect PATH OP VALUE [TOLERANCE]", Expect);
    add("teleport", "teleport X Y Z", Teleport);
    add("timescale", "timescale V", TimeScale);
    add("seed", "seed N", Seed);
}

}  // namespace ho
