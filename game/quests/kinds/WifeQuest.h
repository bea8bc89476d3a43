#pragma once
// Taking a spouse, outside winter once the level allows it. The special button offers the spouse
// exactly while this kind may be offered.
#include "game/quests/kinds/SingleEventQuest.h"

namespace ho {

class WifeQuest final : public SingleEventQuest {
    HO_QUEST(WifeQuest)
public:
    WifeQuest() : SingleEventQuest(6, QuestEvent::HAVE_WIFE, 100) {}
    bool IsSatisfies() override;
};

}  // namespace ho
