#pragma once
// Runs the chain of quests: at most one quest at a time. After a pause it draws a quest
// index at random and accepts it by that index's chance when the kind may be offered, so a
// kind's share of the quests is its chance among the kinds that may be offered; it passes
// the game's quest events to the running quest, shows the reward when the quest is done,
// lets the player drop a quest once a short lock has passed, and restores a saved quest.
//
// Its routines run one of each at a time: starting one again replaces the running one.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestEvent.h"

namespace ho {

class QuestSpawner final : public Component {
    HO_COMPONENT(QuestSpawner)
public:
    Handle<IQuest> curQuest;               // the running quest, or none
    int32_t curQuestIndex = -1;            // quest index of the running quest; kept after it ends
    float questInterval = 3.0f;            // seconds before a new quest is drawn
    bool questLoaded = false;              // kept for the scene's sake; no rule reads it
    std::vector<float> questSpawnChances;  // per quest index: 0 never accepted .. 1 always
    float questCancelCooldown = 0.0f;      // seconds counted since the quest panel opened
    float questCancelInterval = 5.0f;      // the cancel button is locked this long

    void Reflect(Reflector& r) override;

    // The spawner of the registry's quest manager, or null.
    static QuestSpawner* Current();
    // Passes the event to the running quest through the registry; nothing without one.
    // What every sender in the world calls.
    static void Send(QuestEvent e, int32_t value1 = 0, int32_t value2 = 0);

    // Draws the next quest after questInterval seconds.
    void StartPrepare();
    // Restores a saved quest with its progress and goal, without the new-quest sound. A
    // kind that may not be offered now, or an index outside the list, gives a new draw.
    void LoadQuest(int32_t index, int32_t curProgress, int32_t neededProgress);
    void SendQuestEvent(QuestEvent e, int32_t value1, int32_t value2);
    // Ends the running quest: with its reward shown (questXP as granted, before the skin's
    // multiplier), or dropped without one when questXP is -1. Draws the next one if asked.
    void QuestCompleted(int32_t questXP, bool nextQuest);

private:
    Routine Prepare();
    // Opens the quest panel for `temp` once the block screen is gone.
    Routine waitBlockScreen(Handle<IQuest> temp);
    // Unlocks the cancel button questCancelInterval after the panel opened.
    Routine questCancel();

    // Ends a running quest silently and starts a copy of the template at `index`; the new
    // quest, or null when it ended during its own Init.
    IQuest* StartQuest(int32_t index);
    // After a quest has started: the quest button usable and the panel opened.
    void Opened(IQuest& quest);
    void StopPanelRoutines();
    static void SetCancelUsable(bool usable);

    RoutineHandle prepare_, panel_, cancelLock_;
};

}  // namespace ho
