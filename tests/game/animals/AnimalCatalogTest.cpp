/*
 * Applies tuning from JSON to animals under one container and checks their fields and the messages
 * returned. An entry goes to the animals whose object name equals its key; the others keep their
 * defaults. The last test reads the game's own tuning file and checks limits that the chase
 * depends on.
 */
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "game/animals/AIScript.h"
#include "game/animals/AnimalCatalog.h"

namespace ho::test {
namespace {

struct AnimalCatalogTest : ::testing::Test {
    // Declared before the container, as members are built in this order and the world has to exist
    // when the first object is created.
    World world;
    GameObject* container = GameObject::Create("Animals");
    AIScript* Add(const char* name) {
        GameObject* o = GameObject::Create(name, container);
        o->SetActive(false);  // tuned, never started
        return o->AddComponent<AIScript>();
    }
};

TEST_F(AnimalCatalogTest, EveryAnimalTakesItsKindsValuesAndABadValueIsReportedOncePerKind) {
    AIScript* wolf1 = Add("Wolf");
    AIScript* wolf2 = Add("Wolf");
    AIScript* mouse = Add("Mouse");
    AIScript* other = Add("Heron");
    Json kinds = Json::parse(R"({
        "Wolf": {"maxHealth": 160, "pursuitSpeed": 8},
        "Mouse": {"walkSpeed": 2, "teeth": 3, "expGain": 8}
    })");
    std::vector<std::string> errors = AnimalCatalog::Apply(*container, kinds);
    for (AIScript* wolf : {wolf1, wolf2}) {
        EXPECT_EQ(wolf->maxHealth, 160);
        EXPECT_FLOAT_EQ(wolf->pursuitSpeed, 8.0f);
    }
    EXPECT_FLOAT_EQ(mouse->walkSpeed, 2.0f);
    EXPECT_EQ(mouse->expGain, 15) << "the values after a bad one keep their defaults";
    EXPECT_EQ(other->maxHealth, 100) << "not a kind of the catalogue";
    // One message for the mouse's unknown key; the heron, which has no entry, gives none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Mouse"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("teeth"), std::string::npos) << errors[0];
}

TEST_F(AnimalCatalogTest, AMissingOrBrokenFileIsOneMessageAndChangesNothing) {
    AIScript* wolf = Add("Wolf");
    std::vector<std::string> missing = AnimalCatalog::ApplyFile(*container, "/nonexistent/animals.json");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("/nonexistent/animals.json"), std::string::npos) << missing[0];
    // Valid JSON but not an object of kinds: again one message, and the wolf keeps its default.
    EXPECT_EQ(AnimalCatalog::Apply(*container, Json::array()).size(), 1u);
    EXPECT_EQ(wolf->maxHealth, 100);
}

TEST_F(AnimalCatalogTest, TheGameCatalogueTunesEveryKindTheForestHas) {
    const char* kinds[] = {"Mouse", "Snake", "Wild Squirrel", "Wolf", "Badger"};
    for (const char* kind : kinds)
        Add(kind);
    EXPECT_TRUE(
        AnimalCatalog::ApplyFile(*container, HOLLOWOAK_SOURCE_DIR "/content/tuning/animals.json").empty());
    // Add puts the animals into the container in the order of the list, so child i is of kind i.
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const AIScript& animal = *container->child(i)->GetComponent<AIScript>();
        SCOPED_TRACE(kinds[i]);
        EXPECT_GT(animal.attackRange - 0.5f, 0.0f) << "a chaser must stop short of its reach";
        EXPECT_LT(animal.pursuitSpeed, 10.0f) << "the squirrel (10 a second) can always run away";
    }
}

}  // namespace
}  // namespace ho::test
