#pragma once
// The player's achievements as the games service reported them at sign-in: the table the
// world and the quests read (a region already explored, an achievement still to earn).
// The table is loaded once per successful sign-in and lives for the run; the service
// keeps the achievements themselves.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/services/IGamesService.h"

namespace ho {

class Achievements final : public Component {
    HO_COMPONENT(Achievements)
public:
    bool achievesLoaded = false;
    std::map<std::string, ServiceAchievement, std::less<>>
        achieves;  // identifier -> achievement; empty until loaded

    void Reflect(Reflector& r) override;

    // Asks the service for the player's achievements when signed in; the table is built
    // anew when they arrive. Either way the sign-in counts as finished (`authEnd`).
    void Init();

    // The loaded table's entry for `id`, or null before the table is loaded or for an
    // identifier it does not hold.
    const ServiceAchievement* Find(std::string_view id) const;
};

}  // namespace ho
