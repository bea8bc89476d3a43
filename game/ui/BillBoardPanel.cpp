#include "game/ui/BillBoardPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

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
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    const Transform* point = target ? target.get() : transform().parent();
    const Camera* camera = Camera::main();
    if (!rect || !group || !canvas || !point || !camera)
        return;
    const Vector3 screen = camera->WorldToScreenPoint(point->position());
    const bool inFront = screen.z > camera->nearClipPlane;
    group->alpha = inFront ? 1.0f : 0.0f;
    if (!inFront || canvas->scaleFactor() <= 0.0f || rect->sizeDelta.x <= 0.0f)
        return;
    rect->SetScreenPosition({screen.x, screen.y});
    const float spanned = worldWidth * camera->PixelsPerMetre(screen.z) / canvas->scaleFactor();
    const float scale = std::clamp(spanned / rect->sizeDelta.x, minScale, maxScale);
    transform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace ho
