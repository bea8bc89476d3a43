#pragma once
// Starting quests in a test world: the spawner and the catalogue for a world booted
// without them, and a draw that can only give one kind.
#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/quests/QuestCatalogue.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"

namespace ho::test {

// Puts the spawner and the twenty-two kinds on the registry's quest manager.
inline QuestSpawner& InstallQuests() {
    QuestManager& quests = *Managers::questManager;
    quests.gameObject().AddComponent<QuestSpawner>();
    QuestCatalogue::Build(quests);
    quests.Init();
    return *quests.questSpawner;
}

// Draws the quest at `index` (which must be offerable) without the usual pause, frames of
// 0.02 s; null if it did not come. Nothing more is drawn afterwards unless a test asks.
inline IQuest* DrawOnly(World& world, int index) {
    QuestSpawner& spawner = *QuestSpawner::Current();
    spawner.questSpawnChances.assign(QuestCatalogue::KINDS, 0.0f);
    spawner.questSpawnChances[index] = 1.0f;
    spawner.questInterval = 0.0f;
    spawner.StartPrepare();
    for (int i = 0; i < 2000 && !spawner.curQuest; ++i)
        world.Frame(0.02);
    spawner.questSpawnChances.assign(QuestCatalogue::KINDS, 0.0f);
    spawner.questInterval = 3.0f;
    return spawner.curQuestIndex == index ? spawner.curQuest.get() : nullptr;
}

}  // namespace ho::test
