#pragma once
// The quest kinds the game knows, in their permanent order (a kind's position is its quest
// index: what the spawner draws, what questSpawnChances is indexed by and what the save
// stores), and the quest spawner beside it. Position 0 is the home-finding quest and
// position 6 the spouse quest: other code asks those two by position.
#include <vector>

#include "engine/core/Component.h"
#include "game/quests/IQuest.h"

namespace ho {

class QuestSpawner;

class QuestManager final : public Component {
    HO_COMPONENT(QuestManager)
public:
    static constexpr int FIND_HOME = 0;
    static constexpr int WIFE_QUEST = 6;

    // One template per kind: a started quest is a copy of entry i.
    std::vector<Handle<GameObject>> questTemplates;
    // One permanent, never-started instance per kind, in the same order.
    std::vector<Handle<GameObject>> questHelpersObj;
    // The quest of each helper object (built by Init); asked only whether it may be offered.
    std::vector<Handle<IQuest>> questHelpers;
    Handle<QuestSpawner> questSpawner;

    void Reflect(Reflector& r) override;
    // Called once by the registry: builds questHelpers and takes the spawner on this object.
    void Init();

    // questHelpers[index], or null when the index is outside the list or the helper is gone.
    IQuest* Helper(int index) const;
    // The quest component of questTemplates[index], or null.
    IQuest* Template(int index) const;
};

}  // namespace ho
