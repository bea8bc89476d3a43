/*
 * Configures items from a JSON table of kinds in two passes. The first walks the container's
 * subtree and gathers the objects whose names are keys of the table; the second gives each an
 * ItemScript if it has none and writes the kind's fields into it through reflection. Failures
 * become messages while the remaining fields and items still go through.
 */
#include "game/world/ItemCatalog.h"

#include <fmt/format.h>

#include <set>

#include "engine/console/Tuning.h"
#include "engine/core/GameObject.h"
#include "game/world/ItemScript.h"

namespace ho {

std::vector<std::string> ItemCatalog::Attach(GameObject& container, const Json& kinds) {
    if (!kinds.is_object())
        return {"an item catalogue must be a JSON object of kinds"};
    std::vector<std::string> errors;
    std::set<std::string> reported;  // a kind's bad values are reported once, not per item
    std::vector<GameObject*> found;
    container.VisitSubtree(true, [&](const GameObject& o) {
        if (&o != &container && kinds.contains(o.name))
            found.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    for (GameObject* o : found) {
        ItemScript* item = o->GetComponent<ItemScript>();
        if (!item)
            item = o->AddComponent<ItemScript>();
        item->isBurried = o->parent() != &container;
        // `second` is true only on a name's first insertion: of three "Berry" objects the first
        // reports a bad value, though the fields are set on all three.
        const bool report = reported.insert(o->name).second;
        const Json& fields = kinds.at(o->name);
        if (!fields.is_object()) {
            if (report)
                errors.push_back(fmt::format("{}: expected an object of fields", o->name));
            continue;
        }
        for (auto field = fields.begin(); field != fields.end(); ++field) {
            // Looked up afresh for each item, since the reference writes into that item. A
            // catalogue key "isBurried" would override the value set above.
            auto ref = FindField([item](Reflector& r) { item->Reflect(r); }, field.key());
            std::string e = ref ? ref->Set(field.value()) : fmt::format("no field '{}'", field.key());
            if (!e.empty() && report)
                errors.push_back(fmt::format("{}.{}: {}", o->name, field.key(), e));
        }
    }
    return errors;
}

std::vector<std::string> ItemCatalog::AttachFile(GameObject& container, const std::string& path) {
    return Tuning::ApplyFileWith(path, "the item catalogue",
                                 [&container](const Json& kinds) { return Attach(container, kinds); });
}

}  // namespace ho
