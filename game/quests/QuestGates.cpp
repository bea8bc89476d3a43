/*
 * Answers the quest kinds' questions from live manager state, read anew on each call. Offerable
 * puts a quest's own IsSatisfies to its permanent helper, and Home and Prerequisites take a
 * refusal to mean that the quest is behind the player, so asking one kind can lead on to others.
 */
#include "game/quests/QuestGates.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/core/Managers.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestManager.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/Achievements.h"
#include "game/services/GPScript.h"
#include "game/world/House.h"

namespace ho {
namespace {

// Whether the quest at `index` may still be offered; false for a missing one.
bool Offerable(int32_t index) {
    IQuest* quest = Managers::questManager ? Managers::questManager->Helper(index) : nullptr;
    return quest && quest->IsSatisfies();
}

bool SeasonIs(Season season) {
    return Managers::seasonManager && Managers::seasonManager->curSeason == season;
}

}  // namespace

PlayerManager* QuestGates::Player() {
    return Managers::playerManager.get();
}

House* QuestGates::CurrentHouse() {
    PlayerManager* pm = Player();
    return pm ? pm->house.get() : nullptr;
}

bool QuestGates::Home() {
    // The helper test keeps a missing quest from reading as a found home: Offerable(0) is false in
    // both cases.
    return Player() && Managers::questManager && Managers::questManager->Helper(0) && !Offerable(0);
}

bool QuestGates::Prerequisites(const std::vector<int32_t>& requireComplete) {
    for (int32_t index : requireComplete) {
        // A missing helper has to be caught here, because Offerable would report it as false and
        // it would pass without the warning.
        if (!Managers::questManager || !Managers::questManager->Helper(index)) {
            // Asked every frame while quests are drawn: said once.
            static bool told = false;
            if (!std::exchange(told, true))
                Log::Warn("A quest requires quest {}, which the quest list does not hold", index);
            continue;
        }
        if (Offerable(index))
            return false;
    }
    // Reached with an empty list too, so a kind without prerequisites passes.
    return true;
}

bool QuestGates::Level(int32_t requiredLevel) {
    return Player() && Player()->level >= requiredLevel;
}

bool QuestGates::NotWinter() {
    // Without a season manager SeasonIs is false and its negation would pass, hence the separate
    // test.
    return Managers::seasonManager && !SeasonIs(Season::WINTER);
}

bool QuestGates::Summer() {
    return SeasonIs(Season::SUMMER);
}

bool QuestGates::Winter() {
    return Managers::seasonManager && !SeasonIs(Season::SUMMER);
}

// An achievement the loaded table does not hold cannot be known to be unfinished: its
// quest is not offered.
bool QuestGates::Service(std::string_view achievementId) {
    const PlayerManager* pm = Player();
    const Achievements* table = pm ? pm->achieveScript.get() : nullptr;
    if (!GPScript::IsAuthenticated() || !table || !table->achievesLoaded)
        return false;
    const ServiceAchievement* achievement = table->Find(achievementId);
    // The comparison is exact: 99.5 still counts as unfinished.
    return achievement && achievement->percentCompleted != 100.0f;
}

std::optional<int32_t> QuestGates::ChildStage() {
    if (!Managers::childManager)
        return std::nullopt;
    return Managers::childManager->childStage;
}

std::optional<float> QuestGates::SeasonPlayed() {
    const SeasonManager* seasons = Managers::seasonManager.get();
    // Also keeps the division below from a zero length.
    if (!seasons || seasons->SeasonLength() <= 0.0f)
        return std::nullopt;
    // A counter of 3 against a length of 12 gives 0.25.
    return seasons->curSeason_Cooldown_Mins / seasons->SeasonLength();
}

}  // namespace ho
