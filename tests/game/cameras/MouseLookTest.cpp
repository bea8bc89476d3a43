#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/cameras/CameraAnchor.h"
#include "game/cameras/CameraMouseLook.h"
#include "game/core/Managers.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowSettings.h"

namespace ho::test {
namespace {

// The squirrel at the origin facing +z with its camera anchor (placed behind and above it
// every physics step), the settings window of the player's mouse settings, and a mouse.
struct MouseLookTest : ::testing::Test {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    Transform* anchor = nullptr;
    CameraMouseLook* look = nullptr;
    WindowSettings* settings = nullptr;

    void SetUp() override {
        auto* manager = GameObject::Create("WindowManager")->AddComponent<WindowManager>();
        Managers::windowManager = manager;
        settings = GameObject::Create("WindowSettings")->AddComponent<WindowSettings>();
        manager->windowSettings = settings;
        GameObject* squirrel = GameObject::Create("Squirrel");
        GameObject* target = GameObject::Create("CameraTarget", squirrel);
        target->AddComponent<CameraAnchor>();
        look = target->AddComponent<CameraMouseLook>();
        anchor = &target->transform();
        Frame();
    }
    void TearDown() override {
        Managers::windowManager.Reset();
        Time::SetTimeScale(1.0f);
    }
    void Frame() { world.Frame(0.02); }
    void Drag(Vector2 pixels) {
        input.InjectMouseButton(MouseButton::RIGHT, true);
        input.InjectMouseMotion(pixels);
        Frame();
    }
};

TEST_F(MouseLookTest, ARightDragSwingsTheAnchorRoundTheSquirrelAtThePlayersSpeed) {
    struct Case {
        float sensitivity;
        bool invert;
        Vector2 drag;
        float yaw, pitch;
    };
    const Case cases[] = {
        {1.0f, false, {40, 0}, 10, 0},   // right: looks right
        {2.0f, false, {40, 0}, 20, 0},   // twice as fast
        {1.0f, false, {0, 40}, 0, 10},   // down: looks down
        {1.0f, true, {0, 40}, 0, -10},   // inverted: looks up
        {1.0f, false, {0, 1000}, 0, 45}, // no further than straight over
    };
    for (const Case& c : cases) {
        look->yaw = look->pitch = 0.0f;
        settings->desktop.mouseSensitivity = c.sensitivity;
        settings->desktop.invertMouseY = c.invert;
        Drag(c.drag);
        EXPECT_FLOAT_EQ(look->yaw, c.yaw) << c.drag.x << "," << c.drag.y;
        EXPECT_FLOAT_EQ(look->pitch, c.pitch) << c.drag.x << "," << c.drag.y;
    }
    // Swung right, the anchor moves to the squirrel's left and still looks past it.
    look->yaw = look->pitch = 0.0f;
    settings->desktop.mouseSensitivity = 1.0f;
    settings->desktop.invertMouseY = false;
    Drag({360, 0});
    Frame();  // the anchor is placed at the next physics step
    EXPECT_LT(anchor->position().x, -2.5f);
    EXPECT_GT(anchor->forward().x, 0.9f);
}

TEST_F(MouseLookTest, LetGoItSwingsBackAndAPausedGameHoldsIt) {
    Drag({80, 40});
    ASSERT_FLOAT_EQ(look->yaw, 20.0f);
    input.InjectMouseButton(MouseButton::RIGHT, false);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_FLOAT_EQ(look->yaw, 20.0f) << "nothing moves while paused";
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 150; ++i)
        Frame();
    EXPECT_EQ(look->yaw, 0.0f);
    EXPECT_EQ(look->pitch, 0.0f);
    const Vector3 behind = anchor->GetComponent<CameraAnchor>()->groundOffset;
    EXPECT_NEAR(anchor->position().z, behind.z, 1e-4) << "back behind the squirrel";
    EXPECT_NEAR(anchor->position().y, behind.y, 1e-4);
}

}  // namespace
}  // namespace ho::test
