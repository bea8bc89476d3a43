#pragma once
// Checks of a HUD marker that points at something in the world: it lies whole on the
// screen, on the point it marks along each axis where that leaves room for it, and against
// the border where the point lies beyond it.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace ho::test {

inline void ExpectHeldOnScreen(const RectTransform& marker, const Camera& camera, Vector3 world,
                               const std::string& what) {
    const Vector3 point = camera.WorldToScreenPoint(world);
    const Vector2 screen{float(camera.pixelWidth), float(camera.pixelHeight)};
    const Rect rect = marker.screenRect();
    const Vector2 pivot = marker.screenPosition();
    ASSERT_GT(rect.width, 0.0f) << what << ": not on the canvas";
    for (int axis = 0; axis < 2; ++axis) {
        const char* name = axis == 0 ? "x" : "y";
        const float low = rect.min()[axis], high = rect.max()[axis];
        EXPECT_GE(low, -0.01f) << what << ": cut by the low " << name << " edge";
        EXPECT_LE(high, screen[axis] + 0.01f) << what << ": cut by the high " << name << " edge";
        if (point[axis] < pivot[axis] - low)
            EXPECT_NEAR(low, 0.0f, 0.5f) << what << ": not against the low " << name << " edge";
        else if (point[axis] > screen[axis] - (high - pivot[axis]))
            EXPECT_NEAR(high, screen[axis], 0.5f) << what << ": not against the high " << name << " edge";
        else
            EXPECT_NEAR(pivot[axis], point[axis], 0.5f)
                << what << ": not on the point it marks along " << name;
    }
}

}  // namespace ho::test
