/*
 * Works out where a UI element lies by recursion: Place climbs to the nearest canvas, then lays
 * out each rectangle in its parent's and combines their scales on the way back down. The screen
 * queries start from a fresh Place, multiplying by the canvas's scaleFactor to reach pixels and
 * dividing by it to return. No placement is stored, so a changed anchor or ancestor shows at the
 * next call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace ho {

void RectTransform::Reflect(Reflector& r) {
    r.Field("anchorMin", anchorMin);
    r.Field("anchorMax", anchorMax);
    r.Field("anchoredPosition", anchoredPosition);
    r.Field("sizeDelta", sizeDelta);
    r.Field("pivot", pivot);
    r.Property<Vector4>("rect", [this] {
        Rect rc = rect();
        return Vector4{rc.x, rc.y, rc.width, rc.height};
    });
}

// In an 800 x 600 parent at the origin, the default anchors, pivot and size give an anchor box
// that is the point (400, 300), and a 100 x 100 rectangle with its corner at (350, 250).
Rect RectTransform::LayoutRect(const Rect& parent) const {
    Vector2 boxMin = parent.min() + anchorMin * parent.size();
    Vector2 boxMax = parent.min() + anchorMax * parent.size();
    Vector2 size = (boxMax - boxMin) + sizeDelta;
    Vector2 pivotPoint = glm::mix(boxMin, boxMax, pivot) + anchoredPosition;
    Vector2 min = pivotPoint - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>())
            return c;
    return nullptr;
}

bool RectTransform::Place(Placement& out) const {
    // A canvas on the object itself ends the recursion: its size sets the rectangle, and the
    // anchors here are not used.
    if (Canvas* own = GetComponent<Canvas>()) {
        out = Placement{Rect{0.0f, 0.0f, own->size().x, own->size().y}, Affine2D{}, Affine2D{}, own};
        return true;
    }
    // Objects without a RectTransform in between are passed through: their children lay
    // out in the nearest RectTransform ancestor's rectangle.
    const RectTransform* parent = nullptr;
    for (GameObject* o = gameObject().parent(); o && !parent; o = o->parent())
        parent = o->GetComponent<RectTransform>();
    Placement up;
    if (!parent || !parent->Place(up))
        return false;
    out.canvas = up.canvas;
    out.layoutRect = LayoutRect(up.layoutRect);
    Vector3 s = transform().localScale();
    Vector2 pivotPoint = out.layoutRect.min() + pivot * out.layoutRect.size();
    out.parentFrame = up.frame;
    // The own scale about the pivot applies first, then the parent's frame, so ancestor scales add
    // up down the tree.
    out.frame = up.frame.Then(Affine2D::ScaleAbout(pivotPoint, {s.x, s.y}));
    return true;
}

Rect RectTransform::rect() const {
    Placement p;
    // Without a canvas there is no parent rectangle to measure, so sizeDelta alone stands in as
    // the size.
    Rect r = Place(p) ? p.layoutRect : Rect{0.0f, 0.0f, sizeDelta.x, sizeDelta.y};
    return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::screenRect() const {
    Placement p;
    if (!Place(p))
        return {};
    Affine2D toScreen{Vector2{p.canvas->scaleFactor()}, Vector2{0.0f}};
    return toScreen.Then(p.frame).Apply(p.layoutRect);
}

Vector2 RectTransform::screenPosition() const {
    Placement p;
    if (!Place(p))
        return Vector2{0.0f};
    Vector2 pivotPoint = p.layoutRect.min() + pivot * p.layoutRect.size();
    return p.frame.Apply(pivotPoint) * p.canvas->scaleFactor();
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    Placement p;
    // A canvas is not placed by its anchors, and a zero scale on an ancestor or the canvas cannot
    // be undone, so the element stays where it is.
    if (GetComponent<Canvas>() || !Place(p) || !p.parentFrame.invertible() || p.canvas->scaleFactor() <= 0.0f)
        return;
    // The pivot is the fixed point of the element's own scale, so only the parent's frame matters.
    Vector2 target = p.parentFrame.Invert(screenPoint / p.canvas->scaleFactor());
    anchoredPosition += target - (p.layoutRect.min() + pivot * p.layoutRect.size());
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    Placement p;
    if (!Place(p) || !p.frame.invertible() || p.canvas->scaleFactor() <= 0.0f)
        return false;
    Vector2 own = p.frame.Invert(screenPoint / p.canvas->scaleFactor());
    local = own - (p.layoutRect.min() + pivot * p.layoutRect.size());
    return true;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {-(left + right), -(bottom + top)};
    // With pivot 0.5, left 10 and right 30, sizeDelta.x is -40 and the offset 10 - 20 = -10; in a
    // parent 200 wide that spans 10 to 170.
    anchoredPosition = {left - pivot.x * (left + right), bottom - pivot.y * (bottom + top)};
}

}  // namespace ho
