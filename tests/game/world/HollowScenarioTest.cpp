// The hollows and items of the real summer scene, booted as the game boots it (start scene,
// menu, "Main"), with the squirrel's mouth filled the way its pick action fills it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"
#include "game/world/ItemScript.h"
#include "tests/game/BootedGame.h"

namespace ho::test {
namespace {

// Boots a world of its own for each test and moves items by script instead of by input. Carry and
// Drop belong together: one fills the squirrel's mouth, the other empties it into a hollow.
struct HollowScenarioTest : ::testing::Test {
    World world;

    void SetUp() override { BootInto(world, "Main"); }
    PlayerManager& player() { return *Managers::playerManager; }
    // The first item of that name below "SlotToDrop", carried in the squirrel's mouth.
    ItemScript& Carry(const char* name) {
        GameObject* object = GameObject::Find("SlotToDrop")->FindChild(name);
        EXPECT_NE(object, nullptr) << name;
        ItemScript& item = *object->GetComponent<ItemScript>();
        PlayerScript& squirrel = *player().playerScript;
        // Picking changes the item's own state; the two squirrel fields below are what mark it as
        // carried. ItemDrop takes no argument and depends on them.
        item.Pick();
        squirrel.pickedItem = &item;
        squirrel.picked = true;
        return item;
    }
    void Drop(House& house) {
        // The mouth is emptied only after the drop, which still needs the carried item, and before
        // the next Carry fills it again.
        house.ItemDrop();
        player().playerScript->picked = false;
        player().playerScript->pickedItem.Reset();
    }
};

TEST_F(HollowScenarioTest, AnAcornCarriedIntoAHollowFillsItsHeap) {
    House& house = *player().houses.at(0);
    ASSERT_EQ(house.curFood, 0);
    // Totals are remembered and compared as differences, so the test does not depend on the values
    // the boot left.
    const int exp = player().curExp, total = player().totalCornForGame;
    ItemScript& acorn = Carry("Acorn");
    ASSERT_EQ(acorn.itemId, ItemScript::ItemResource::CORN);
    Drop(house);
    EXPECT_EQ(house.curFood, acorn.points);
    EXPECT_EQ(player().totalCornForGame, total + acorn.points);
    EXPECT_EQ(player().curExp, exp + 4);
    ASSERT_TRUE(house.foodHeapObj);
    EXPECT_TRUE(house.foodHeapObj->activeSelf());
    // Both counts are cast before dividing, as integer division would give 0 for a partly filled
    // heap. The scale runs from just above 0.2 to 0.9 when full.
    const float fill = static_cast<float>(house.curFood) / static_cast<float>(house.maxFood);
    EXPECT_NEAR(house.foodHeapObj->transform().localScale().x, 0.2f + 0.7f * fill, 1e-5f);
    EXPECT_EQ(acorn.state, ItemScript::ItemState::DISABLED) << "stored food is consumed";
}

TEST_F(HollowScenarioTest, TwentyBranchesBuildAHollowsNestAndAToadstoolIsNoStore) {
    House& house = *player().houses.at(3);
    ASSERT_FALSE(house.haveNest);
    ASSERT_TRUE(house.nestMesh);
    EXPECT_FALSE(house.nestMesh->enabled());
    // The nest is still counting at 19; the 20th branch completes it, resets the count to 0 and
    // sets the durability to 100.
    for (int i = 1; i <= 20; ++i) {
        Carry("Branch");
        Drop(house);
        if (i == 19) {
            EXPECT_EQ(house.NestText(), "19/20");
        }
    }
    EXPECT_TRUE(house.haveNest);
    EXPECT_EQ(house.curNest, 0);
    EXPECT_EQ(house.nestDurability, 100);
    EXPECT_TRUE(house.nestMesh->enabled());

    ItemScript& toadstool = Carry("Toadstool");
    EXPECT_LT(toadstool.quality, 0) << "a toadstool's quality is the harm it does";
    Drop(house);
    EXPECT_EQ(house.curFood, 0);
    // Refused food stays in the world, whereas the stored acorn of the test above is consumed.
    EXPECT_TRUE(toadstool.isExisted);
}

}  // namespace
}  // namespace ho::test
