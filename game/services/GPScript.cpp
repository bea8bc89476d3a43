#include "game/services/GPScript.h"

#include "engine/core/Reflect.h"
#include "game/core/Managers.h"
#include "game/core/SceneNames.h"
#include "game/player/PlayerManager.h"
#include "game/services/Achievements.h"
#include "game/services/GamesService.h"
#include "game/ui/WindowManager.h"

namespace ho {

void GPScript::Reflect(Reflector& r) {
    r.Field("authenticated", authenticated);
    r.Field("authEnd", authEnd);
    r.Method("Authenticate", this, &GPScript::Authenticate);
}

void GPScript::Update() {
    if (IGamesService* service = GamesService::Current())
        service->RunCallbacks();
}

bool GPScript::IsAuthenticated() {
    const PlayerManager* pm = Managers::playerManager.get();
    return pm && pm->gpScript && pm->gpScript->authenticated;
}

void GPScript::Authenticate() {
    authEnd = true;
    IGamesService* service = GamesService::Current();
    if (!service) {
        authenticated = false;
        return;
    }
    // The answer may come after this component is gone (a scene torn down, a test ended).
    Handle<GPScript> self = this;
    service->Authenticate([self](bool success) {
        if (self)
            self->OnAuthenticated(success);
    });
}

void GPScript::OnAuthenticated(bool success) {
    authenticated = success;
    if (!success)
        return;
    PlayerManager* pm = Managers::playerManager.get();
    if (pm && pm->achieveScript)
        pm->achieveScript->Init();
    // The summer scene was bound before the answer came: its golden acorns wait for it.
    if (pm && Managers::windowManager && Managers::windowManager->levelName == scenes::kMain)
        pm->RefreshGoldCorns();
}

}  // namespace ho
