/*
 * Checks how ItemCatalog turns JSON entries, keyed by object name, into ItemScript components on
 * the objects below a container. The first test passes a small inline catalogue with two bad keys
 * and reads the returned error list. The second loads the game's own items.json and compares ids
 * and food flags. No frame is run, so only the attaching itself is tested.
 */
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "game/world/ItemCatalog.h"
#include "game/world/ItemScript.h"

namespace ho::test {
namespace {

TEST(ItemCatalogTest, EveryNamedItemGetsItsKindAndBuriedOnesAreMarked) {
    World world;
    GameObject* container = GameObject::Create("SlotToDrop");
    GameObject* berry = GameObject::Create("Berry", container);
    GameObject* buried = GameObject::Create("Buried", container);
    // Branch hangs one level deeper, so this covers both the search through nested objects and the
    // mark given for lying under Buried.
    GameObject* branch = GameObject::Create("Branch", buried);
    GameObject* rock = GameObject::Create("Rock", container);
    // Branch mixes valid keys with an unknown one, colour, and a string where quality needs a
    // number; the valid ones must still be applied.
    Json kinds = Json::parse(R"({
        "Berry": {"quality": 12},
        "Branch": {"itemId": 11, "isFood": false, "spawnInterval": 15, "colour": 3, "quality": "high"}
    })");
    std::vector<std::string> errors = ItemCatalog::Attach(*container, kinds);

    ASSERT_TRUE(berry->GetComponent<ItemScript>());
    ASSERT_TRUE(branch->GetComponent<ItemScript>());
    EXPECT_FALSE(rock->GetComponent<ItemScript>()) << "not a kind of the catalogue";
    EXPECT_FALSE(buried->GetComponent<ItemScript>());
    const ItemScript& b = *branch->GetComponent<ItemScript>();
    EXPECT_EQ(b.itemId, ItemScript::ItemResource::BRANCH);
    EXPECT_FALSE(b.isFood);
    EXPECT_FLOAT_EQ(b.spawnInterval, 15.0f);
    EXPECT_EQ(b.quality, 10) << "a bad value leaves the default";
    EXPECT_TRUE(b.isBurried);
    EXPECT_FALSE(berry->GetComponent<ItemScript>()->isBurried);
    EXPECT_EQ(berry->GetComponent<ItemScript>()->quality, 12);
    // The list is read by index, so colour has to be reported before quality.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Branch.colour"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Branch.quality"), std::string::npos) << errors[1];

    EXPECT_EQ(ItemCatalog::AttachFile(*container, "/nonexistent/items.json").size(), 1u);
}

TEST(ItemCatalogTest, TheGameCatalogueGivesEveryKindItsId) {
    World world;
    GameObject* container = GameObject::Create("SlotToDrop");
    // The order matters: objects are created in table order and matched by child index below.
    const std::pair<const char*, ItemScript::ItemResource> kinds[] = {
        {"Berry", ItemScript::ItemResource::BERRY},
        {"Mushroom", ItemScript::ItemResource::MUSHROOM},
        {"Acorn", ItemScript::ItemResource::CORN},
        {"Toadstool", ItemScript::ItemResource::BAD_FOOD},
        {"Branch", ItemScript::ItemResource::BRANCH}};
    for (const auto& kind : kinds)
        GameObject::Create(kind.first, container);
    EXPECT_TRUE(
        ItemCatalog::AttachFile(*container, HOLLOWOAK_SOURCE_DIR "/content/tuning/items.json").empty());
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const ItemScript* item = container->child(i)->GetComponent<ItemScript>();
        ASSERT_TRUE(item) << kinds[i].first;
        EXPECT_EQ(item->itemId, kinds[i].second) << kinds[i].first;
        // Toadstool counts as food despite its BAD_FOOD id; only Branch does not.
        EXPECT_EQ(item->isFood, kinds[i].second != ItemScript::ItemResource::BRANCH) << kinds[i].first;
    }
}

}  // namespace
}  // namespace ho::test
