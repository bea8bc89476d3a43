#include "game/quests/QuestManager.h"

namespace ho {

void QuestManager::Init() {}

}  // namespace ho
