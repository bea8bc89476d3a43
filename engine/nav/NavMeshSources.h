#pragma once
// The geometry a navigation mesh is built from, in world space: walkable triangles,
// obstacle triangles, and the convex obstacle volumes whose whole inside is cut out
// (Recast sees surfaces, not solids, so without them the floor inside a closed box would
// stay walkable as an island).
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace ho {

class Collider;
class Scene;

struct NavMeshVolume {
    std::vector<Vector2> outline;  // convex, counter-clockwise, in (x, z)
    float minY = 0.0f;
    float maxY = 0.0f;
};

class NavMeshSources {
public:
    // Gathers the colliders of the scene's active objects that the settings' layers name:
    // solid colliders on walkable layers, and any collider on an obstacle layer (obstacle
    // wins when a layer is in both). Colliders that are off, and colliders moved by a
    // moving body (controllers, agents, kinematic bodies), are left out. Works from the
    // scene's builder on, before the colliders have joined the physics world.
    static NavMeshSources FromScene(const Scene& scene, const NavMeshBuildSettings& settings);

    // A box, sphere, capsule or cylinder is walkable on top only: the floor inside it is cut
    // out up to `topKept` below its top.
    void AddWalkable(const Collider& collider, float topKept);
    // Box, sphere, capsule and cylinder obstacles also cut out their whole inside.
    void AddObstacle(const Collider& collider);
    // Raw triangles (three indices per triangle into `vertices`).
    void AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices, bool walkable);
    void AddVolume(NavMeshVolume volume);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // One per triangle: true for walkable ground.
    const std::vector<unsigned char>& walkable() const { return walkable_; }
    const std::vector<NavMeshVolume>& volumes() const { return volumes_; }
    bool hasWalkable() const;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    std::vector<unsigned char> walkable_;
    std::vector<NavMeshVolume> volumes_;
};

}  // namespace ho
