/*
 * Collects scene colliders into flat triangle arrays plus convex cut-out volumes. FromScene
 * filters objects by layer and colliders by state, then hands each one to AddWalkable or
 * AddObstacle. Both append the collider's world triangles through AddTriangles and, for convex
 * shapes, reduce the same vertices to an outline and height range that goes through AddVolume.
 * Repeated calls accumulate, and each stored triangle keeps a matching walkable flag at the same
 * position.
 */
#include "engine/nav/NavMeshSources.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MovingBody.h"

namespace ho {
namespace {

// Climbs from the collider's own object through its parents, so a collider on a child of a moving
// body counts too. A body that is switched off does not.
bool MovedByABody(const Collider& collider) {
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->component(i);
            if (dynamic_cast<MovingBody*>(c) && c->isActiveAndEnabled())
                return true;
        }
    return false;
}

bool IsConvex(ColliderShape shape) {
    return shape == ColliderShape::BOX || shape == ColliderShape::SPHERE || shape == ColliderShape::CAPSULE ||
           shape == ColliderShape::CYLINDER;
}

// Positive when o, a, b turn left: (0,0), (1,0), (1,1) gives 1. Zero means the three are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Monotone-chain convex hull, counter-clockwise.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // Removing duplicates relies on the sort having put equal points side by side.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return points;
    std::vector<Vector2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // Popping on zero as well drops points in the middle of an edge: of (0,0), (1,0), (2,0)
        // only the ends stay.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f)
            --k;
        hull[k++] = points[i];
    }
    // Starts at the second-last point, since the last one already ends the lower chain. The
    // `lower` bound keeps the upper chain from popping that chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f)
            --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the starting point again, so the repeat is cut. Points all in one
    // line leave two, which AddVolume rejects.
    hull.resize(k - 1);
    return hull;
}

// The convex outline of the points seen from above, and their height range.
NavMeshVolume Footprint(const std::vector<Vector3>& vertices) {
    NavMeshVolume volume;
    // Needs at least one vertex; both callers check for that first.
    volume.minY = volume.maxY = vertices.front().y;
    std::vector<Vector2> outline;
    outline.reserve(vertices.size());
    for (const Vector3& v : vertices) {
        outline.emplace_back(v.x, v.z);
        volume.minY = std::min(volume.minY, v.y);
        volume.maxY = std::max(volume.maxY, v.y);
    }
    volume.outline = ConvexHull(std::move(outline));
    return volume;
}

}  // namespace

NavMeshSources NavMeshSources::FromScene(const Scene& scene, const NavMeshBuildSettings& settings) {
    NavMeshSources sources;
    for (size_t r = 0; r < scene.rootCount(); ++r)
        scene.root(r)->VisitSubtree(false, [&](const GameObject& o) {
            bool obstacle = Layers::InMask(o.layer, settings.obstacleLayers);
            bool walkable = !obstacle && Layers::InMask(o.layer, settings.walkableLayers);
            if (!obstacle && !walkable)
                return true;
            for (Collider* c : o.GetComponents<Collider>()) {
                if (!c->isActiveAndEnabled() || MovedByABody(*c))
                    continue;
                if (obstacle)
                    sources.AddObstacle(*c);
                else if (!c->isTrigger())
                    sources.AddWalkable(*c, std::max(settings.agentClimb, 2.0f * settings.cellHeight));
            }
            return true;
        });
    return sources;
}

void NavMeshSources::AddWalkable(const Collider& collider, float topKept) {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    collider.AppendWorldTriangles(vertices, indices);
    AddTriangles(vertices, indices, true);
    if (!IsConvex(collider.shapeType()) || vertices.empty())
        return;
    NavMeshVolume inside = Footprint(vertices);
    // With a top at 2.0 and 0.4 kept, the cut ends at 1.6 and spares the walkable top. A shape
    // thinner than `topKept` ends up with maxY below minY, and AddVolume drops it.
    inside.maxY -= topKept;
    AddVolume(std::move(inside));
}

void NavMeshSources::AddObstacle(const Collider& collider) {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    collider.AppendWorldTriangles(vertices, indices);
    AddTriangles(vertices, indices, false);
    if (IsConvex(collider.shapeType()) && !vertices.empty())
        AddVolume(Footprint(vertices));
}

void NavMeshSources::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                  bool walkable) {
    // Taken before the insert, so incoming indices shift past the vertices already held: with 8
    // held, index 2 becomes 10.
    int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        int n = int(vertices.size());
        // A triangle with an index out of range is skipped whole, which keeps indices_ and
        // walkable_ in step.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n)
            continue;
        indices_.insert(indices_.end(), {base + a, base + b, base + c});
        walkable_.push_back(walkable ? 1 : 0);
    }
}

void NavMeshSources::AddVolume(NavMeshVolume volume) {
    if (volume.outline.size() >= 3 && volume.maxY >= volume.minY)
        volumes_.push_back(std::move(volume));
}

bool NavMeshSources::hasWalkable() const {
    return std::find(walkable_.begin(), walkable_.end(), 1) != walkable_.end();
}

}  // namespace ho
