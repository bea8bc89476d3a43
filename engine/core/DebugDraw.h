#pragma once
// Lines that modules (physics colliders, the navigation mesh) offer for a debug view.
// A WorldSystem that also derives from DebugDrawSource is asked for its lines by the
// renderer when the debug view is on; nothing here draws.
#include <vector>

#include "engine/core/Math.h"

namespace ho {

struct DebugLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

class DebugDrawSource {
public:
    virtual ~DebugDrawSource() = default;
    virtual void CollectDebugLines(std::vector<DebugLine>& out) const = 0;
};

}  // namespace ho
