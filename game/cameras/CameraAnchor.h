#pragma once
// Places the orbit camera's anchor, a child of the squirrel, every physics step. On the
// ground it sits behind the squirrel and above it, looking a little past it, so the
// ground ahead (and what lies on it) shows above the squirrel rather than behind it. As
// the body tilts onto a trunk the anchor swings out from the bark and down along it,
// looking up at the squirrel: the line from the squirrel to the camera then leads away
// from the bark, not along it, where the camera would scrape the trunk or end in the
// ground at the start of every climb. A CameraMouseLook beside it swings the anchor round
// the squirrel while the player looks round with the mouse.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ho {

class CameraAnchor final : public Component {
    HO_COMPONENT(CameraAnchor)
public:
    // In the squirrel's frame (x right, y its up, z its forward), units.
    Vector3 groundOffset{0.0f, 1.5f, -3.0f};  // where the anchor sits while upright
    Vector3 groundLook{0.0f, 0.25f, 3.0f};    // and the point it looks at
    Vector3 climbOffset{0.0f, 2.8f, -1.3f};   // on a vertical trunk: out from the bark, below
    Vector3 climbLook{0.0f, 0.25f, 1.5f};
    float climbFrom = 20.0f;  // body tilt (degrees) where the swing out begins
    float climbFull = 70.0f;  // and where it is complete

    void Reflect(Reflector& r) override;
    void FixedUpdate() override;
    // Puts the anchor where it belongs for the squirrel's present tilt.
    void Place();
};

}  // namespace ho
