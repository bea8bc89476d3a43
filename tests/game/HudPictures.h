#pragma once
// What a HUD element shows on screen, to tell whether two elements cover each other or one
// leaves the screen: the rectangles of its pictures (its own and its children's, such as a
// button's icon and its key and gamepad hints), pixels.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace ho::test {

inline std::vector<Rect> Pictures(const GameObject& element) {
    std::vector<Rect> out;
    element.VisitSubtree(false, [&](const GameObject& o) {
        const Graphic* picture = o.GetComponent<Graphic>();
        const RectTransform* rect = o.GetComponent<RectTransform>();
        if (picture && picture->enabled() && rect)
            out.push_back(rect->screenRect());
        return true;
    });
    return out;
}

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
           b.yMin() < a.yMax() - 0.5f;
}

inline std::string Describe(const Rect& r) {
    return fmt::format("({:.0f}, {:.0f} {:.0f}x{:.0f})", r.x, r.y, r.width, r.height);
}

// A picture of `a` that covers one of `b`; empty when none does.
inline std::string Covering(const GameObject& a, const GameObject& b) {
    for (const Rect& p : Pictures(a))
        for (const Rect& q : Pictures(b))
            if (Overlap(p, q))
                return Describe(p) + " over " + Describe(q);
    return {};
}

// A picture of `element` that does not lie wholly on the screen; empty when all do.
inline std::string OffScreen(const GameObject& element, glm::ivec2 screen) {
    for (const Rect& p : Pictures(element))
        if (p.xMin() < -0.5f || p.yMin() < -0.5f || p.xMax() > screen.x + 0.5f || p.yMax() > screen.y + 0.5f)
            return Describe(p);
    return {};
}

}  // namespace ho::test
