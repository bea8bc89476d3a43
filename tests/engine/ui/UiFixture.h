#pragma once
// A world with one canvas laid out for 800 x 600 reference pixels, and helpers to build
// elements and to point at the screen.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ho::test {

class UiFixture : public ::testing::Test {
protected:
    World world;
    GameObject* canvasObject = GameObject::Create("Canvas");
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    CanvasScaler* scaler = canvasObject->AddComponent<CanvasScaler>();
    CanvasSystem& ui = *world.GetSystem<CanvasSystem>();
    InputSystem& input = *world.GetSystem<InputSystem>();

    UiFixture() {
        canvasObject->AddComponent<RectTransform>();
        scaler->referenceResolution = {800, 600};
        ui.SetScreenSize({800, 600});
    }

    // An element with an Image, `size` canvas units, its pivot at `position` from the anchor.
    RectTransform* Element(const char* name, GameObject* parent, Vector2 anchor, Vector2 position,
                           Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        rt->pivot = pivot;
        o->AddComponent<Image>();
        return rt;
    }

    void Step() { world.Frame(1.0 / 60.0); }

    // Pointer events come from the input module in window pixels (y down); tests speak
    // screen points (y up), as the UI does.
    void Pointer(PointerPhase phase, Vector2 screen, int id = PointerEvent::MOUSE_ID) {
        input.InjectPointer({id, phase, {screen.x, ui.screenSize().y - screen.y}, PointerSource::INJECTED});
    }
    void Tap(Vector2 screen) {
        Pointer(PointerPhase::DOWN, screen);
        Pointer(PointerPhase::UP, screen);
        Step();
    }
};

}  // namespace ho::test
