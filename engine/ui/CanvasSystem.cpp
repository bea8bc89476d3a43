#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ho {

CanvasSystem::CanvasSystem(World& world)
    : world_(world), events_(std::make_unique<EventSystem>(world, world.GetOrAddSystem<InputSystem>())) {}

CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::Add(Canvas* canvas) {
    // A canvas that is already listed keeps its place, so its rank among equal sorting orders does
    // not change.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
}

void CanvasSystem::Remove(Canvas* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

void CanvasSystem::SetScreenSize(glm::ivec2 pixels, float dpiScale) {
    // A window of 0x0 counts as 1x1, which keeps canvas sizes and the scaler's ratios above zero.
    screen_ = glm::max(pixels, glm::ivec2{1, 1});
    dpiScale_ = dpiScale > 0.0f ? dpiScale : 1.0f;
}

void CanvasSystem::Layout() {
    elements_.clear();
    graphics_.clear();
    // Handles of destroyed canvases must go first, since the loop below dereferences every entry.
    std::erase_if(canvases_, [](const Handle<Canvas>& c) { return !c; });
    std::vector<Canvas*> order;
    for (const auto& c : canvases_)
        if (c->isActiveAndEnabled())
            order.push_back(c.get());
    // The sort has to be stable to keep the enabling order between equals: A(5), B(0), C(5)
    // becomes B, A, C.
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    Vector2 screen{screen_};
    for (Canvas* canvas : order) {
        auto* scaler = canvas->GetComponent<CanvasScaler>();
        canvas->scaleFactor_ = scaler && scaler->enabled() ? scaler->ScaleFor(screen, dpiScale_) : 1.0f;
        // Set before Visit, which takes the root rect from it. A 1600x1200 screen at scale 2 gives
        // a canvas of 800x600 units.
        canvas->size_ = screen / canvas->scaleFactor_;
        Visit(canvas->gameObject(), {}, {}, *canvas, 1.0f, true, true);
    }
}

namespace {

// An object's UI components, found in one pass by type name, because a failing dynamic_cast
// per component and object cost more than all the rest of the layout; only components of
// other types are asked whether they are graphics. (Names are compared as text: the same
// literal need not have one address across translation units, and in unoptimised builds
// it does not.)
struct UiParts {
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    Canvas* canvas = nullptr;
    Button* button = nullptr;
};

// Graphics are passed to onGraphic in component order and the other parts are returned, all of
// them whether enabled or not; the caller checks that. The static_casts rely on the exact match of
// the type name just before them.
template <class F>
UiParts Classify(const GameObject& object, F&& onGraphic) {
    UiParts parts;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        std::string_view type = c->TypeName();
        if (type == Transform::kTypeName)
            continue;
        if (type == RectTransform::kTypeName) {
            parts.rect = static_cast<RectTransform*>(c);
        } else if (type == CanvasGroup::kTypeName) {
            parts.group = static_cast<CanvasGroup*>(c);
        } else if (type == Canvas::kTypeName) {
            parts.canvas = static_cast<Canvas*>(c);
        } else if (type == Button::kTypeName) {
            parts.button = static_cast<Button*>(c);
        } else if (type == Image::kTypeName) {
            onGraphic(static_cast<Image*>(c));
        } else if (type == Text::kTypeName) {
            onGraphic(static_cast<Text*>(c));
        } else if (auto* g = dynamic_cast<Graphic*>(c)) {
            onGraphic(g);
        }
    }
    return parts;
}

}  // namespace

void CanvasSystem::Visit(GameObject& object, const Rect& parentRect, const Affine2D& parentFrame,
                         Canvas& canvas, float alpha, bool blocksRaycasts, bool isRoot) {
    // Marks where this object's graphics begin, both for the element's range and for taking them
    // back if the object turns out to be a nested canvas.
    const size_t firstGraphic = graphics_.size();
    UiParts parts = Classify(object, [&](Graphic* g) {
        if (g->enabled())
            graphics_.push_back(g);
    });
    // A canvas further down is a canvas of its own, laid out and drawn on its own turn.
    if (!isRoot && parts.canvas && parts.canvas->enabled()) {
        // Takes back the graphics just collected, or they would stay in the list with no element
        // that refers to them.
        graphics_.resize(firstGraphic);
        return;
    }
    Rect rect = parentRect;
    Affine2D frame = parentFrame;
    if (isRoot) {
        rect = {0.0f, 0.0f, canvas.size().x, canvas.size().y};
        frame = {};
    } else if (parts.rect) {
        // The rect itself stays unscaled and children are laid out against it; the scale travels
        // in the frame instead. It is taken about the pivot: a rect from x 100 to 300 with pivot
        // 0.5 and scale 0.5 covers 150 to 250.
        rect = parts.rect->LayoutRect(parentRect);
        Vector3 s = object.transform().localScale();
        frame =
            parentFrame.Then(Affine2D::ScaleAbout(rect.min() + parts.rect->pivot * rect.size(), {s.x, s.y}));
    }
    if (parts.group && parts.group->enabled()) {
        // Groups can only take away: 0.5 inside 0.5 gives 0.25, and a group cannot turn raycasts
        // back on beneath one that has them off.
        alpha *= std::clamp(parts.group->alpha, 0.0f, 1.0f);
        blocksRaycasts = blocksRaycasts && parts.group->blocksRaycasts;
    }
    // Added before the children are visited, so a parent is drawn beneath its subtree and hit
    // after it.
    elements_.push_back({&object, rect, frame, &canvas, parts.button, static_cast<uint32_t>(firstGraphic),
                         static_cast<uint32_t>(graphics_.size() - firstGraphic), alpha, blocksRaycasts});
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.child(i);
        if (child.activeSelf())
            Visit(child, rect, frame, canvas, alpha, blocksRaycasts, false);
    }
}

bool CanvasSystem::Hits(const Element& e, Vector2 screenPoint) const {
    if (!e.blocksRaycasts)
        return false;
    bool target = false;
    for (uint32_t i = 0; i < e.graphicCount && !target; ++i)
        target = graphics_[e.firstGraphic + i]->raycastTarget;
    return target && e.frame.Apply(e.layoutRect).Contains(screenPoint / e.canvas->scaleFactor());
}

GameObject* CanvasSystem::HitTest(Vector2 screenPoint) const {
    for (auto e = elements_.rbegin(); e != elements_.rend(); ++e)
        if (Hits(*e, screenPoint))
            return e->object;
    return nullptr;
}

// Elements come in draw order, so what is drawn above the button comes after it; its own
// children (its icon, its hints) come right after it and belong to it. Only the button's
// own canvas counts: a canvas of its own over the game (the console) is a tool's, and what
// its commands press must still reach the game.
bool CanvasSystem::Covered(const Button* button) const {
    auto self = std::find_if(elements_.begin(), elements_.end(),
                             [button](const Element& e) { return e.button == button; });
    if (self == elements_.end())
        return false;
    const Vector2 centre = self->frame.Apply(self->layoutRect).center() * self->canvas->scaleFactor();
    auto inside = [owner = self->object](const GameObject* o) {
        for (; o; o = o->parent())
            if (o == owner)
                return true;
        return false;
    };
    for (auto e = elements_.rbegin(); e.base() != self + 1; ++e)
        if (e->canvas == self->canvas && Hits(*e, centre))
            return !inside(e->object);
    return false;
}

GameObject* CanvasSystem::Raycast(Vector2 screenPoint) {
    Layout();
    return HitTest(screenPoint);
}

void CanvasSystem::Input() {
    // Dispatch calls HitTest, which does no layout of its own, so the elements must be fresh by
    // now.
    Layout();
    events_->Dispatch(*this);
}

// The returned list belongs to the system and is refilled by the next call, so the caller must be
// done with it by then.
const DrawList2D* CanvasSystem::BuildOverlay(glm::ivec2 windowPixels, float dpiScale) {
    SetScreenSize(windowPixels, dpiScale);
    Layout();
    drawList_.Clear();
    // Needed to flip y: with a height of 720 and scale 2, canvas y 100 lands at 720 - 200 = 520
    // from the top.
    const float height = static_cast<float>(screen_.y);
    for (const Element& e : elements_) {
        if (e.alpha <= 0.0f)
            continue;
        const float scale = e.canvas->scaleFactor();
        // Canvas units (y up) -> window pixels (y down, origin top left).
        Affine2D toWindow{{scale, -scale}, {0.0f, height}};
        Graphic* tinted = e.button ? e.button->target() : nullptr;
        for (uint32_t i = 0; i < e.graphicCount; ++i) {
            Graphic* g = graphics_[e.firstGraphic + i];
            GraphicContext context{e.layoutRect, toWindow.Then(e.frame), {1.0f, 1.0f, 1.0f, e.alpha}, scale};
            if (g == tinted)
                context.tint *= e.button->stateColor();
            g->Populate(context, drawList_);
        }
    }
    return &drawList_;
}

}  // namespace ho
