/*
 * Fills the quest manager's two parallel lists by adding one template and one helper for each
 * kind, through a chain of Add calls whose order fixes the indices. The manager's Init later reads
 * the helper list to cache the quest components, and the spawner copies a template when a quest
 * starts.
 */
#include "game/quests/QuestCatalogue.h"

#include "engine/core/GameObject.h"
#include "game/quests/QuestManager.h"
#include "game/quests/kinds/ChildGrowQuest.h"
#include "game/quests/kinds/ChildQuest.h"
#include "game/quests/kinds/CollectBerryQuest.h"
#include "game/quests/kinds/CollectCornQuest.h"
#include "game/quests/kinds/CollectFood.h"
#include "game/quests/kinds/CollectMushroomQuest.h"
#include "game/quests/kinds/CraftNest.h"
#include "game/quests/kinds/ExploreQuest.h"
#include "game/quests/kinds/FindHome.h"
#include "game/quests/kinds/GetWarmQuest.h"
#include "game/quests/kinds/GoldCornQuest.h"
#include "game/quests/kinds/Hungry.h"
#include "game/quests/kinds/HuntBadgerQuest.h"
#include "game/quests/kinds/HuntMouseQuest.h"
#include "game/quests/kinds/HuntSnakeQuest.h"
#include "game/quests/kinds/HuntSquirrelQuest.h"
#include "game/quests/kinds/IceCornQuest.h"
#include "game/quests/kinds/RepairNestQuest.h"
#include "game/quests/kinds/Sleep.h"
#include "game/quests/kinds/ThirstQuest.h"
#include "game/quests/kinds/WifeQuest.h"
#include "game/quests/kinds/WinterPrepareQuest.h"

namespace ho {
namespace {

struct Lists {
    QuestManager& manager;
    GameObject* templates;
    GameObject* helpers;

    template <class Kind>
    Lists& Add() {
        // The type name also becomes the name of a started quest's object, since the spawner names
        // the copy after its template.
        GameObject* pattern = GameObject::Create(Kind::kTypeName, templates);
        pattern->AddComponent<Kind>();
        manager.questTemplates.push_back(pattern);
        GameObject* helper = GameObject::Create(Kind::kTypeName, helpers);
        helper->AddComponent<Kind>();
        // Both lists grow by one in the same call, so entry i of each belongs to the same kind.
        manager.questHelpersObj.push_back(helper);
        return *this;
    }
};

}  // namespace

void QuestCatalogue::Build(QuestManager& questManager) {
    GameObject& owner = questManager.gameObject();
    Lists lists{questManager, GameObject::Create("QuestTemplates", &owner),
                GameObject::Create("QuestHelpers", &owner)};
    lists.templates->SetActive(false);
    // Entries already present would come first and push FindHome off position 0.
    questManager.questTemplates.clear();
    questManager.questHelpersObj.clear();
    // Counting from 0, Sleep lands at 2 and IceCornQuest at 21; a kind inserted earlier would make
    // a saved index restore a different quest.
    lists.Add<FindHome>()
        .Add<CraftNest>()
        .Add<Sleep>()
        .Add<Hungry>()
        .Add<HuntSquirrelQuest>()
        .Add<CollectFood>()
        .Add<WifeQuest>()
        .Add<ChildQuest>()
        .Add<GoldCornQuest>()
        .Add<ExploreQuest>()
        .Add<RepairNestQuest>()
        .Add<HuntMouseQuest>()
        .Add<HuntSnakeQuest>()
        .Add<CollectBerryQuest>()
        .Add<CollectCornQuest>()
        .Add<CollectMushroomQuest>()
        .Add<ThirstQuest>()
        .Add<ChildGrowQuest>()
        .Add<WinterPrepareQuest>()
        .Add<GetWarmQuest>()
        .Add<HuntBadgerQuest>()
        .Add<IceCornQuest>();
}

}  // namespace ho
