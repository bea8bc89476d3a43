#include "game/services/Achievements.h"

#include "engine/core/Reflect.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/services/GPScript.h"
#include "game/services/GamesService.h"

namespace ho {

void Achievements::Reflect(Reflector& r) {
    r.Field("achievesLoaded", achievesLoaded);
    r.Field("achieves", achieves);
    r.Method("Init", this, &Achievements::Init);
}

void Achievements::Init() {
    PlayerManager* pm = Managers::playerManager.get();
    GPScript* gp = pm ? pm->gpScript.get() : nullptr;
    IGamesService* service = GamesService::Current();
    if (gp && gp->authenticated && service) {
        Handle<Achievements> self = this;
        service->LoadAchievements([self](bool success, std::vector<ServiceAchievement> list) {
            if (!self || !success)
                return;
            self->achieves.clear();
            for (ServiceAchievement& a : list) {
                std::string id = a.id;
                self->achieves.insert_or_assign(std::move(id), std::move(a));
            }
            self->achievesLoaded = true;
        });
    }
    if (gp)
        gp->authEnd = true;
}

const ServiceAchievement* Achievements::Find(std::string_view id) const {
    if (!achievesLoaded)
        return nullptr;
    auto it = achieves.find(id);
    return it == achieves.end() ? nullptr : &it->second;
}

}  // namespace ho
