/*
 * Builds a hollow's room at radius 1.6 and again at 2.4, and checks its parts by their meshes. The
 * walls are walked triangle by triangle, for facing and for leaving the doorway free, while the
 * floor and the doorway's light are judged by their bounding boxes. The checks take the room's
 * axis as x = z = 0 and the doorway as lying towards +z.
 */
#include "content/props/HollowRoom.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace ho {
namespace {

// The default room, and a wide one whose narrow doorway spans less than one side of its wall.
class HollowRoomTest : public ::testing::TestWithParam<float> {};

TEST_P(HollowRoomTest, WallsFaceInwardAndLeaveTheDoorwayOpenBehindItsLight) {
    World world;
    HollowRoomDefinition def;
    def.radius = GetParam();
    GameObject* room = BuildHollowRoom(def);
    for (const char* part : {"Floor", "Walls", "Ceiling", "Doorway"})
        ASSERT_NE(room->FindChild(part), nullptr) << part;
    const Mesh& walls = *room->FindChild("Walls")->GetComponent<MeshRenderer>()->mesh;
    EXPECT_EQ(walls.Validate(), "");
    float widest = 0.0f;
    int inDoorway = 0;
    for (size_t t = 0; t + 2 < walls.triangles.size(); t += 3) {
        Vector3 c = (walls.vertices[walls.triangles[t]] + walls.vertices[walls.triangles[t + 1]] +
                     walls.vertices[walls.triangles[t + 2]]) /
                    3.0f;
        // The first corner's normal stands for the whole triangle, and height is left out of the
        // dot product, so a leaning wall still passes.
        Vector3 n = walls.normals[walls.triangles[t]];
        EXPECT_GT(glm::dot(n, -Vector3(c.x, 0.0f, c.z)), 0.0f) << "a wall facing out of the room";
        widest = std::max(widest, glm::length(Vector2(c.x, c.z)));
        // Counts centres within 0.4 of the width to either side and below 0.8 of the height, which
        // spares the wall bordering the opening; z > 0 leaves out the wall opposite.
        inDoorway += c.z > 0.0f && std::abs(c.x) < def.doorwayWidth * 0.4f && c.y < def.doorwayHeight * 0.8f;
    }
    EXPECT_EQ(inDoorway, 0) << "wall across the doorway";
    // The floor reaches under the walls, and the light fills the opening from outside it.
    Bounds floor = room->FindChild("Floor")->GetComponent<MeshRenderer>()->mesh->CalculateBounds();
    EXPECT_GE(floor.max.x, widest);
    Bounds light = room->FindChild("Doorway")->GetComponent<MeshRenderer>()->mesh->CalculateBounds();
    EXPECT_GE(light.max.z, def.radius);
    EXPECT_LT(light.max.z, def.radius * 1.2f) << "light out beyond the wall";
    EXPECT_GE(light.max.x, def.doorwayWidth * 0.5f);
    EXPECT_GE(light.max.y, def.doorwayHeight);
    EXPECT_GT(room->FindChild("Doorway")->GetComponent<MeshRenderer>()->sharedMaterial()->color.r, 1.0f)
        << "brighter than white, so it reads as light";
}

INSTANTIATE_TEST_SUITE_P(Radii, HollowRoomTest, ::testing::Values(1.6f, 2.4f));

}  // namespace
}  // namespace ho
