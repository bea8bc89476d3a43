// The ground round the squirrel's start drawn offscreen at each view distance setting,
// against the same picture with every ground square at full detail: the near field must
// not change. A coarse square there, beside a fine one, showed the ground's patches of
// colour differently on either side of their shared edge, a straight seam from the
// horizon to the bottom of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/scenes/ContentScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowDriver.h"
#include "game/cameras/OrbitCamera.h"

namespace ho::test {
namespace {

constexpr glm::ivec2 kSize{640, 360};
constexpr int kBlock = 20;  // pixels along each side of the squares compared

// The largest difference in mean brightness (0..1) between the two pictures over any
// block of the rows from `firstRow` down.
float LargestBlockStep(const Texture2D& a, const Texture2D& b, int firstRow) {
    float largest = 0.0f;
    for (int by = firstRow; by + kBlock <= a.height; by += kBlock)
        for (int bx = 0; bx + kBlock <= a.width; bx += kBlock) {
            float sum = 0.0f;
            for (int y = by; y < by + kBlock; ++y)
                for (int x = bx; x < bx + kBlock; ++x) {
                    const Color d = a.GetPixel(x, y) - b.GetPixel(x, y);
                    sum += (d.r + d.g + d.b) / 3.0f;
                }
            largest = std::max(largest, std::abs(sum) / (kBlock * kBlock));
        }
    return largest;
}

TEST(GroundDetailTest, TheGroundNearTheStartLooksTheSameAtEveryViewDistance) {
    WindowDriver driver(WindowDefinition::Offscreen(kSize));
    if (std::string error = driver.Open(); !error.empty())
        GTEST_SKIP() << "no GL: " << error;
    World world;
    RegisterContentScenes(world);
    world.LoadSceneAsync("Main");
    driver.Step(world);
    GameObject* squirrel = world.activeScene().FindRoot("Squirrel");
    GameObject* terrain = world.activeScene().FindRoot("Terrain");
    Camera* camera = Camera::main(world);
    ASSERT_TRUE(squirrel && terrain && camera);
    // Behind the squirrel, looking down the line between two ground squares.
    if (auto* orbit = camera->GetComponent<OrbitCamera>())
        orbit->SetEnabled(false);
    camera->pixelWidth = kSize.x;
    camera->pixelHeight = kSize.y;
    const Vector3 at = squirrel->transform().position();
    camera->transform().SetPosition(at + Vector3{0.0f, 1.5f, 3.0f});
    camera->transform().LookAt(at + Vector3{0.0f, 0.0f, -12.0f});

    RenderSettings& settings = RenderSystem::Of(world).settings;
    const float biases[] = {0.1f, 0.5f, 1.0f};
    std::vector<Texture2D> pictures;
    for (float bias : biases) {
        settings.lodBias = bias;
        pictures.push_back(driver.CaptureFrame(world, 0.0));
    }
    for (size_t i = 0; i < terrain->childCount(); ++i)
        if (auto* ground = terrain->child(i)->GetComponent<MeshRenderer>())
            ground->lowDetail.clear();
    for (size_t k = 0; k < pictures.size(); ++k) {
        settings.lodBias = biases[k];
        const Texture2D fine = driver.CaptureFrame(world, 0.0);
        // The lower half: ground within some fifteen metres of the camera.
        EXPECT_LT(LargestBlockStep(pictures[k], fine, kSize.y / 2), 2.0f / 255.0f)
            << "view distance " << biases[k] << ": the near ground differs from the fine ground";
    }
}

}  // namespace
}  // namespace ho::test
