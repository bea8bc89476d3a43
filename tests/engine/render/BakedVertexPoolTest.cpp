// The shared vertex pool: ranges handed out and taken back, and meshes' copies that stay
// where their triangles point when a mesh outgrows its room among others.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "engine/render/MeshGenerator.h"
#include "engine/render/WindowDriver.h"
#include "engine/render/internal/BakedMesh.h"
#include "engine/render/internal/BakedVertexPool.h"
#include "engine/render/internal/MeshCache.h"

namespace ho::test {
namespace {

class BakedVertexPoolTest : public ::testing::Test {
protected:
    BakedVertexPoolTest() : driver_(WindowDefinition::Offscreen({64, 64})) {}
    void SetUp() override {
        ASSERT_EQ(driver_.Open(), "");
        glGenBuffers(1, &indexBuffer_);
        pool_ = std::make_unique<BakedVertexPool>(indexBuffer_);
    }
    void TearDown() override {
        pool_.reset();
        glDeleteBuffers(1, &indexBuffer_);
    }
    // The pool's GL buffer as it stands.
    std::vector<BakedVertex> ReadBack() {
        std::vector<BakedVertex> v(pool_->capacity());
        glBindVertexArray(pool_->vertexArray());
        GLint buffer = 0;
        glGetVertexAttribiv(BakedVertex::POSITION, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(v.size() * sizeof(BakedVertex)),
                           v.data());
        glBindVertexArray(0);
        return v;
    }

    WindowDriver driver_;
    GLuint indexBuffer_ = 0;
    std::unique_ptr<BakedVertexPool> pool_;
};

TEST_F(BakedVertexPoolTest, FreedRangesAreHandedOutAgainAndJoinTheirNeighbours) {
    EXPECT_EQ(pool_->Allocate(10), 0u);
    EXPECT_EQ(pool_->Allocate(10), 10u);
    EXPECT_EQ(pool_->Allocate(10), 20u);
    pool_->Free(0, 10);
    EXPECT_EQ(pool_->Allocate(4), 0u) << "the first hole that fits";
    EXPECT_EQ(pool_->Allocate(7), 30u) << "the hole left is too small";
    pool_->Free(10, 10);
    EXPECT_EQ(pool_->Allocate(16), 4u) << "a freed range joins the hole beside it";
    pool_->Free(0, 4);
    pool_->Free(4, 16);
    pool_->Free(20, 10);
    pool_->Free(30, 7);
    EXPECT_EQ(pool_->Allocate(37), 0u) << "everything freed is one range from the start";
}

TEST_F(BakedVertexPoolTest, EveryTriangleStillPointsAtItsOwnCopyAfterAMeshMoves) {
    MeshCache meshes;
    const PreparedMeshRef& cube = meshes.Get(std::make_shared<Mesh>(MeshGenerator::Box()));
    const PreparedMeshRef& ball = meshes.Get(std::make_shared<Mesh>(MeshGenerator::Sphere(0.5f, 6, 4)));
    ASSERT_TRUE(cube && ball);
    // A buffer big enough already, so the move below happens without the buffer being
    // replaced (which would rewrite everything anyway).
    const size_t room = pool_->Allocate(4096);
    pool_->Reserve();
    pool_->Free(room, 4096);
    const uint64_t generation = pool_->generation();
    BakedMesh cubes(cube, *pool_), balls(ball, *pool_);
    auto at = [](float x) {
        return InstanceData{glm::translate(Matrix4x4(1.0f), {x, 0, 0}), Color(1.0f), {1, 1, 0, 0}, 0};
    };
    struct Placed {
        BakedMesh* mesh;
        ObjectId owner;
        float x;
        uint32_t slot;
    };
    std::vector<Placed> placed;
    auto place = [&](BakedMesh& m, float x, uint64_t frame) {
        ObjectId owner{static_cast<uint32_t>(placed.size() + 1), 1};
        placed.push_back({&m, owner, x, m.Place(owner, at(x), frame)});
    };
    place(cubes, 5.0f, 1);  // not at 0, where a buffer never written reads
    place(balls, 10.0f, 1);
    pool_->Reserve();
    cubes.Upload();
    balls.Upload();
    // Four more cubes: more than the cubes' room, which lies before the balls'.
    for (float x : {20.0f, 30.0f, 40.0f, 50.0f})
        place(cubes, x, 2);
    for (Placed& p : placed)  // every copy placed again this frame, as the renderer does
        p.slot = p.mesh->Place(p.owner, at(p.x), 2);
    pool_->Reserve();
    ASSERT_EQ(pool_->generation(), generation) << "the buffer was replaced: the move is not tested";
    cubes.Upload();
    balls.Upload();

    const std::vector<BakedVertex> gpu = ReadBack();
    const Vector4 everywhere[6] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1},
                                   {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    for (const Placed& p : placed) {
        std::vector<uint32_t> indices;
        ASSERT_GT(p.mesh->AppendFacing(p.slot, {p.x, 0, -10}, everywhere, indices), 0u);
        for (uint32_t i : indices) {
            ASSERT_LT(i, gpu.size());
            EXPECT_NEAR(gpu[i].position.x, p.x, 0.51f) << "a triangle of the copy at x = " << p.x;
        }
    }
}

}  // namespace
}  // namespace ho::test
