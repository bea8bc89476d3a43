// Draws the player's squirrel through a real GL context (SDL's offscreen driver) and checks
// that it shows where it stands, in its coat's colours, and nowhere else.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/figures/SquirrelFigure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowDriver.h"

namespace ho {
namespace {

// Renders one lit squirrel against a plain sky colour and reads the picture back pixel by pixel. A
// pixel that differs from the sky counts as ink, and the camera's own projection tells where in
// the picture the ink is expected. The test first checks the colour of one torso point, then
// compares the ink inside and outside the projected box.
constexpr glm::ivec2 SIZE{480, 320};
const Color SKY{0.2f, 0.4f, 0.9f, 1.0f};

// The colour matches if each channel is within 0.03, about 7 of 255 levels, so small rounding in
// the picture does not turn sky into ink.
bool IsSky(Color c) {
    return std::abs(c.r - SKY.r) < 0.03f && std::abs(c.g - SKY.g) < 0.03f && std::abs(c.b - SKY.b) < 0.03f;
}

// Screen y counts up from the bottom and picture rows count down from the top, so y is flipped: at
// height 320, screen y 0 becomes row 319.
glm::ivec2 ToPicture(const Camera& camera, Vector3 world) {
    Vector3 s = camera.WorldToScreenPoint(world);
    return {static_cast<int>(s.x), camera.pixelHeight - 1 - static_cast<int>(s.y)};
}

TEST(FigurePictureTest, SquirrelIsDrawnWhereItStandsAndNowhereElse) {
    World world;
    WindowDriver driver(WindowDefinition::Offscreen(SIZE));
    ASSERT_EQ(driver.Open(), "");
    RenderSystem::Of(world).settings.fog = false;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun->AddComponent<Light>();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = SKY;
    // The projection in ToPicture works in these pixels, so they must equal the size of the
    // captured picture.
    camera->pixelWidth = SIZE.x;
    camera->pixelHeight = SIZE.y;
    cameraObject->transform().SetPosition({1.2f, 0.5f, 0.0f});
    cameraObject->transform().LookAt({0.0f, 0.15f, 0.0f});

    GameObject* squirrel = BuildSquirrel(SquirrelDefinition::Player());
    squirrel->GetComponent<Animator>()->SetBool("idle", true);
    Texture2D picture = driver.CaptureFrame(world);
    ASSERT_EQ(picture.width, SIZE.x);
    auto dir = std::filesystem::temp_directory_path() / "hollowoak-figure-tests";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(Screenshot::WritePng(picture, (dir / "squirrel.png").string()), "");

    // The torso: lit fur, redder than it is blue.
    glm::ivec2 torso =
        ToPicture(*camera, squirrel->FindChild("PlayerBody")->transform().TransformPoint({0, 0.03f, 0.12f}));
    Color c = picture.GetPixel(torso.x, torso.y);
    EXPECT_FALSE(IsSky(c));
    EXPECT_GT(c.r, c.b * 1.8f) << "russet fur at the torso";
    EXPECT_GT(c.r, c.g);

    // Ink covers a fair share of the box the squirrel stands in (0.9 m long, 0.6 m high,
    // 0.3 m wide), and none lies outside it.
    glm::ivec2 lo{SIZE}, hi{0};
    // Projects the box's eight corners. The box is convex and in front of the camera, so the
    // rectangle around the corners encloses everything within it. Starting lo at the picture's
    // size and hi at zero lets the first corner replace both.
    for (float x : {-0.15f, 0.15f})
        for (float y : {-0.02f, 0.6f})
            for (float z : {-0.45f, 0.45f}) {
                glm::ivec2 p = ToPicture(*camera, {x, y, z});
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
    int inside = 0, insideInk = 0, outsideInk = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            bool ink = !IsSky(picture.GetPixel(x, y));
            bool in = x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y;
            inside += in;
            insideInk += in && ink;
            outsideInk += !in && ink;
        }
    // Stops here if the rectangle is empty, because the share below divides by this count.
    ASSERT_GT(inside, 0);
    EXPECT_GT(static_cast<float>(insideInk) / inside, 0.12f);
    EXPECT_EQ(outsideInk, 0);
}

}  // namespace
}  // namespace ho
