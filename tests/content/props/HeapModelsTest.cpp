/*
 * Builds the food heap, the snow heap and the nest in a bare World and checks the meshes they
 * carry. The shapes must be valid, closed and resting at height zero; the nest's base must fit
 * under its built bowl; two food heaps must share a mesh but not a material. Each test declares
 * its World before it builds anything, and meshes are read through MeshOf.
 */
#include "content/props/HeapModels.h"

#include <gtest/gtest.h>

#include "MeshChecks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace ho {
namespace {

// Dereferences unchecked: the object must itself carry a MeshRenderer with a mesh, and the
// reference is good only while that mesh lives.
const Mesh& MeshOf(GameObject* o) {
    return *o->GetComponent<MeshRenderer>()->mesh;
}

TEST(HeapModelsTest, HeapsAreClosedValidShapesOnTheGround) {
    World world;
    GameObject* nest = BuildNest({});
    struct Case {
        const char* name;
        const Mesh& mesh;
    } cases[] = {{"food heap", MeshOf(BuildFoodHeap({}))},
                 {"snow heap", MeshOf(BuildSnowHeap({}))},
                 {"built nest", MeshOf(nest->FindChild("NestBuilt"))},
                 {"nest base", MeshOf(nest->FindChild("NestBase"))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh.Validate(), "");
        EXPECT_EQ(test::OpenEdges(c.mesh), 0u) << "a hole in the surface";
        EXPECT_NEAR(c.mesh.CalculateBounds().min.y, 0.0f, 0.03f);
    }
}

TEST(HeapModelsTest, NestHasABuiltLookThatHidesItsBase) {
    World world;
    GameObject* nest = BuildNest({.position = {1.0f, 0.0f, 2.0f}});
    EXPECT_EQ(nest->name, "Nest");
    EXPECT_EQ(nest->transform().position(), Vector3(1.0f, 0.0f, 2.0f));
    GameObject* built = nest->FindChild("NestBuilt");
    GameObject* base = nest->FindChild("NestBase");
    ASSERT_TRUE(built && base);
    // The base lies within the bowl's footprint and below its rim, so the bowl covers it.
    Bounds bowl = MeshOf(built).CalculateBounds(), twigs = MeshOf(base).CalculateBounds();
    // Both boxes are in their meshes' own coordinates, so comparing them takes for granted that
    // the two children are placed alike under the nest.
    EXPECT_GE(twigs.min.x, bowl.min.x);
    EXPECT_LE(twigs.max.x, bowl.max.x);
    EXPECT_GE(twigs.min.z, bowl.min.z);
    EXPECT_LE(twigs.max.z, bowl.max.z);
    EXPECT_LT(twigs.max.y, bowl.max.y);
    // Hiding the built nest (no nest yet) leaves the base to mark the spot.
    built->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_TRUE(base->GetComponent<MeshRenderer>()->isActiveAndEnabled());
}

TEST(HeapModelsTest, EachFoodHeapTilesItsOwnTextureAcrossTheWholeMound) {
    World world;
    auto* a = BuildFoodHeap({})->GetComponent<MeshRenderer>();
    auto* b = BuildFoodHeap({.name = "FoodHeap 2"})->GetComponent<MeshRenderer>();
    EXPECT_EQ(a->mesh, b->mesh);
    EXPECT_NE(a->sharedMaterial(), b->sharedMaterial()) << "one hollow's fill must not retile another's heap";
    ASSERT_NE(a->sharedMaterial()->mainTexture, nullptr);
    // Texture coordinates span the footprint once, so the tiling the hollow sets is the repeat count.
    Vector2 lo{1e9f}, hi{-1e9f};
    // The extremes start far outside any sensible coordinate, so the first one replaces both.
    // Coordinates running from 0 to 2 would leave hi at 2, past the 1.15 allowed below.
    for (Vector2 uv : a->mesh->uv) {
        lo = glm::min(lo, uv);
        hi = glm::max(hi, uv);
    }
    EXPECT_NEAR(lo.x, 0.0f, 0.15f);
    EXPECT_NEAR(hi.x, 1.0f, 0.15f);
    EXPECT_NEAR(lo.y, 0.0f, 0.15f);
    EXPECT_NEAR(hi.y, 1.0f, 0.15f);
}

}  // namespace
}  // namespace ho
