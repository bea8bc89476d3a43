#pragma once
// Where a UI element sits: a rectangle placed relative to its parent's rectangle by anchors,
// a pivot, a size and an offset. It lives beside the object's Transform, whose local scale
// (x, y) scales the element and its children about the pivot; the Transform's position
// and rotation play no part in UI layout.
//
// Canvas units are the canvas's reference units (see CanvasScaler), y up. Screen points are
// drawable pixels from the bottom-left corner, y up, as Camera::WorldToScreenPoint gives them.
//
// The rectangle, in the parent's coordinates:
//   anchor box  = parent rect spanned by anchorMin..anchorMax (fractions of the parent)
//   size        = anchor box size + sizeDelta
//   pivot point = the anchor box point at `pivot` + anchoredPosition
//   rect        = size placed so that `pivot` (0..1 of the rect) falls on the pivot point
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace ho {

class Canvas;

class RectTransform final : public Component {
    HO_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent rect, (0, 0) = bottom left
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f};     // canvas units, anchor reference point to pivot
    Vector2 sizeDelta{100.0f, 100.0f};  // canvas units added to the anchor box's size
    Vector2 pivot{0.5f, 0.5f};          // fraction of the own rect

    void Reflect(Reflector& r) override;

    // The rectangle in its own units relative to the pivot: xMin = -pivot.x * width.
    Rect rect() const;
    // The rectangle on screen, with the scale of this element and its ancestors applied.
    // Empty when the element is not under an active canvas.
    Rect screenRect() const;
    // The pivot on screen.
    Vector2 screenPosition() const;
    // Moves the element (through anchoredPosition) so that its pivot lands on `screenPoint`.
    void SetScreenPosition(Vector2 screenPoint);
    // The screen point in own units relative to the pivot (as rect()); false when the element
    // is not under a canvas or is scaled to nothing.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;

    // Anchors at both corners of the parent with these margins (canvas units): a panel that
    // stretches with its parent.
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

    // The canvas this element belongs to (on this object or the nearest ancestor), or null.
    Canvas* canvas() const;
    // This element's rectangle in its parent's coordinates, given the parent's rectangle.
    Rect LayoutRect(const Rect& parentRect) const;

private:
    friend class CanvasSystem;
    struct Placement {
        Rect layoutRect;       // in the parent's coordinates (for the canvas: the whole canvas)
        Affine2D frame;        // own coordinates -> canvas units
        Affine2D parentFrame;  // the parent's coordinates -> canvas units
        Canvas* canvas = nullptr;
    };
    // False when there is no canvas above.
    bool Place(Placement& out) const;
};

}  // namespace ho
