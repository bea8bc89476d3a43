/*
 * Resolves quest indices to quest components. Init caches the helpers' components, so it must run
 * after both object lists are filled; templates are instead looked up on each request.
 */
#include "game/quests/QuestManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/quests/QuestSpawner.h"

namespace ho {

void QuestManager::Reflect(Reflector& r) {
    r.Field("questTemplates", questTemplates);
    r.Field("questHelpersObj", questHelpersObj);
    r.Field("questHelpers", questHelpers);
    r.Field("questSpawner", questSpawner);
}

void QuestManager::Init() {
    questHelpers.clear();
    for (const Handle<GameObject>& object : questHelpersObj) {
        IQuest* quest = object ? object->GetComponent<IQuest>() : nullptr;
        if (!quest)
            Log::Error("QuestManager: quest helper {} has no quest", questHelpers.size());
        // Stored even when null: leaving a gap out would move each later quest down one index.
        questHelpers.push_back(quest);
    }
    // A mismatch is only logged; each lookup checks the bounds of its own list.
    if (questTemplates.size() != questHelpersObj.size())
        Log::Error("QuestManager: {} quest templates but {} quest helpers", questTemplates.size(),
                   questHelpersObj.size());
    questSpawner = GetComponent<QuestSpawner>();
}

IQuest* QuestManager::Helper(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= questHelpers.size())
        return nullptr;
    return questHelpers[static_cast<size_t>(index)].get();
}

IQuest* QuestManager::Template(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= questTemplates.size() || !questTemplates[index])
        return nullptr;
    return questTemplates[static_cast<size_t>(index)]->GetComponent<IQuest>();
}

}  // namespace ho
