// Drawing through a real GL context on SDL's offscreen driver (no display needed).
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "TestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowDriver.h"
#include "engine/ui/CanvasSystem.h"

namespace ho::test {
namespace {

constexpr glm::ivec2 SIZE{640, 360};

// Creates the folder on demand; one that already exists is not an error. The pictures stay there
// after the tests end.
std::string OutputPath(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "hollowoak-render-tests";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

TEST(RenderTest, TestSceneDrawsEveryKindOfThingWhereExpected) {
    World world;
    WindowDriver driver(WindowDefinition::Offscreen(SIZE));
    ASSERT_EQ(driver.Open(), "");
    // Built after `Open`, because the layout's pixel positions are derived from the drawable size.
    SceneLayout layout = BuildTestScene(world, driver.drawableSize());
    Texture2D picture = driver.CaptureFrame(world);
    // These stop the test on a wrong size, since the layout's positions would then point at the
    // wrong pixels.
    ASSERT_EQ(picture.width, SIZE.x);
    ASSERT_EQ(picture.height, SIZE.y);
    EXPECT_EQ(Screenshot::WritePng(picture, OutputPath("offscreen.png")), "");
    CheckTestPicture(picture, layout);
    EXPECT_EQ(world.GetSystem<CanvasSystem>()->screenSize(), SIZE)
        << "the canvas is laid out at the window's size";
}

// Each window's renderer prepares meshes of its own: what one noted about the scene's
// renderers must not lead the next astray once the first is gone.
TEST(RenderTest, AWorldDrawnInOneWindowAndThenAnotherIsDrawnWholeInBoth) {
    World world;
    SceneLayout layout;
    for (int window = 0; window < 2; ++window) {
        // Declared inside the loop so that the first window and its renderer are destroyed before
        // the second opens, while the world outlives both.
        WindowDriver driver(WindowDefinition::Offscreen(SIZE));
        ASSERT_EQ(driver.Open(), "");
        // The scene is built once and its layout reused, which holds because both windows have the
        // same size.
        if (window == 0)
            layout = BuildTestScene(world, driver.drawableSize());
        SCOPED_TRACE(window == 0 ? "first window" : "second window");
        CheckTestPicture(driver.CaptureFrame(world), layout);
    }
}

// A world that has not had a camera yet (a start scene of managers, an overlay on its own)
// draws its overlay quietly; one whose camera goes is told so, once until a camera is back.
TEST(RenderTest, AWorldThatLosesItsCameraIsToldOnceAndOneWithoutOneYetIsNot) {
    WindowDriver driver(WindowDefinition::Offscreen(SIZE));
    ASSERT_EQ(driver.Open(), "");
    World world;
    RenderSystem& system = RenderSystem::Of(world);
    Renderer renderer;
    LogCapture log;
    auto warnings = [&log] {
        return std::count_if(log.entries().begin(), log.entries().end(), [](const LogCapture::Entry& e) {
            return e.message.find("no enabled camera") != std::string::npos;
        });
    };
    renderer.DrawFrame(world, system);
    renderer.DrawFrame(world, system);
    EXPECT_EQ(warnings(), 0) << "no camera yet";

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    Camera* camera = cameraObject->AddComponent<Camera>();
    renderer.DrawFrame(world, system);
    for (int loss = 1; loss <= 2; ++loss) {
        camera->SetEnabled(false);
        renderer.DrawFrame(world, system);
        renderer.DrawFrame(world, system);
        EXPECT_EQ(warnings(), loss) << "once a loss";
        camera->SetEnabled(true);
        renderer.DrawFrame(world, system);
    }
}

TEST(RenderTest, FramesShownLateArePresentedOnceEachAsTheNextStartsOrWhenAsked) {
    WindowDriver driver(WindowDefinition::Offscreen(SIZE));
    ASSERT_EQ(driver.Open(), "");
    World world;
    RenderSystem& system = RenderSystem::Of(world);
    // Constructed after `Open`, which supplies the GL context, and declared after the driver, so
    // it is destroyed while that context still exists.
    Renderer renderer;  // on the driver's context
    int presented = 0;
    // The callback merely counts, so the test sees when a frame would be shown without swapping
    // any buffers.
    renderer.DeferPresent([&] { ++presented; });
    renderer.PresentPending();
    EXPECT_EQ(presented, 0) << "nothing drawn yet";
    renderer.DrawFrame(world, system);
    EXPECT_EQ(presented, 0) << "a frame waits for the next";
    // Starting the second frame presents the first, so the count is 1 while the second now waits.
    renderer.DrawFrame(world, system);
    EXPECT_EQ(presented, 1);
    renderer.PresentPending();
    // The repeated call finds nothing waiting and must not present the same frame twice.
    renderer.PresentPending();
    EXPECT_EQ(presented, 2) << "the second frame, once";
    renderer.DrawFrame(world, system);
    // An empty callback first lets the waiting frame out through the old one, then ends deferral,
    // so the draw after it leaves the count at 3.
    renderer.DeferPresent({});
    EXPECT_EQ(presented, 3) << "the frame still waiting when presenting late stops";
    renderer.DrawFrame(world, system);
    renderer.PresentPending();
    EXPECT_EQ(presented, 3);
}

// Only on an X server of the test's own, which ctest starts with xvfb-run for it.
bool OnOwnDisplay() {
    return std::getenv("HOLLOWOAK_OWN_DISPLAY") && std::getenv("DISPLAY");
}

// The same scene in a real X window.
TEST(RealWindowTest, TestSceneInAWindow) {
    if (!OnOwnDisplay())
        GTEST_SKIP() << "runs on a display of its own: ctest starts one (RealWindowTest.UnderXvfb)";
    World world;
    WindowDefinition d = WindowDefinition::Offscreen(SIZE);
    d.offscreen = false;
    WindowDriver driver(d);
    ASSERT_EQ(driver.Open(), "");
    ASSERT_EQ(driver.drawableSize(), SIZE);
    SceneLayout layout = BuildTestScene(world, driver.drawableSize());
    Texture2D picture = driver.CaptureFrame(world);
    EXPECT_EQ(Screenshot::WritePng(picture, OutputPath("window.png")), "");
    CheckTestPicture(picture, layout);
}

// Run under a bare X server with a 1024 x 600 screen and no window manager (ctest starts
// one for them): a window asked for larger than the screen, and a full screen nobody grants.
// The frame and the canvas always have the window's real size.
struct SmallScreenWindowTest : ::testing::Test {
    static constexpr glm::ivec2 SCREEN{1024, 600};
    void SetUp() override {
        if (!OnOwnDisplay())
            GTEST_SKIP()
                << "runs on a bare X server of its own: ctest starts one (SmallScreenWindowTest.UnderXvfb)";
    }
    static WindowDefinition Window(glm::ivec2 size) {
        WindowDefinition d = WindowDefinition::Offscreen(size);
        d.offscreen = false;
        return d;
    }
    static void ExpectFrameAtTheWindowsSize(WindowDriver& driver, World& world, glm::ivec2 size) {
        Texture2D picture = driver.CaptureFrame(world);
        EXPECT_EQ(glm::ivec2(picture.width, picture.height), size) << "the frame";
        EXPECT_EQ(world.GetSystem<CanvasSystem>()->screenSize(), size) << "the canvas";
    }
};

TEST_F(SmallScreenWindowTest, AWindowLargerThanTheScreenIsMadeToFitIt) {
    World world;
    WindowDriver driver(Window({1280, 720}));
    ASSERT_EQ(driver.Open(), "");
    BuildTestScene(world, driver.drawableSize());
    driver.Step(world);
    const glm::ivec2 size = driver.drawableSize();
    EXPECT_LE(size.x, SCREEN.x);
    EXPECT_LE(size.y, SCREEN.y);
    ExpectFrameAtTheWindowsSize(driver, world, size);
}

TEST_F(SmallScreenWindowTest, AFullScreenNobodyGrantsKeepsTheFrameAtTheWindowsSize) {
    World world;
    const glm::ivec2 size{800, 480};
    WindowDriver driver(Window(size));
    ASSERT_EQ(driver.Open(), "");
    BuildTestScene(world, driver.drawableSize());
    for (bool full : {true, false, true}) {
        SCOPED_TRACE(full ? "full screen asked for" : "back to a window");
        driver.SetFullscreen(full);
        for (int i = 0; i < 10; ++i)
            driver.Step(world);
        EXPECT_EQ(driver.drawableSize(), size) << "without a window manager the window keeps its size";
        ExpectFrameAtTheWindowsSize(driver, world, size);
    }
}

}  // namespace
}  // namespace ho::test
