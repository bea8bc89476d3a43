#pragma once
// A built navigation mesh and the queries on it (Recast builds it, Detour answers).
// One mesh covers the whole scene in a single tile. Queries are not thread-safe.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DebugDraw.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace ho {

class NavMeshSources;

class NavMeshData {
public:
    ~NavMeshData();

    // Builds the mesh. On failure (bad settings, nothing walkable, a scene too large for one
    // tile) returns null and says why in `error`.
    static std::unique_ptr<NavMeshData> Build(const NavMeshSources& sources,
                                              const NavMeshBuildSettings& settings, std::string& error);

    // The nearest point of the mesh within `maxDistance` of `point`, or none. A distance that
    // is not positive, or a non-finite argument, finds nothing.
    std::optional<NavMeshHit> SamplePosition(Vector3 point, float maxDistance) const;
    // The corners of the shortest path from `from` to `to`. Both points are first moved onto
    // the mesh from up to about the agent's size away (twice its radius across, its height
    // up or down); if either is farther, the path is invalid. If `to` cannot be reached the
    // path is partial and ends at the reachable point nearest to it.
    NavMeshPath CalculatePath(Vector3 from, Vector3 to) const;
    // A polygon of the mesh, as MoveAlongSurface reports it; 0 is none.
    using Polygon = uint64_t;
    // Walks over the surface from `from` toward `to` and returns where it got: on the mesh,
    // stopped at its edge if the way leaves it. None if `from` is not near the mesh.
    // `polygon`, in and out: the polygon `from` lies on, or 0 to look it up (the costly
    // part of a short walk); on return the polygon reached, 0 with no result. A walker that
    // still stands where the last walk left it passes that walk's polygon back in.
    std::optional<Vector3> MoveAlongSurface(Vector3 from, Vector3 to, Polygon& polygon) const;

    const NavMeshBuildSettings& settings() const { return settings_; }
    int polygonCount() const;
    // The outline of every polygon: outer edges bright, shared edges faint.
    void AppendDebugLines(std::vector<DebugLine>& out) const;

private:
    struct Detour;
    explicit NavMeshData(const NavMeshBuildSettings& settings);

    NavMeshBuildSettings settings_;
    std::unique_ptr<Detour> detour_;
};

}  // namespace ho
