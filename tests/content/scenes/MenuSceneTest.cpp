// The menu's backdrop: a glade round a tree, seen by a camera that drifts slowly round it.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/ContentScenes.h"
#include "content/scenes/MenuCameraDrift.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/core/Managers.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowMenu.h"

namespace ho::test {
namespace {

TEST(MenuSceneTest, CameraCirclesTheTreeSlowlyAndKeepsLookingAtIt) {
    World world;
    RegisterContentScenes(world);
    world.LoadSceneAsync("Menu");
    world.Frame(1.0 / 60.0);
    Camera* camera = Camera::main(world);
    ASSERT_NE(camera, nullptr);
    auto* drift = camera->GetComponent<MenuCameraDrift>();
    ASSERT_NE(drift, nullptr);
    Vector3 before = camera->transform().position();

    for (int i = 0; i < 600; ++i)
        world.Frame(1.0 / 60.0);  // ten seconds

    Vector3 after = camera->transform().position();
    Vector3 pivot = drift->pivot;
    auto flatDistance = [&](Vector3 p) { return std::hypot(p.x - pivot.x, p.z - pivot.z); };
    EXPECT_NEAR(flatDistance(before), drift->radius, 1e-3f);
    EXPECT_NEAR(flatDistance(after), drift->radius, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    // Ten seconds at its speed turn it through 25 degrees: moving, but slowly.
    float turned =
        glm::degrees(std::acos(glm::dot(glm::normalize(Vector2(before.x - pivot.x, before.z - pivot.z)),
                                        glm::normalize(Vector2(after.x - pivot.x, after.z - pivot.z)))));
    EXPECT_NEAR(turned, drift->degreesPerSecond * 10.0f, 0.5f);
    Vector3 toTree = glm::normalize(pivot + Vector3{0.0f, drift->lookHeight, 0.0f} - after);
    EXPECT_GT(glm::dot(camera->transform().forward(), toTree), 0.999f);
}

// The tuning gives the main menu its two outside links: our own pages, on the web.
TEST(MenuSceneTest, TheMenusOutsideLinksAreOurOwnWebPages) {
    World world;
    RegisterContentScenes(world);
    world.LoadSceneAsync("Preload");
    world.Frame(1.0 / 60.0);
    ASSERT_TRUE(Managers::windowManager && Managers::windowManager->windowMenu);
    for (const std::string& link : Managers::windowManager->windowMenu->outsideLinks) {
        EXPECT_TRUE(Application::IsOpenableURL(link)) << link;
        EXPECT_EQ(link.rfind("https://hollowoak.org/", 0), 0u) << link;
    }
}

}  // namespace
}  // namespace ho::test
