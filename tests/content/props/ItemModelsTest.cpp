/*
 * Builds each item model listed in ITEMS and checks the object that comes out. One test looks at a
 * single item: its name, place, lone renderer and height. The other builds two of a kind and
 * checks that they share mesh and material although name and scale differ.
 */
#include "content/props/ItemModels.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace ho {
namespace {

struct ItemCase {
    ItemModel model;
    float minHeight, maxHeight;  // metres, for a squirrel to see and carry
};

// Both tests loop over this table, so a model left out of it goes untested here.
const ItemCase ITEMS[] = {
    {ItemModel::BERRIES, 0.1f, 0.2f},     {ItemModel::MUSHROOM, 0.12f, 0.22f},
    {ItemModel::ACORN, 0.1f, 0.18f},      {ItemModel::TOADSTOOL, 0.18f, 0.3f},
    {ItemModel::BRANCH, 0.03f, 0.12f},    {ItemModel::GOLDEN_ACORN, 0.25f, 0.5f},
    {ItemModel::ICE_ACORN, 0.15f, 0.32f},
};

// The name keeps its default, and the first test expects such an item to be named after its model.
ItemDefinition Item(ItemModel model, Vector3 position = Vec3::zero, float scale = 1.0f) {
    ItemDefinition d;
    d.model = model;
    d.position = position;
    d.scale = scale;
    return d;
}

TEST(ItemModelsTest, EachItemIsOneRendererStandingOnTheGround) {
    World world;
    for (const ItemCase& c : ITEMS) {
        SCOPED_TRACE(ItemModelName(c.model));
        GameObject* item = BuildItem(Item(c.model, {1.0f, 2.0f, 3.0f}));
        EXPECT_EQ(item->name, ItemModelName(c.model));
        EXPECT_EQ(item->transform().position(), Vector3(1.0f, 2.0f, 3.0f));
        // The item code hides the first renderer while the item is away: one must be all of it.
        EXPECT_EQ(item->GetComponentsInChildren<MeshRenderer>(true).size(), 1u);
        const Mesh& mesh = *item->GetComponent<MeshRenderer>()->mesh;
        EXPECT_EQ(mesh.Validate(), "");
        Bounds b = mesh.CalculateBounds();
        EXPECT_NEAR(b.min.y, 0.0f, 0.03f) << "rests on the ground, not in it or above it";
        // Measured from the box's own bottom, so a model sunk by the 0.03 allowed above is not
        // taken for a shorter one.
        float height = b.max.y - b.min.y;
        EXPECT_GE(height, c.minHeight);
        EXPECT_LE(height, c.maxHeight);
    }
}

TEST(ItemModelsTest, ItemsOfAKindShareMeshAndMaterialSoTheyDrawInstanced) {
    World world;
    for (const ItemCase& c : ITEMS) {
        SCOPED_TRACE(ItemModelName(c.model));
        auto* a = BuildItem(Item(c.model))->GetComponent<MeshRenderer>();
        // Scale and name belong to the object, so changing them must not cost a second mesh or
        // material.
        ItemDefinition other = Item(c.model, Vec3::zero, 2.0f);
        other.name = "Other";
        auto* b = BuildItem(other)->GetComponent<MeshRenderer>();
        EXPECT_EQ(a->mesh, b->mesh);
        EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
        EXPECT_EQ(b->transform().localScale(), Vector3(2.0f));
        EXPECT_EQ(b->gameObject().name, "Other");
    }
}

}  // namespace
}  // namespace ho
