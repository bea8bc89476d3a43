#pragma once
// Checks of a HUD marker that points at something in the world: it lies whole on the
// screen, on the point it marks along each axis where that leaves room for it, and against
// the border where the point lies beyond it; out of the screen's corners, where the HUD's
// corner controls sit, and against a corner's square where that moved it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenMarker.h"

namespace ho::test {

inline void ExpectHeldOnScreen(const RectTransform& marker, const Camera& camera, Vector3 world,
                               const std::string& what) {
    const Vector3 point = camera.WorldToScreenPoint(world);
    const Vector2 screen{float(camera.pixelWidth), float(camera.pixelHeight)};
    const Rect rect = marker.screenRect();
    const Vector2 pivot = marker.screenPosition();
    ASSERT_GT(rect.width, 0.0f) << what << ": not on the canvas";
    ASSERT_NE(marker.canvas(), nullptr) << what;
    const float corner = ScreenMarker::CORNER_CLEARANCE * marker.canvas()->scaleFactor();

    // Where the border alone holds it along each axis, and whether it is there.
    Vector2 plainLow{0.0f}, plainHigh{0.0f};
    bool plain[2] = {false, false};
    for (int axis = 0; axis < 2; ++axis) {
        const float below = pivot[axis] - rect.min()[axis], above = rect.max()[axis] - pivot[axis];
        const float at = glm::clamp(point[axis], below, screen[axis] - above);
        plainLow[axis] = at - below;
        plainHigh[axis] = at + above;
        plain[axis] = std::abs(pivot[axis] - at) < 0.5f;
        EXPECT_GE(rect.min()[axis], -0.01f) << what << ": cut by the low edge of axis " << axis;
        EXPECT_LE(rect.max()[axis], screen[axis] + 0.01f)
            << what << ": cut by the high edge of axis " << axis;
    }
    auto inCorner = [&](Vector2 low, Vector2 high) {
        for (int axis = 0; axis < 2; ++axis)
            if (low[axis] >= corner - 0.5f && high[axis] <= screen[axis] - corner + 0.5f)
                return false;
        return true;
    };
    EXPECT_FALSE(inCorner(rect.min(), rect.max())) << what << ": in a corner of the screen";
    if (!inCorner(plainLow, plainHigh)) {
        EXPECT_TRUE(plain[0] && plain[1]) << what << ": not where the border alone holds it";
        return;
    }
    // A corner moved it along one axis, to the side of the corner's square.
    bool besideTheCorner = false;
    for (int axis = 0; axis < 2; ++axis) {
        const bool beside = std::abs(rect.min()[axis] - corner) < 0.5f ||
                            std::abs(rect.max()[axis] - (screen[axis] - corner)) < 0.5f;
        besideTheCorner = besideTheCorner || (beside && plain[1 - axis]);
    }
    EXPECT_TRUE(besideTheCorner) << what << ": not moved out of the corner along one axis";
}

}  // namespace ho::test
