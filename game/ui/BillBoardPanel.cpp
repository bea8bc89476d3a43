/*
 * Pins its element through PinToWorldPoint, then sets opacity and scale from the pin, after the
 * frame's Update calls.
 */
#include "game/ui/BillBoardPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/WorldPin.h"

namespace ho {

void BillBoardPanel::Reflect(Reflector& r) {
    r.Field("target", target);
    r.Field("worldWidth", worldWidth);
    r.Field("maxScale", maxScale);
    r.Field("minScale", minScale);
}

void BillBoardPanel::LateUpdate() {
    auto* rect = GetComponent<RectTransform>();
    auto* group = GetComponent<CanvasGroup>();
    if (!rect || !group)
        return;
    const std::optional<WorldPin> pin = PinToWorldPoint(*rect, target);
    if (!pin)
        return;
    group->alpha = pin->inFront ? 1.0f : 0.0f;
    // Without a usable size the last scale stays, and the division below never meets a zero width.
    if (pin->unitsPerMetre <= 0.0f || rect->sizeDelta.x <= 0.0f)
        return;
    // At 100 units per metre, 0.5 m on a 200-unit element gives 0.25; at 20 it gives 0.05, raised
    // to 0.15.
    const float scale = std::clamp(worldWidth * pin->unitsPerMetre / rect->sizeDelta.x, minScale, maxScale);
    transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace ho
