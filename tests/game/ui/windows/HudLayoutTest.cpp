// The HUD's controls at both ends of the interface size, on a large and a small screen.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/WindowSettings.h"

namespace ho::test {
namespace {

// The pictures an element shows on screen: its own and its children's (a button's icon and
// its key and gamepad hints), pixels.
std::vector<Rect> Pictures(const GameObject& element) {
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

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
           b.yMin() < a.yMax() - 0.5f;
}

std::string Describe(const Rect& r) {
    return fmt::format("({:.0f}, {:.0f} {:.0f}x{:.0f})", r.x, r.y, r.width, r.height);
}

// A picture of `a` that covers one of `b`; empty when none does.
std::string Covering(const GameObject& a, const GameObject& b) {
    for (const Rect& p : Pictures(a))
        for (const Rect& q : Pictures(b))
            if (Overlap(p, q))
                return Describe(p) + " over " + Describe(q);
    return {};
}

// A picture of `element` that does not lie wholly on the screen; empty when all do.
std::string OffScreen(const GameObject& element, glm::ivec2 screen) {
    for (const Rect& p : Pictures(element))
        if (p.xMin() < -0.5f || p.yMin() < -0.5f || p.xMax() > screen.x + 0.5f || p.yMax() > screen.y + 0.5f)
            return Describe(p);
    return {};
}

struct HudLayoutTest : HudFixture {};

// The child's three buttons are shown beside everything else the HUD may show at once: at the
// largest interface size (a canvas 576 units high) the column they stood in reached the menu
// button and the quest panel.
TEST_F(HudLayoutTest, TheChildsButtonsCoverNoOtherControlAndStayOnScreen) {
    const char* children[] = {"childCallButton", "childUncallButton", "childEatButton"};
    const char* others[] = {"Joystick",   "Vitals",        "ChildBar",           "menuButton",
                            "QuestPanel", "attackButton",  "jumpButton",         "eatButton",
                            "pickButton", "specialButton", "childSpecialButton", "ActionProgress"};
    GameObject& hudObject = hud().gameObject();
    for (const char* name : children)
        hudObject.FindChild(name)->SetActive(true);
    for (const char* name : others)
        hudObject.FindChild(name)->SetActive(true);
    CanvasSystem& canvas = g.world.GetOrAddSystem<CanvasSystem>(g.world);
    WindowSettings& settings = *wm().windowSettings;
    for (glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{800, 480}}) {
        canvas.SetScreenSize(screen);
        for (float size : {0.0f, 0.5f, 1.0f}) {
            settings.curUIScale = size;
            settings.ChangeUIScale();
            Ticks(1);
            const std::string where = fmt::format(" at {}x{}, interface size {}", screen.x, screen.y, size);
            for (size_t i = 0; i < std::size(children); ++i) {
                const GameObject& child = *hudObject.FindChild(children[i]);
                EXPECT_EQ(OffScreen(child, screen), "") << children[i] << where;
                for (size_t j = i + 1; j < std::size(children); ++j)
                    EXPECT_EQ(Covering(child, *hudObject.FindChild(children[j])), "")
                        << children[i] << " and " << children[j] << where;
                for (const char* other : others)
                    EXPECT_EQ(Covering(child, *hudObject.FindChild(other)), "")
                        << children[i] << " and " << other << where;
            }
        }
    }
}

}  // namespace
}  // namespace ho::test
