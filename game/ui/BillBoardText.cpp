#include "game/ui/BillBoardText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ho {
namespace {

const Canvas* CanvasAbove(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Canvas* canvas = o->GetComponent<Canvas>())
            return canvas;
    return nullptr;
}

}  // namespace

void BillBoardText::Reflect(Reflector& r) {
    r.Field("target", target);
    r.Field("worldHeight", worldHeight);
    r.Field("minFontSize", minFontSize);
    r.Field("maxFontSize", maxFontSize);
}

void BillBoardText::LateUpdate() {
    auto* text = GetComponent<Text>();
    auto* rect = GetComponent<RectTransform>();
    const Canvas* canvas = CanvasAbove(gameObject());
    const Transform* point = target ? target.get() : transform().parent();
    const Camera* camera = Camera::main();
    if (!text || !rect || !canvas || !point || !camera)
        return;
    const Vector3 screen = camera->WorldToScreenPoint(point->position());
    const bool inFront = screen.z > camera->nearClipPlane;
    text->SetEnabled(inFront);
    if (!inFront || canvas->scaleFactor() <= 0.0f)
        return;
    rect->SetScreenPosition({screen.x, screen.y});
    const float size = worldHeight * camera->PixelsPerMetre(screen.z) / canvas->scaleFactor();
    text->fontSize = std::clamp(static_cast<int>(std::lround(size)), minFontSize, maxFontSize);
}

}  // namespace ho
