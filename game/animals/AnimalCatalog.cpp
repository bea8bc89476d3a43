/*
 * Walks the AIScripts below the container, looks up each one's object name in the JSON and feeds
 * the match through that component's own Reflect. ApplyFile adds only the file reading and hands
 * the parsed object to Apply, whose messages it passes on.
 */
#include "game/animals/AnimalCatalog.h"

#include <fmt/format.h>

#include <set>

#include "engine/console/Tuning.h"
#include "engine/core/GameObject.h"
#include "game/animals/AIScript.h"

namespace ho {

std::vector<std::string> AnimalCatalog::Apply(GameObject& container, const Json& kinds) {
    if (!kinds.is_object())
        return {"an animal catalogue must be a JSON object of kinds"};
    std::vector<std::string> errors;
    std::set<std::string> reported;  // a kind's bad value is reported once, not per animal
    for (AIScript* animal : container.GetComponentsInChildren<AIScript>(true)) {
        const std::string& kind = animal->gameObject().name;
        if (!kinds.contains(kind))
            continue;
        std::string error = RecordFromJson(kinds.at(kind), [animal](Reflector& r) { animal->Reflect(r); });
        // insert().second is true only for a kind's first failure: three wolves sharing one bad
        // value give one message.
        if (!error.empty() && reported.insert(kind).second)
            errors.push_back(fmt::format("{}: {}", kind, error));
    }
    return errors;
}

std::vector<std::string> AnimalCatalog::ApplyFile(GameObject& container, const std::string& path) {
    return Tuning::ApplyFileWith(path, "animal catalogue",
                                 [&container](const Json& kinds) { return Apply(container, kinds); });
}

}  // namespace ho
