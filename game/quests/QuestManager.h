#pragma once
// Quest templates, quest helpers and the quest spawner. Registered with the other
// managers; its helpers and spawner join it with the quest rules.
#include "engine/core/Component.h"

namespace ho {

class QuestManager final : public Component {
    HO_COMPONENT(QuestManager)
public:
    // Called once by the registry; builds the quest helpers once quests exist.
    void Init();
};

}  // namespace ho
