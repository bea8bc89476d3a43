#include "content/props/HollowRoom.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtTextures.h"
#include "content/figures/FigureKit.h"
#include "content/figures/ShapeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"

namespace ho {
namespace {

constexpr int SIDES = 18;
constexpr int ROWS = 4;
constexpr uint32_t SEED = 307;

// Brighter than white: lit only by the ambient light it still shows nearly white, so it
// reads as light coming in rather than as a painted wall.
const Color DAYLIGHT{2.4f, 2.2f, 1.7f, 1.0f};

// Distance from the axis of the wall at angle index `side` and height fraction `v`:
// knobbly, and leaning in toward the top like the inside of a trunk.
float WallRadius(const HollowRoomDefinition& d, int side, float v) {
    float knob =
        0.08f *
        (FigureKit::Scatter(SEED, static_cast<uint32_t>(side % SIDES) * 7 + static_cast<uint32_t>(v * ROWS)) -
         0.5f);
    return d.radius * (1.0f - 0.22f * v * v + knob);
}

Vector3 WallPoint(const HollowRoomDefinition& d, int side, float v) {
    float a = TAU * side / SIDES;
    float r = WallRadius(d, side, v);
    // Angle 0 is +Z, the doorway; the wall starts a little below the floor.
    return {r * std::sin(a), v * d.height - (v == 0.0f ? 0.05f : 0.0f), r * std::cos(a)};
}

// Appends a quad facing the room's axis (inward).
void AddInwardQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 uvA, Vector2 uvC) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.uv.insert(m.uv.end(), {uvA, {uvC.x, uvA.y}, uvC, {uvA.x, uvC.y}});
    Vector3 n = glm::cross(b - a, c - a);
    Vector3 toAxis = -Vector3((a + c).x, 0.0f, (a + c).z);
    if (glm::dot(n, toAxis) >= 0.0f)
        m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

bool InDoorway(const HollowRoomDefinition& d, int side, int row) {
    float angle = TAU * (side + 0.5f) / SIDES;
    // However wide the room, the two sides facing the doorway always stay open: a narrow
    // doorway in a wide room would otherwise close the wall and leave its light outside.
    float halfArc = std::max(std::asin(std::min(1.0f, d.doorwayWidth * 0.5f / d.radius)), TAU / SIDES);
    float a = std::remainder(angle, TAU);
    return std::abs(a) < halfArc && (row + 0.5f) / ROWS * d.height < d.doorwayHeight;
}

Mesh Walls(const HollowRoomDefinition& d) {
    Mesh m;
    float around = TAU * d.radius;  // texture repeats once a metre
    for (int side = 0; side < SIDES; ++side)
        for (int row = 0; row < ROWS; ++row) {
            if (InDoorway(d, side, row))
                continue;
            float v0 = static_cast<float>(row) / ROWS, v1 = static_cast<float>(row + 1) / ROWS;
            AddInwardQuad(m, WallPoint(d, side, v0), WallPoint(d, side + 1, v0), WallPoint(d, side + 1, v1),
                          WallPoint(d, side, v1), {around * side / SIDES, d.height * v0},
                          {around * (side + 1) / SIDES, d.height * v1});
        }
    m.MakeFlat();
    m.name = "HollowWalls";
    return m;
}

Mesh Ceiling(const HollowRoomDefinition& d) {
    Mesh m;
    Vector3 apex{0.0f, d.height + d.radius * 0.6f, 0.0f};
    for (int side = 0; side < SIDES; ++side) {
        Vector3 a = WallPoint(d, side, 1.0f), b = WallPoint(d, side + 1, 1.0f);
        auto base = static_cast<uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {a, b, apex});
        m.uv.insert(m.uv.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}});
        // Facing down into the room.
        bool down = glm::cross(b - a, apex - a).y < 0.0f;
        m.triangles.insert(m.triangles.end(), {base, down ? base + 1 : base + 2, down ? base + 2 : base + 1});
    }
    m.MakeFlat();
    m.SetColor({0.55f, 0.42f, 0.3f, 1.0f});  // darker up in the dome, where the light does not reach
    m.name = "HollowCeiling";
    return m;
}

Mesh Floor(const HollowRoomDefinition& d) {
    ShapeBuilder b;
    // Concentric discs in alternating shades: the tree's growth rings.
    for (int ring = 0; ring < 5; ++ring) {
        // The outermost ring reaches under the walls, so no gap shows where they meet it.
        float r = d.radius * (ring == 0 ? 1.1f : 1.0f - ring * 0.18f);
        float shade = ring % 2 ? 0.82f : 1.0f;
        b.Add(MeshGenerator::Cylinder(r, 0.02f, SIDES), {0.0f, 0.01f + ring * 0.002f, 0.0f}, Vec3::zero,
              Vec3::one, {shade, shade, shade, 1.0f});
    }
    Mesh m = b.Build("HollowFloor");
    for (size_t i = 0; i < m.vertices.size(); ++i)
        m.uv[i] = Vector2(m.vertices[i].x, m.vertices[i].z) * 0.7f;
    return m;
}

Mesh Doorway(const HollowRoomDefinition& d) {
    // A panel of light just outside the wall, closing the whole gap the walls leave.
    float halfWidth = 0.0f, top = 0.0f, nearest = d.radius * 2.0f;
    for (int side = 0; side < SIDES; ++side)
        for (int row = 0; row < ROWS; ++row) {
            if (!InDoorway(d, side, row))
                continue;
            for (int s : {side, side + 1}) {
                Vector3 p = WallPoint(d, s, static_cast<float>(row + 1) / ROWS);
                halfWidth = std::max(halfWidth, std::abs(WallPoint(d, s, 0.0f).x));
                top = std::max(top, p.y);
                nearest = std::min(nearest, WallPoint(d, s, 0.0f).z);
            }
        }
    ShapeBuilder b;
    b.Add(MeshGenerator::Box({halfWidth * 2.0f + 0.1f, top + 0.05f, 0.02f}),
          {0.0f, top * 0.5f, d.radius * 1.1f});
    float w = d.doorwayWidth;
    // Its light on the floor, fading in toward the middle of the room.
    b.Add(MeshGenerator::Box({w * 0.9f, 0.01f, nearest * 0.7f}), {0.0f, 0.025f, nearest * 0.62f}, Vec3::zero,
          Vec3::one, {0.55f, 0.5f, 0.4f, 1.0f});
    return b.Build("HollowDoorway");
}

}  // namespace

GameObject* BuildHollowRoom(const HollowRoomDefinition& d) {
    const ArtTextures& art = ArtTextures::Shared();
    GameObject* room = FigureKit::AddJoint(d.parent, d.name, d.position, {0.0f, d.yaw, 0.0f});
    // Rooms differ in size, so their meshes are their own (there are only ten).
    FigureKit::AddPart(room, "Floor", std::make_shared<Mesh>(Floor(d)),
                       FigureKit::NewMaterial(d.name + " floor", Color(1.0f), art.woodFloor), Vec3::zero);
    FigureKit::AddPart(room, "Walls", std::make_shared<Mesh>(Walls(d)),
                       FigureKit::NewMaterial(d.name + " walls", Color(1.0f), art.woodWall), Vec3::zero);
    FigureKit::AddPart(room, "Ceiling", std::make_shared<Mesh>(Ceiling(d)),
                       FigureKit::NewMaterial(d.name + " ceiling", Color(1.0f), art.woodWall), Vec3::zero);
    FigureKit::AddPart(room, "Doorway", std::make_shared<Mesh>(Doorway(d)),
                       FigureKit::NewMaterial(d.name + " doorway", DAYLIGHT), Vec3::zero);
    // Inside its trunk, behind the dark mouth of the hole, the room is seen only by a
    // camera in it or at the door: from farther away it is not drawn at all.
    constexpr float kSeenWithin = 12.0f;
    for (size_t i = 0; i < room->childCount(); ++i)
        if (auto* renderer = room->child(i)->GetComponent<MeshRenderer>()) {
            renderer->maxDrawDistance = kSeenWithin;
            renderer->drawDistanceFollowsBias = false;
        }
    return room;
}

}  // namespace ho
