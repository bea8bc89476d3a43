/*
 * Builds a single-tile Detour navigation mesh from collected triangles and volumes with Recast,
 * then answers queries on it. Build turns the geometry into voxels, regions, outlines and polygons
 * in a fixed order, and hands the packed tile to the Detour struct that owns mesh, query and
 * filter. The queries first snap their points to a polygon through Nearest, and polygon reference
 * 0 stands for none throughout. They share one dtNavMeshQuery, whose node pool holds the last
 * search, and CalculatePath reads that pool to improve a partial path.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>
#include <Recast.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshSources.h"

namespace ho {
namespace {

constexpr int MAX_NODES = 8192;  // search nodes: enough for a path across the forest
// A longer corridor is cut here, and CalculatePath then treats the path as partial.
constexpr int MAX_PATH_POLYGONS = 2048;
constexpr int MAX_CORNERS = 512;
constexpr int MAX_VISITED = 16;       // polygons one agent step may cross
constexpr int MAX_GRID_CELLS = 4096;  // per side; vertices are stored in 16 bits
constexpr unsigned short WALKABLE_FLAG = 1;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Takes the library's free function as a template argument, so that each early return in Build
// releases the Recast objects made so far.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using RecastPtr = std::unique_ptr<T, RecastDeleter<T, Free>>;

using HeightfieldPtr = RecastPtr<rcHeightfield, rcFreeHeightField>;
using CompactPtr = RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield>;
using ContourPtr = RecastPtr<rcContourSet, rcFreeContourSet>;
using PolyMeshPtr = RecastPtr<rcPolyMesh, rcFreePolyMesh>;
using DetailPtr = RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail>;

void FreeNavMesh(dtNavMesh* mesh) {
    dtFreeNavMesh(mesh);
}
void FreeQuery(dtNavMeshQuery* query) {
    dtFreeNavMeshQuery(query);
}

// Returns an empty string when the settings are usable. The tests are phrased so that NaN fails
// them. A slope of 90 is shut out because its cosine is about 0, which would let vertical walls
// count as walkable.
std::string CheckSettings(const NavMeshBuildSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (!nonNegative(s.agentRadius))
        return fmt::format("agent radius {} is not a distance", s.agentRadius);
    if (!positive(s.agentHeight))
        return fmt::format("agent height {} is not positive", s.agentHeight);
    if (!nonNegative(s.agentClimb))
        return fmt::format("agent climb {} is not a distance", s.agentClimb);
    if (!(s.agentSlope >= 0.0f && s.agentSlope < 90.0f))
        return fmt::format("agent slope {} is not in 0..90", s.agentSlope);
    if (!positive(s.cellSize) || !positive(s.cellHeight))
        return fmt::format("cell size {} x {} is not positive", s.cellSize, s.cellHeight);
    if (s.minRegionSize < 0)
        return fmt::format("minimum region size {} is negative", s.minRegionSize);
    return {};
}

}  // namespace

// The query keeps a plain pointer to the mesh, so the mesh is declared first and destroyed last.
// Both allocations can yield null, which Build checks before use.
struct NavMeshData::Detour {
    std::unique_ptr<dtNavMesh, RecastDeleter<dtNavMesh, FreeNavMesh>> mesh{dtAllocNavMesh()};
    std::unique_ptr<dtNavMeshQuery, RecastDeleter<dtNavMeshQuery, FreeQuery>> query{dtAllocNavMeshQuery()};
    // Left at its defaults, which accept a polygon only if it has at least one flag set; Build
    // sets that flag.
    dtQueryFilter filter;
    float agentExtents[3] = {0, 0, 0};

    // The whole mesh is one tile, at index 0. The cast selects the const overload of getTile, the
    // public one.
    const dtMeshTile* tile() const { return static_cast<const dtNavMesh*>(mesh.get())->getTile(0); }

    // Searches a box around the point; `extents` are half sizes. `nearest` is written only when a
    // polygon is found.
    dtPolyRef Nearest(Vector3 point, const float* extents, Vector3& nearest) const {
        dtPolyRef ref = 0;
        float out[3];
        // Detour reports success with no polygon when nothing is in reach: the ref decides.
        if (dtStatusFailed(query->findNearestPoly(&point.x, extents, &filter, &ref, out)) || ref == 0)
            return 0;
        nearest = {out[0], out[1], out[2]};
        return ref;
    }
};

NavMeshData::NavMeshData(const NavMeshBuildSettings& settings)
    : settings_(settings), detour_(std::make_unique<Detour>()) {}
// Defined here because deleting the Detour struct needs its full type.
NavMeshData::~NavMeshData() = default;

// Returns null and fills `error` on failure. The steps depend on one another: filtering comes
// before the compact field, cutting out volumes before erosion, and flags before the tile is
// packed.
std::unique_ptr<NavMeshData> NavMeshData::Build(const NavMeshSources& sources,
                                                const NavMeshBuildSettings& settings, std::string& error) {
    error = CheckSettings(settings);
    if (!error.empty())
        return nullptr;
    // The bounds below start out infinite and need at least one walkable triangle to become real.
    if (!sources.hasWalkable()) {
        error = "nothing walkable to build on";
        return nullptr;
    }
    const std::vector<Vector3>& vertices = sources.vertices();
    const std::vector<int>& indices = sources.indices();
    for (const Vector3& v : vertices)
        if (!Finite(v)) {
            error = "a source vertex is not finite";
            return nullptr;
        }

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentSlope;
    // Height and radius round up and climb rounds down, so the voxels never promise more room than
    // the agent has. With cells 0.3 high, a height of 2.0 takes 7 cells and a climb of 0.4 only 1.
    cfg.walkableHeight = int(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(settings.agentRadius / cfg.cs));
    // In cells, so outline edges stay near 12 units at most whatever the cell size: 24 cells at
    // 0.5.
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Recast wants an area in cells, hence the square: a size of 8 drops patches under 64 cells.
    cfg.minRegionArea = settings.minRegionSize * settings.minRegionSize;
    cfg.mergeRegionArea = 20 * 20;
    // Six is also the most vertices a Detour polygon can hold.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    // Bounds of the walkable ground only: obstacles reaching past it change nothing.
    Vector3 lo(INFINITY), hi(-INFINITY);
    const std::vector<unsigned char>& walkable = sources.walkable();
    for (size_t t = 0; t < walkable.size(); ++t)
        if (walkable[t])
            for (int k = 0; k < 3; ++k) {
                lo = glm::min(lo, vertices[size_t(indices[t * 3 + size_t(k)])]);
                hi = glm::max(hi, vertices[size_t(indices[t * 3 + size_t(k)])]);
            }
    hi.y += settings.agentHeight;  // headroom above the highest ground
    std::copy(&lo.x, &lo.x + 3, cfg.bmin);
    std::copy(&hi.x, &hi.x + 3, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // At a cell size of 0.5, 4096 cells reach 2048 units.
    if (cfg.width > MAX_GRID_CELLS || cfg.height > MAX_GRID_CELLS) {
        error = fmt::format("the ground is {} x {} cells, more than {} across: raise the cell size",
                            cfg.width, cfg.height, MAX_GRID_CELLS);
        return nullptr;
    }

    rcContext ctx(false);
    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the height field";
        return nullptr;
    }
    // Walkable where the ground is flat enough, facing up or down (winding varies by source).
    float cosSlope = std::cos(glm::radians(settings.agentSlope));
    // Triangles that are not walkable keep the null area but are still rasterised below, so they
    // block the space they fill.
    std::vector<unsigned char> areas(walkable.size(), RC_NULL_AREA);
    for (size_t t = 0; t < walkable.size(); ++t) {
        if (!walkable[t])
            continue;
        Vector3 a = vertices[size_t(indices[t * 3])], b = vertices[size_t(indices[t * 3 + 1])],
                c = vertices[size_t(indices[t * 3 + 2])];
        // The slope test multiplies by the normal's length instead of dividing, and zero-area
        // triangles drop out. At a limit of 45 degrees the cosine is 0.707: a face tilted by 30
        // gives 0.866 and passes, one tilted by 60 gives 0.5 and fails.
        Vector3 n = glm::cross(b - a, c - a);
        float length = glm::length(n);
        if (length > 0.0f && std::fabs(n.y) >= cosSlope * length)
            areas[t] = RC_WALKABLE_AREA;
    }
    // Recast reads the vertices as one flat array of floats.
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    if (!rcRasterizeTriangles(&ctx, &vertices.front().x, int(vertices.size()), indices.data(), areas.data(),
                              int(areas.size()), *solid, cfg.walkableClimb)) {
        error = "rasterising the sources failed";
        return nullptr;
    }
    // This pass can make low steps within the climb walkable again, so it has to run before the
    // ledge filter, whose result it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        error = "out of memory for the compact height field";
        return nullptr;
    }
    solid.reset();
    // Before the erosion, so that the agent keeps its radius from the volumes too.
    std::vector<float> outline;
    for (const NavMeshVolume& volume : sources.volumes()) {
        outline.clear();
        // The outline is seen from above: its y is the world's z. The height comes from minY and
        // maxY, so the 0 in the middle is ignored.
        for (Vector2 p : volume.outline)
            outline.insert(outline.end(), {p.x, 0.0f, p.y});
        rcMarkConvexPolyArea(&ctx, outline.data(), int(volume.outline.size()), volume.minY, volume.maxY,
                             RC_NULL_AREA, *compact);
    }
    // The regions are grown from the distance field, which therefore has to be built first, on the
    // eroded area. The border size is 0 because there are no neighbouring tiles.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "building the walkable regions failed";
        return nullptr;
    }
    ContourPtr contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "building the region outlines failed";
        return nullptr;
    }
    PolyMeshPtr polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        error = "building the polygons failed";
        return nullptr;
    }
    // An empty result is no failure to Recast, but packing it would fail below with a message
    // about size.
    if (polys->npolys == 0) {
        error = "no walkable area is left once the agent's size is taken off";
        return nullptr;
    }
    DetailPtr detail(rcAllocPolyMeshDetail());
    // Adds height samples inside the polygons, read from the compact field, which must live until
    // here. They let closestPointOnPoly follow the ground between polygon corners.
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        error = "building the surface detail failed";
        return nullptr;
    }
    // Without a flag the query filter would reject the polygons, and no search would find
    // anything.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? WALKABLE_FLAG : 0;

    // Only points into `polys` and `detail`, so both must outlive dtCreateNavMeshData, which
    // copies them into `data`.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in `cfg`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    std::copy(polys->bmin, polys->bmin + 3, params.bmin);
    std::copy(polys->bmax, polys->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the mesh is too large for one tile: raise the cell size";
        return nullptr;
    }

    std::unique_ptr<NavMeshData> out(new NavMeshData(settings));
    Detour& d = *out->detour_;
    // DT_TILE_FREE_DATA passes ownership of the buffer to the mesh on success; after a failure it
    // is still ours to free.
    if (!d.mesh || dtStatusFailed(d.mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "the mesh could not be loaded";
        return nullptr;
    }
    if (!d.query || dtStatusFailed(d.query->init(d.mesh.get(), MAX_NODES))) {
        error = "the path search could not be set up";
        return nullptr;
    }
    // Half sizes of the box in which agents and path ends look for the mesh. The defaults give 1
    // unit to each side and 2 up and down, enough to find it from within the strip that erosion
    // took off along walls.
    float across = std::max(settings.agentRadius * 2.0f, settings.cellSize * 2.0f);
    d.agentExtents[0] = d.agentExtents[2] = across;
    d.agentExtents[1] = std::max(settings.agentHeight, settings.cellHeight * 2.0f);
    return out;
}

std::optional<NavMeshHit> NavMeshData::SamplePosition(Vector3 point, float maxDistance) const {
    if (!Finite(point) || std::isnan(maxDistance) || !(maxDistance > 0.0f))
        return std::nullopt;
    // An infinite reach means "anywhere": the mesh's own span is far enough.
    const dtMeshHeader* header = detour_->tile()->header;
    Vector3 lo(header->bmin[0], header->bmin[1], header->bmin[2]),
        hi(header->bmax[0], header->bmax[1], header->bmax[2]);
    // Distance to the mesh's bounds plus their diagonal: a point 20 outside bounds 500 across gets
    // 520, which covers the whole mesh.
    float span = glm::distance(glm::clamp(point, lo, hi), point) + glm::distance(lo, hi);
    float reach = std::min(maxDistance, span);
    float extents[3] = {reach, reach, reach};
    Vector3 nearest;
    if (!detour_->Nearest(point, extents, nearest))
        return std::nullopt;
    float distance = glm::distance(point, nearest);
    // The search box reaches further at its corners than maxDistance: with a reach of 2, a point
    // off by 1.9 in both x and z is found but lies 2.69 away.
    if (distance > maxDistance)
        return std::nullopt;
    return NavMeshHit{nearest, distance};
}

// Failures return the path as default-constructed, because corners and status are filled in only
// at the end.
NavMeshPath NavMeshData::CalculatePath(Vector3 from, Vector3 to) const {
    NavMeshPath path;
    if (!Finite(from) || !Finite(to))
        return path;
    const Detour& d = *detour_;
    Vector3 start, end;
    dtPolyRef startRef = d.Nearest(from, d.agentExtents, start);
    dtPolyRef endRef = d.Nearest(to, d.agentExtents, end);
    if (!startRef || !endRef)
        return path;

    std::vector<dtPolyRef> polys(MAX_PATH_POLYGONS);
    int count = 0;
    dtStatus status = d.query->findPath(startRef, endRef, &start.x, &end.x, &d.filter, polys.data(), &count,
                                        MAX_PATH_POLYGONS);
    if (dtStatusFailed(status) || count == 0)
        return path;
    // A corridor too long for the buffer stops short of the end too.
    bool partial = polys[size_t(count - 1)] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT) ||
                   dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    if (partial) {
        // Detour ends a partial path on the searched polygon whose entry point looked
        // nearest, which can be far from the nearest reachable point. Every polygon the
        // search reached is reachable: take the one truly nearest to the end and go there.
        const dtNodePool* pool = d.query->getNodePool();
        float best = INFINITY;
        dtPolyRef bestRef = 0;
        // Node indices start at 1; 0 means no node.
        for (int i = 1; i <= pool->getNodeCount(); ++i) {
            const dtNode* node = pool->getNodeAtIdx(unsigned(i));
            float closest[3];
            if (!node->id || dtStatusFailed(d.query->closestPointOnPoly(node->id, &to.x, closest, nullptr)))
                continue;
            Vector3 p(closest[0], closest[1], closest[2]);
            if (float dist = glm::distance(p, to); dist < best) {
                best = dist;
                bestRef = node->id;
                end = p;
            }
        }
        if (!bestRef)
            return path;
        // The second search leads to the polygon chosen above and to `end`, now its closest point
        // to the target. `partial` stays true even when this search completes.
        status = d.query->findPath(startRef, bestRef, &start.x, &end.x, &d.filter, polys.data(), &count,
                                   MAX_PATH_POLYGONS);
        if (dtStatusFailed(status) || count == 0)
            return path;
    }
    std::vector<float> corners(MAX_CORNERS * 3);
    int cornerCount = 0;
    // Pulls the corridor tight, leaving the start, the turning points and the end.
    status = d.query->findStraightPath(&start.x, &end.x, polys.data(), count, corners.data(), nullptr,
                                       nullptr, &cornerCount, MAX_CORNERS);
    if (dtStatusFailed(status) || cornerCount == 0)
        return path;
    // When the corners run out at MAX_CORNERS the path ends early, so it must not be reported as
    // complete.
    partial = partial || dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    path.corners.reserve(size_t(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[size_t(i) * 3], corners[size_t(i) * 3 + 1],
                                  corners[size_t(i) * 3 + 2]);
    path.status = partial ? NavMeshPathStatus::PATH_PARTIAL : NavMeshPathStatus::PATH_COMPLETE;
    return path;
}

// `polygon` is both a hint and a result: pass the polygon `from` lies on, or 0 to have it
// searched, and get back the one the step ended on. It is 0 when there is no result.
std::optional<Vector3> NavMeshData::MoveAlongSurface(Vector3 from, Vector3 to, Polygon& polygon) const {
    const Detour& d = *detour_;
    Vector3 start = from;
    dtPolyRef startRef = static_cast<dtPolyRef>(polygon);
    polygon = 0;
    if (!Finite(from) || !Finite(to))
        return std::nullopt;
    // This shows only that the reference exists in this mesh, not that `from` lies on it. The
    // caller vouches for that, as the agent does by comparing mesh and position with its last
    // step.
    if (!startRef || !d.mesh->isValidPolyRef(startRef))
        startRef = d.Nearest(from, d.agentExtents, start);
    if (!startRef)
        return std::nullopt;
    polygon = startRef;
    float result[3];
    dtPolyRef visited[MAX_VISITED];
    int visitedCount = 0;
    // If the move fails the agent stays at `start`, which is the snapped point when a search was
    // needed.
    if (dtStatusFailed(d.query->moveAlongSurface(startRef, &start.x, &to.x, &d.filter, result, visited,
                                                 &visitedCount, MAX_VISITED)) ||
        visitedCount == 0)
        return start;
    // The list runs in order from the start polygon, so for a step within MAX_VISITED polygons the
    // last entry is where it ended.
    polygon = visited[visitedCount - 1];
    // moveAlongSurface keeps the start's height; the surface under the end gives the real one.
    float onSurface[3];
    if (dtStatusFailed(d.query->closestPointOnPoly(visited[visitedCount - 1], result, onSurface, nullptr)))
        return Vector3(result[0], result[1], result[2]);
    return Vector3(onSurface[0], onSurface[1], onSurface[2]);
}

int NavMeshData::polygonCount() const {
    return detour_->tile()->header->polyCount;
}

// Adds to `out` without clearing it. The lines join the polygons' own corners, not the detail
// heights, so on uneven ground they can leave the surface.
void NavMeshData::AppendDebugLines(std::vector<DebugLine>& out) const {
    const Color outer(0.1f, 0.6f, 1.0f, 1.0f), inner(0.1f, 0.6f, 1.0f, 0.35f);
    constexpr float LIFT = 0.05f;  // above the ground it lies on, so the lines stay visible
    const dtMeshTile* tile = detour_->tile();
    const dtMeshHeader* header = tile->header;
    for (int i = 0; i < header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        for (int k = 0; k < poly.vertCount; ++k) {
            // `neis` holds the neighbour's index plus one, and 0 on an outer edge. If polygons 3
            // and 7 share an edge, 3 sees 8 and draws it, while 7 sees 4 and skips it.
            int next = (k + 1) % poly.vertCount;
            // Each shared edge once, from the polygon with the lower index.
            if (poly.neis[k] != 0 && int(poly.neis[k] - 1) < i)
                continue;
            const float* a = &tile->verts[poly.verts[k] * 3];
            const float* b = &tile->verts[poly.verts[next] * 3];
            out.push_back({Vector3(a[0], a[1] + LIFT, a[2]), Vector3(b[0], b[1] + LIFT, b[2]),
                           poly.neis[k] == 0 ? outer : inner});
        }
    }
}

}  // namespace ho
