// A new squirrel's first quest in the real summer scene, booted as the game boots it
// (start scene, menu, "Main") with the game's tuning: it is sent to find a home, the HUD
// marks the hollows ahead, and entering one pays the reward before the next quest comes.
#include <gtest/gtest.h>

#include <string>

#include "../MarkerOnScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"
#include "tests/game/BootedGame.h"

namespace ho::test {
namespace {

constexpr double FRAME = 0.02;

struct FindHomeScenario : ::testing::Test {
    World world;

    void SetUp() override { BootInto(world, "Main"); }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += FRAME)
            world.Frame(FRAME);
    }
    PlayerManager& player() { return *Managers::playerManager; }
    QuestSpawner& spawner() { return *Managers::questManager->questSpawner; }
    WindowGame& hud() { return *Managers::windowManager->windowGame; }
    // Game time until a quest runs, at most `limit`; negative if none came.
    double UntilQuest(double limit) {
        for (double t = 0; t < limit; t += FRAME) {
            if (spawner().curQuest)
                return t;
            world.Frame(FRAME);
        }
        return -1.0;
    }
};

TEST_F(FindHomeScenario, ANewSquirrelFindsAHomeByItsMarkerAndIsPaidSixty) {
    ASSERT_FALSE(player().house) << "a new squirrel has no home";
    Run(2.9);
    EXPECT_FALSE(spawner().curQuest) << "the first quest comes after the pause";
    ASSERT_GE(UntilQuest(2.0), 0.0);
    EXPECT_EQ(spawner().curQuestIndex, 0) << "nothing else may be offered without a home";
    EXPECT_EQ(hud().questName->text, "Find Home");
    EXPECT_EQ(hud().questProgress->text, "0/1");
    Run(0.1);

    // Each marker that shows sits where its hollow is on screen, whole on the screen.
    GameObject* markers = GameObject::Find("HomeImages");
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->childCount(), player().houses.size());
    const Camera& camera = *Camera::main();
    int shown = -1;
    for (size_t i = 0; i < markers->childCount(); ++i) {
        Image& marker = *markers->child(i)->GetComponent<Image>();
        if (!marker.enabled())
            continue;
        shown = static_cast<int>(i);
        ExpectHeldOnScreen(*marker.GetComponent<RectTransform>(), camera,
                           player().houses[i]->transform().position(), "marker " + std::to_string(i));
    }
    ASSERT_GE(shown, 0) << "some hollow lies ahead of the squirrel at the start";

    const int exp = player().curExp;
    player().playerScript->EnterHouseById(player().houses[shown]->houseId);
    EXPECT_EQ(player().house.get(), player().houses[shown].get());
    EXPECT_EQ(player().curExp, exp + 60);
    EXPECT_EQ(hud().questReward->text, "+60");
    EXPECT_FALSE(spawner().curQuest);
    for (size_t i = 0; i < markers->childCount(); ++i)
        EXPECT_FALSE(markers->child(i)->GetComponent<Image>()->enabled()) << "marker " << i;

    Run(2.9);
    EXPECT_FALSE(spawner().curQuest);
    EXPECT_GE(UntilQuest(5.0), 0.0) << "the next quest follows the pause";
    EXPECT_NE(spawner().curQuestIndex, 0);
}

}  // namespace
}  // namespace ho::test
