#pragma once
// A module that draws over the 3D frame (the UI canvas). A WorldSystem that also derives
// from OverlaySource is asked for its draw list once per rendered frame, after the 3D
// scene, and the list is drawn with alpha blending in the order the sources were added
// to the World. Nothing here touches the GPU, so sources build and test headless.
#include <glm/vec2.hpp>

#include "engine/render/DrawList2D.h"

namespace ho {

class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    // `windowPixels` is the drawable size in pixels; `dpiScale` is pixels per logical
    // point (1 on a normal screen, 2 on a doubled one). The list stays owned by the
    // source and must remain valid until the next call; null draws nothing this frame.
    virtual const DrawList2D* BuildOverlay(glm::ivec2 windowPixels, float dpiScale) = 0;
};

}  // namespace ho
