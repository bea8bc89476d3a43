/*
 * Pins its label through PinToWorldPoint, then picks a whole font size from the pin's scale.
 */
#include "game/ui/BillBoardText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/WorldPin.h"

namespace ho {

void BillBoardText::Reflect(Reflector& r) {
    r.Field("target", target);
    r.Field("worldHeight", worldHeight);
    r.Field("minFontSize", minFontSize);
    r.Field("maxFontSize", maxFontSize);
}

void BillBoardText::LateUpdate() {
    auto* text = GetComponent<Text>();
    auto* rect = GetComponent<RectTransform>();
    if (!text || !rect)
        return;
    const std::optional<WorldPin> pin = PinToWorldPoint(*rect, target);
    if (!pin)
        return;
    // Switches off the Text alone, so this component keeps running and can show it again.
    text->SetEnabled(pin->inFront);
    if (pin->unitsPerMetre <= 0.0f)
        return;
    const float size = worldHeight * pin->unitsPerMetre;
    // Rounded, then limited: 0.1 m at 250 units per metre gives 25, while at 50 it gives 5, raised
    // to 8.
    text->fontSize = std::clamp(static_cast<int>(std::lround(size)), minFontSize, maxFontSize);
}

}  // namespace ho
