#pragma once
// The key cap beside a button (or the wings' picture) that shows the key its action is bound
// to now. When the binding changes it writes the new key and lays the cap and the gamepad
// chip out again, since a longer key name makes a wider cap; an action without a key shows
// the chip alone.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/KeyBindings.h"
#include "game/ui/UiKit.h"

namespace ho {

class KeyHint final : public Component {
    HO_COMPONENT(KeyHint)
public:
    KeyBindings::Action action = KeyBindings::Action::JUMP;
    ui::HintPlace place = ui::HintPlace::RIM;
    float radius = 0.0f;       // of the element the hints sit beside, canvas units
    float capRoom = ui::KEY_CAP_MAX_WIDTH;  // the widest cap the place has room for
    float restingCapWidth = 0.0f;           // the default key's cap, which the row is laid out for
    Handle<GameObject> cap;    // the key cap, with its label `capLabel`
    Handle<Text> capLabel;
    Handle<GameObject> chip;   // the gamepad chip, or none
    float chipWidth = 0.0f;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void Update() override;

    // Shows the action's key as it is bound now.
    void Refresh();
    // The cap already shows the current binding (it was just built).
    void MarkShown() { shown_ = KeyBindings::version(); }

private:
    uint64_t shown_ = 0;  // KeyBindings::version() the cap shows
};

}  // namespace ho
