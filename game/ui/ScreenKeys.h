#pragma once
// The keys that act on the screen rather than on the game, on the canvas kept for the whole
// run: full screen or a window (F11, kept as the player's setting, as the settings window's
// switch does) and the debug view of colliders and navigation meshes (F3). Both are
// rebindable actions (KeyBindings).
#include "engine/core/Component.h"

namespace ho {

class ScreenKeys final : public Component {
    HO_COMPONENT(ScreenKeys)
public:
    void Update() override;
};

}  // namespace ho
