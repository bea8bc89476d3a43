#pragma once
// Where a HUD marker that points at something in the world goes on screen: on the point it
// marks, held in so that the whole marker stays on screen. A point off screen leaves the
// marker at the border, its pivot kept from each edge by the part of the marker on that
// side of it (half its size for a centred pivot), never cut in half by the edge.
//
// The screen's corners hold the HUD's corner controls (the menu button and its key badges
// at the top right, the bite button's badges at the bottom right, the level at the top
// left): a marker keeps out of a square of CORNER_CLEARANCE canvas units at each corner,
// moved along the border the shorter way out, so it marks the right side of the screen
// without hiding a control.
#include "engine/core/Math.h"

namespace ho {

class Camera;
class RectTransform;

class ScreenMarker {
public:
    static constexpr float CORNER_CLEARANCE = 128.0f;  // canvas units

    // Where `marker`'s pivot goes to mark `point` (drawable pixels from the bottom left) on
    // a screen of `screenSize` pixels; with no marker, the point kept on screen.
    static Vector2 HeldOnScreen(Vector2 point, const RectTransform* marker, Vector2 screenSize);
    // Moves `marker` onto world point `at` as `camera` shows it, held on screen.
    static void Place(RectTransform& marker, const Camera& camera, Vector3 at);
};

}  // namespace ho
