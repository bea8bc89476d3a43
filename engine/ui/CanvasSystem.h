#pragma once
// The UI's place in the frame. In the Input phase it lays the canvases out and lets the
// event system deliver pointer and named-button input; when the renderer asks (once per
// rendered frame, after the 3D scene) it lays them out again at the window's size and
// builds the draw list of every visible graphic, in hierarchy order.
//
// Canvases join it when enabled; the first one adds this system to its World (and the
// input module before it, so input is read first in each frame's Input phase).
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/OverlaySource.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"

namespace ho {

class Button;
class Canvas;
class GameObject;
class Graphic;

class CanvasSystem final : public WorldSystem, public OverlaySource {
public:
    explicit CanvasSystem(World& world);
    ~CanvasSystem() override;

    void Input() override;
    const DrawList2D* BuildOverlay(glm::ivec2 windowPixels, float dpiScale) override;

    // The drawable size the layout uses until the next BuildOverlay (headless runs and
    // tests, which have no renderer to ask).
    void SetScreenSize(glm::ivec2 pixels, float dpiScale = 1.0f);
    glm::ivec2 screenSize() const { return screen_; }

    // Lays every canvas out at the current screen size.
    void Layout();
    // The top-most object under a screen point (pixels from the bottom left, y up) with a
    // graphic that takes raycasts, after a fresh layout; null if none.
    GameObject* Raycast(Vector2 screenPoint);
    // The same on the last layout, for the event system within one Input phase.
    GameObject* HitTest(Vector2 screenPoint) const;
    // Whether, on the last layout, something of its canvas drawn above `button` and outside
    // it takes the pointer at the button's centre, so that a pointer could not press it
    // there. A button that was not laid out (inactive, or on no canvas) is not covered.
    bool Covered(const Button* button) const;

    EventSystem& events() { return *events_; }
    const DrawList2D& drawList() const { return drawList_; }

private:
    friend class Canvas;
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);

    // Pointers stay valid until the frame's destroy step; a layout is used within its phase.
    struct Element {
        GameObject* object;
        Rect layoutRect;  // in the parent's coordinates
        Affine2D frame;   // own coordinates -> canvas units
        Canvas* canvas;
        Button* button;
        uint32_t firstGraphic;  // range in graphics_, enabled graphics only
        uint32_t graphicCount;
        float alpha;
        bool blocksRaycasts;
    };
    // Whether `e` takes the pointer at `screenPoint`.
    bool Hits(const Element& e, Vector2 screenPoint) const;
    void Visit(GameObject& object, const Rect& parentRect, const Affine2D& parentFrame, Canvas& canvas,
               float alpha, bool blocksRaycasts, bool isRoot);

    World& world_;
    std::vector<Handle<Canvas>> canvases_;  // in the order they were enabled
    std::vector<Element> elements_;         // draw order
    std::vector<Graphic*> graphics_;
    DrawList2D drawList_;
    glm::ivec2 screen_{1280, 720};
    float dpiScale_ = 1.0f;
    std::unique_ptr<EventSystem> events_;
};

}  // namespace ho
