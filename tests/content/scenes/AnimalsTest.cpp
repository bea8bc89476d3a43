// The forest's animals as the play scenes build them: each the kind, nature and beat the
// forest plan gave it, and its kind's values from the animal catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "LoadedScene.h"
#include "content/forest/ForestPlan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/animals/AIScript.h"

namespace ho::test {
namespace {

// Builds the forest plan again for the season of the scene under test ("Main" is summer, the other
// winter) and compares it, index by index, with the children of the scene's Animals root. Each
// animal's planned kind, nature and way points are checked first, then its reflected fields
// against the JSON catalogue entry of its name. The scene is the shared one from LoadedScene, so
// the test reads it and changes nothing.
class AnimalsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(AnimalsTest, EveryAnimalWalksItsPlannedBeatWithItsKindsValues) {
    World& world = LoadedScene::Get(GetParam());
    const ForestPlan plan = ForestPlan::Make(GetParam() == "Main" ? Season::SUMMER : Season::WINTER);
    std::ifstream file(HOLLOWOAK_SOURCE_DIR "/content/tuning/animals.json");
    const Json catalogue = Json::parse(file);
    GameObject* animals = world.activeScene().FindRoot("Animals");
    ASSERT_TRUE(animals);
    // Fatal, because the loop pairs child i with plan entry i: with unequal counts it could ask
    // for a child that is not there.
    ASSERT_EQ(animals->childCount(), plan.animals.size());
    EXPECT_EQ(plan.animals.size(), 38u);
    for (size_t i = 0; i < plan.animals.size(); ++i) {
        const AnimalPlan& planned = plan.animals[i];
        GameObject* animal = animals->child(i);
        SCOPED_TRACE(animal->name + " " + std::to_string(i));
        AIScript* ai = animal->GetComponent<AIScript>();
        ASSERT_TRUE(ai);
        EXPECT_TRUE(animal->GetComponent<NavMeshAgent>());
        EXPECT_EQ(static_cast<int>(ai->AIid), static_cast<int>(planned.kind));
        EXPECT_EQ(ai->aggressive, planned.aggressive);
        EXPECT_EQ(ai->wayPointsStatus, planned.stopHere) << "read from its way points at start";
        ASSERT_EQ(ai->wayPoints.size(), planned.wayPoints.size());
        for (size_t k = 0; k < planned.wayPoints.size(); ++k)
            EXPECT_LT(glm::distance(ai->wayPoints[k], planned.wayPoints[k]), 1.0f) << "way point " << k;
        ASSERT_TRUE(catalogue.contains(animal->name));
        const Json& values = catalogue.at(animal->name);
        for (auto value = values.begin(); value != values.end(); ++value) {
            // The catalogue's keys are looked up as reflected field names, so a misspelt or
            // renamed key stops the test here. Fields the catalogue leaves out are not compared.
            auto field = FindField([ai](Reflector& r) { ai->Reflect(r); }, value.key());
            ASSERT_TRUE(field) << value.key();
            EXPECT_EQ(field->Get(), value.value()) << value.key();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seasons, AnimalsTest, ::testing::Values("Main", "Winter"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace ho::test
