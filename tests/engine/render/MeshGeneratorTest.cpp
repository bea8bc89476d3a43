/*
 * Builds meshes with MeshGenerator and checks their geometry from the raw index and vertex arrays.
 * Closed shapes run through one parameterized test, in smooth and flat style, that compares size,
 * winding and normals. Open surfaces, merging and the handling of malformed input have tests of
 * their own. `Validate` returns an empty string for a consistent mesh and otherwise a message
 * naming the problem.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/MeshGenerator.h"

namespace ho {
namespace {

// `make` takes the style as an argument so that one case can be built both smooth and flat;
// `expectedSize` is the full extent along x, y and z, not half of it.
struct ShapeCase {
    const char* name;
    std::function<Mesh(const MeshStyle&)> make;
    Vector3 expectedSize;
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// The renderer culls back faces, so a single triangle wound the wrong way is a hole.
TEST_P(ShapeTest, IsValidSizedAndEveryFaceLooksOutwards) {
    for (bool flat : {false, true}) {
        Mesh m = GetParam().make({.flat = flat, .color = {0.5f, 0.25f, 1.0f, 1.0f}});
        ASSERT_EQ(m.Validate(), "");
        ASSERT_GT(m.triangleCount(), 0u);
        Bounds b = m.CalculateBounds();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.max[i] - b.min[i], GetParam().expectedSize[i], 1e-3f) << i;
        for (size_t t = 0; t < m.triangles.size(); t += 3) {
            Vector3 a = m.vertices[m.triangles[t]], p = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
            // The cross product points to the side from which the corners run in winding order.
            // These shapes are convex, so that side must face away from the centre of the bounds.
            // The strict comparison also rejects triangles without area, whose cross product is
            // zero.
            Vector3 faceNormal = glm::cross(p - a, c - a);
            EXPECT_GT(glm::dot(faceNormal, (a + p + c) / 3.0f - b.center()), 0.0f) << "triangle " << t / 3;
            // Shading normals agree with the winding.
            EXPECT_GT(glm::dot(faceNormal, m.normals[m.triangles[t]]), 0.0f) << "normal of triangle " << t / 3;
        }
        EXPECT_EQ(m.colors.front(), Color(0.5f, 0.25f, 1.0f, 1.0f));
        if (flat) {
            // A flat face has one normal for its corners; the first and third are compared.
            for (size_t t = 0; t < m.triangles.size(); t += 3)
                EXPECT_EQ(m.normals[m.triangles[t]], m.normals[m.triangles[t + 2]]);
        }
    }
}

// Sizes follow from the arguments: a radius of 1 gives a width of 2, and the capsule's height of 3
// already includes its round ends.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"Box", [](const MeshStyle& s) { return MeshGenerator::Box({1, 2, 3}, s); }, {1, 2, 3}},
        ShapeCase{"Sphere", [](const MeshStyle& s) { return MeshGenerator::Sphere(0.5f, 16, 8, s); }, {1, 1, 1}},
        ShapeCase{"Capsule", [](const MeshStyle& s) { return MeshGenerator::Capsule(0.5f, 3.0f, 12, s); }, {1, 3, 1}},
        ShapeCase{"Cylinder", [](const MeshStyle& s) { return MeshGenerator::Cylinder(1.0f, 2.0f, 16, s); },
                  {2, 2, 2}},
        ShapeCase{"Cone", [](const MeshStyle& s) { return MeshGenerator::Cone(1.0f, 3.0f, 16, s); }, {2, 3, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshGeneratorTest, OpenSurfacesFaceUp) {
    std::vector<float> heights = {0, 1, 0, 1, 2, 1};  // 3 columns, 2 rows
    for (const Mesh& m : {MeshGenerator::Plane({4, 4}, 3), MeshGenerator::HeightField(heights, 3, 2, {1, 2})}) {
        ASSERT_EQ(m.Validate(), "");
        for (size_t t = 0; t < m.triangles.size(); t += 3) {
            Vector3 a = m.vertices[m.triangles[t]];
            // A positive y in the cross product means that the triangle is wound to be seen from
            // above.
            EXPECT_GT(glm::cross(m.vertices[m.triangles[t + 1]] - a, m.vertices[m.triangles[t + 2]] - a).y, 0.0f);
        }
    }
    Mesh field = MeshGenerator::HeightField(heights, 3, 2, {1, 2});
    EXPECT_EQ(field.vertexCount(), 6u);
    // Heights are stored row by row, so index 4 is 1 * 3 + 1 with height 2. Cells of 1 by 2 put it
    // at x = 1, z = 2.
    EXPECT_EQ(field.vertices[4], Vector3(1, 2, 2)) << "column 1 of row 1";
}

TEST(MeshGeneratorTest, HeightFieldOfTheWrongSizeIsEmptyAndSaysWhy) {
    LogCapture log;
    // A 2 by 2 field needs four heights and gets three. The next call has a negative column count,
    // which must also give an empty mesh.
    EXPECT_EQ(MeshGenerator::HeightField({0, 1, 2}, 2, 2, {1, 1}).vertexCount(), 0u);
    EXPECT_EQ(MeshGenerator::HeightField({}, -1, 5, {1, 1}).vertexCount(), 0u);
    EXPECT_TRUE(log.Contains("height field"));
}

TEST(MeshGeneratorTest, MergePlacesPartsAndKeepsMirroredPartsFacingOut) {
    Mesh box = MeshGenerator::Box();
    Matrix4x4 moved = glm::translate(Matrix4x4(1.0f), Vector3(10, 0, 0));
    // A negative scale on one axis reverses the winding, so Merge has to turn these triangles
    // round again to keep them visible from outside.
    Matrix4x4 mirrored = glm::scale(Matrix4x4(1.0f), Vector3(-1, 1, 1));
    // The part with a null mesh adds nothing, which is why the vertex count is exactly two boxes.
    Mesh merged = MeshGenerator::Merge({{&box, moved, {1, 0, 0, 1}}, {&box, mirrored}, {nullptr}});
    ASSERT_EQ(merged.Validate(), "");
    EXPECT_EQ(merged.vertexCount(), 2 * box.vertexCount());
    EXPECT_EQ(merged.CalculateBounds().max.x, 10.5f);
    EXPECT_EQ(merged.colors.front(), Color(1, 0, 0, 1));
    // Starts at the second part's triangles. That box is centred on the origin, so a triangle's
    // own centre serves as its outward direction.
    for (size_t t = box.triangles.size(); t < merged.triangles.size(); t += 3) {
        Vector3 a = merged.vertices[merged.triangles[t]], b = merged.vertices[merged.triangles[t + 1]],
                c = merged.vertices[merged.triangles[t + 2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0.0f);
    }
}

TEST(MeshTest, ValidateNamesWhatIsWrong) {
    Mesh m = MeshGenerator::Box();
    m.triangles.push_back(0);
    EXPECT_NE(m.Validate().find("whole number"), std::string::npos);
    // Two more indices complete the triangle begun above, so the count is divisible by three again
    // and the complaint must now be about index 999.
    m.triangles.insert(m.triangles.end(), {0, 999});
    EXPECT_NE(m.Validate().find("999"), std::string::npos);
    m = MeshGenerator::Box();
    m.uv.pop_back();
    EXPECT_NE(m.Validate().find("uvs"), std::string::npos);
}

TEST(MeshTest, MakeFlatDropsTrianglesThatNameMissingVertices) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // The second triangle names vertex 7 of a mesh that has three, so one triangle is left.
    m.triangles = {0, 1, 2, 0, 1, 7};
    m.MakeFlat();
    EXPECT_EQ(m.Validate(), "");
    EXPECT_EQ(m.triangleCount(), 1u);
}

}  // namespace
}  // namespace ho
