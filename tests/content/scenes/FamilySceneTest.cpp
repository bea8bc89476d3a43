// The family's figures in the two play scenes as the game loads them: the potential
// spouses of the summer forest, the spouse and child of every hollow, and the child's bar
// and need icon that hang over the summer's child.
#include <gtest/gtest.h>

#include "LoadedScene.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/family/ChildNeedsScript.h"
#include "game/family/ChildScript.h"
#include "game/family/FamilyHideScript.h"
#include "game/family/HouseWife.h"
#include "game/family/HouseWinterFamily.h"
#include "game/family/OutsideWife.h"
#include "game/ui/BillBoardSprite.h"

namespace ho::test {
namespace {

// Looks up the family's figures by name in scenes loaded through LoadedScene and checks how they
// are put together: their components, layers, trigger volumes and references to other objects.
// Three of the tests read the summer scene alone; the one about the hollows goes through both
// seasons. The World is shared between tests, so they only read it, and an object found in one
// scene must not be used after the other has been asked for.
TEST(FamilySceneTest, SixSpousesWaitInTheSummerForestEachWithAHeartAndAVolumeOnItsLayer) {
    World& world = LoadedScene::Get("Main");
    GameObject* wifes = world.activeScene().FindRoot("wifes");
    ASSERT_NE(wifes, nullptr);
    EXPECT_EQ(wifes->tag, "AI");
    std::vector<OutsideWife*> spouses = wifes->GetComponentsInChildren<OutsideWife>(true);
    EXPECT_EQ(spouses.size(), 6u);
    for (OutsideWife* spouse : spouses) {
        EXPECT_EQ(spouse->gameObject().layer, Layers::SPOUSES);
        const Collider* volume = spouse->GetComponent<Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
        EXPECT_TRUE(spouse->_mesh);
        EXPECT_TRUE(spouse->_animator);
        ASSERT_TRUE(spouse->iconMesh) << "the heart over its head";
        EXPECT_TRUE(spouse->iconMesh->sprite);
    }
}

TEST(FamilySceneTest, EveryHollowsSpouseAndChildHideFarAwayAndTheSpouseOffersAChild) {
    for (const char* scene : {"Main", "Winter"}) {
        World& world = LoadedScene::Get(scene);
        // Looked up anew on each pass: asking for "Winter" destroys the World that held "Main",
        // and the pointers of the first pass with it.
        GameObject* houses = world.activeScene().FindRoot("Houses");
        ASSERT_NE(houses, nullptr);
        for (size_t i = 0; i < houses->childCount(); ++i) {
            GameObject* hollow = houses->child(i);
            GameObject* wife = hollow->FindChild("Wife");
            GameObject* kid = hollow->FindChild("Kid");
            ASSERT_TRUE(wife && kid) << scene << " " << hollow->name;
            EXPECT_NE(wife->GetComponent<HouseWife>(), nullptr) << scene << " " << hollow->name;
            EXPECT_TRUE(wife->GetComponent<Collider>() && wife->GetComponent<Collider>()->isTrigger());
            for (GameObject* figure : {wife, kid}) {
                const bool summer = std::string(scene) == "Main";
                // Comparing presence with the season checks both directions: in summer a figure
                // must have FamilyHideScript and must not have HouseWinterFamily, in winter the
                // reverse. A figure carrying both fails in either scene.
                EXPECT_EQ(figure->GetComponent<FamilyHideScript>() != nullptr, summer) << scene;
                EXPECT_EQ(figure->GetComponent<HouseWinterFamily>() != nullptr, !summer) << scene;
            }
        }
    }
}

TEST(FamilySceneTest, TheChildsBarAndNeedIconAreOverlayImagesThatFollowTheSummersChild) {
    World& world = LoadedScene::Get("Main");
    const Scene& scene = world.activeScene();
    GameObject* child = scene.FindRoot("Squirrel_Child");
    ASSERT_NE(child, nullptr);
    for (const char* name : {"ChildProgressBillboard", "ChildIconBillboard"}) {
        GameObject* billboard = scene.FindRoot(name);
        ASSERT_NE(billboard, nullptr) << name;
        EXPECT_NE(billboard->GetComponent<Canvas>(), nullptr) << name;
        const BillBoardSprite* follow = billboard->GetComponent<BillBoardSprite>();
        ASSERT_NE(follow, nullptr) << name;
        // Compares the object itself, not its name, so a billboard that follows another object
        // fails even if that one is called the same.
        EXPECT_EQ(follow->targetObj.get(), child) << name;
        EXPECT_NE(billboard->GetComponentInChildren<Image>(true), nullptr) << name;
    }
    EXPECT_NE(GameObject::Find("ChildProgressImage")->GetComponent<Image>(), nullptr);
    EXPECT_NE(GameObject::Find("ChildProgressImageAnim")->GetComponent<Image>(), nullptr);
    EXPECT_NE(GameObject::Find("ChildSlotToPick"), nullptr);
}

TEST(FamilySceneTest, TheSummersChildWalksRidesOnTheSquirrelsSeatAndFeelsOnlyTheSquirrelAndWater) {
    World& world = LoadedScene::Get("Main");
    GameObject* child = world.activeScene().FindRoot("Squirrel_Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->layer, Layers::FAMILY);
    const NavMeshAgent* agent = child->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 2.0f);
    const Collider* volume = child->GetComponent<Collider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
    const ChildScript* behaviour = child->GetComponent<ChildScript>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->backPosObj.get(), GameObject::Find("ChildSeat"));
    const ChildNeedsScript* needs = child->GetComponent<ChildNeedsScript>();
    ASSERT_NE(needs, nullptr);
    // Fatal, because the loop below indexes the list up to CHILD_NEED_KINDS and would read past
    // the end of a shorter one.
    ASSERT_EQ(needs->childNeedChance.size(), static_cast<size_t>(CHILD_NEED_KINDS));
    // The two sides must agree for every need: SLEEP may have no chance above zero, and each of
    // the others must have one. A need left at zero by the tuning fails here as surely as a chance
    // given to SLEEP.
    for (int i = 0; i < CHILD_NEED_KINDS; ++i)
        EXPECT_EQ(needs->childNeedChance[static_cast<size_t>(i)] > 0.0f, i != static_cast<int>(ChildNeed::SLEEP))
            << "the tuned chance of need " << i;

    // True means that the pair of layers is ignored, so the first loop lists what the child's
    // volume must not notice and the second what it must. A layer in neither loop is not checked.
    const PhysicsWorld& physics = *world.GetSystem<PhysicsWorld>();
    for (int layer : {Layers::TRIGGERS, Layers::ITEMS, Layers::GROUND, Layers::ANIMALS})
        EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::FAMILY, layer)) << layer;
    for (int layer : {Layers::DEFAULT, Layers::WATER})
        EXPECT_FALSE(physics.GetIgnoreLayerCollision(Layers::FAMILY, layer)) << layer;
}

}  // namespace
}  // namespace ho::test
