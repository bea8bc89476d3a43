#pragma once
// Signs the player in to the games service and keeps the flags the world tests: golden
// acorns and exploration regions exist only for a signed-in player. It also keeps the
// service's answers flowing: each frame it hands over those that have arrived.
#include "engine/core/Component.h"

namespace ho {

class GPScript final : public Component {
    HO_COMPONENT(GPScript)
public:
    bool authenticated = false;  // the last sign-in succeeded
    bool authEnd = false;        // a sign-in has been asked for (set before the answer comes)

    void Reflect(Reflector& r) override;
    // Also while the game is paused: the service answers in real time.
    void Update() override;

    // Asks the service to sign the player in. On success the achievement table is loaded
    // and, in the summer scene, the golden acorns are switched on by the binding rule.
    void Authenticate();

    // Whether the player manager's games-service script reports a signed-in player.
    static bool IsAuthenticated();

private:
    void OnAuthenticated(bool success);
};

}  // namespace ho
