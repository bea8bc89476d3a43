#pragma once
// What a navigation mesh is built from and for whom. Distances in units, angles in degrees.
#include "engine/physics/Layers.h"

namespace ho {

struct NavMeshBuildSettings {
    // The agent the mesh is carved for: it keeps `agentRadius` from every wall and obstacle,
    // needs `agentHeight` of headroom, walks up ledges of `agentClimb` and slopes up to
    // `agentSlope`.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;

    // Voxel size of the build. Smaller cells follow the colliders more closely and cost
    // quadratically more time: 0.5 across builds a 400 x 400 forest well under a second.
    float cellSize = 0.5f;
    // The mesh's surface lies up to one cell height above the colliders' (heights are
    // rounded up to whole cells), and agents walk on that surface.
    float cellHeight = 0.2f;

    // Solid colliders on these layers are the ground agents may walk on (a box, sphere,
    // capsule or cylinder only on its top: the floor inside it is cut out).
    int walkableLayers = Layers::Mask(Layers::GROUND);
    // Colliders on these layers (triggers too: water is a volume the squirrel swims in) are
    // cut out of the mesh, together with everything inside a convex one, so that the
    // inside of a closed box never becomes a walkable island.
    int obstacleLayers = Layers::Mask(Layers::TRUNKS, Layers::ROCKS, Layers::WATER);

    // Walkable patches smaller than this many cells across are dropped.
    int minRegionSize = 8;

    bool operator==(const NavMeshBuildSettings&) const = default;
};

}  // namespace ho
