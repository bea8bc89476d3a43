#pragma once
// The contract of a quest kind, as the spawner and the rest of the game see it. Each kind
// is a component on an object of its own: the quest manager keeps one template and one
// never-started helper per kind; a started quest is a copy of the template.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/quests/QuestEvent.h"

namespace ho {

class IQuest : public Component {
public:
    bool completed = false;           // set just before the kind reports completion
    int32_t helpImageId = 0;          // the kind's texts and pictures: questNames[helpImageId] ...
    int32_t curQuestProgress = 0;     // progress so far
    int32_t neededQuestProgress = 0;  // the goal

    // Starts the quest: progress and goal, the HUD's name and progress, timed checks.
    virtual void Init() = 0;
    // Whether this kind may be offered now. No side effects: anyone may ask at any time.
    virtual bool IsSatisfies() = 0;
    virtual void EventAction(QuestEvent e, int32_t value1, int32_t value2) = 0;
    // Stops the timed checks, clears the spawner's current quest and removes this
    // instance (at the end of the frame).
    virtual void Cancel() = 0;
    // A new instance of this kind on `object` with this one's tuning: the engine copies
    // no objects, so a template is copied kind by kind.
    virtual IQuest& CopyTo(GameObject& object) const = 0;
};

}  // namespace ho
