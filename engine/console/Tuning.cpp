/*
 * Sets component fields of the running game from a JSON document, collecting messages instead of
 * stopping at the first problem. ApplyFile passes Apply as the callback to ApplyFileWith, which
 * reads the document and puts the path before each message. An empty list means that everything
 * was applied.
 */
#include "engine/console/Tuning.h"

#include <fmt/format.h>

#include <fstream>

#include "engine/console/ConsolePath.h"
#include "engine/core/Component.h"

namespace ho {

std::vector<std::string> Tuning::Apply(World& world, const Json& document) {
    std::vector<std::string> errors;
    if (!document.is_object()) return {"a tuning document must be a JSON object"};
    for (auto entry = document.begin(); entry != document.end(); ++entry) {
        ResolvedPath target = ConsolePath::Resolve(world, entry.key());
        // The key must stop at the component: "Squirrel/PlayerMove" is accepted, but
        // "Squirrel/PlayerMove.gravity" resolves to a field and is reported as "not a component".
        if (!target.ok() || !target.component || target.field || target.method) {
            errors.push_back(fmt::format("{}: {}", entry.key(), target.ok() ? "not a component" : target.error));
            continue;
        }
        if (!entry.value().is_object()) {
            errors.push_back(fmt::format("{}: expected an object of fields", entry.key()));
            continue;
        }
        Component* component = target.component;
        for (auto field = entry.value().begin(); field != entry.value().end(); ++field) {
            auto ref = FindField([component](Reflector& r) { component->Reflect(r); }, field.key());
            if (!ref) {
                errors.push_back(fmt::format("{}: no field '{}'", entry.key(), field.key()));
                continue;
            }
            // Set returns an empty string on success. Fields set before a failing one keep their
            // new values; nothing is rolled back.
            if (std::string e = ref->Set(field.value()); !e.empty())
                errors.push_back(fmt::format("{}.{}: {}", entry.key(), field.key(), e));
        }
    }
    return errors;
}

std::optional<Json> Tuning::ReadFile(const std::string& path, std::string_view what, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = fmt::format("cannot read {} '{}'", what, path);
        return std::nullopt;
    }
    // The last two arguments turn exceptions off and allow comments, so a syntax error comes back
    // as a discarded value.
    Json document = Json::parse(in, nullptr, false, true);
    if (document.is_discarded()) {
        error = fmt::format("{} '{}' is not valid JSON", what, path);
        return std::nullopt;
    }
    return document;
}

std::vector<std::string> Tuning::ApplyFileWith(
    const std::string& path, std::string_view what,
    const std::function<std::vector<std::string>(const Json&)>& apply) {
    std::string error;
    std::optional<Json> document = ReadFile(path, what, error);
    // ReadFile's message already names the path, so it skips the prefixing below.
    if (!document) return {error};
    std::vector<std::string> errors = apply(*document);
    for (auto& e : errors) e = path + ": " + e;
    return errors;
}

std::vector<std::string> Tuning::ApplyFile(World& world, const std::string& path) {
    return ApplyFileWith(path, "tuning file",
                         [&world](const Json& document) { return Apply(world, document); });
}

}  // namespace ho
