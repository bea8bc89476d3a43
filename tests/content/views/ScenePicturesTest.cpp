// Pictures of the scenes as a player sees them, drawn offscreen (a real GL context on
// SDL's offscreen driver): each play scene from a clearing, under the crowns, inside a
// hollow and from a tree top, and the menu's glade. Each picture is written as a PNG (to
// look at) and must show what the place is made of, not an empty or one-coloured frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/forest/ForestMap.h"
#include "content/scenes/ContentScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowDriver.h"
#include "game/cameras/OrbitCamera.h"

namespace ho::test {
namespace {

constexpr glm::ivec2 kSize{960, 540};

std::string OutputPath(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "hollowoak-scene-views";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

struct Viewpoint {
    const char* name;
    Vector3 position;
    Vector3 lookAt;
};

// Shares of the picture that are green (leaves, grass), white-ish (snow, sky in winter)
// and brown (bark, wood, soil), for checks that a forest, not a blank, was drawn.
struct Palette {
    float green = 0, white = 0, brown = 0;
    int distinct = 0;
};

Palette Measure(const Texture2D& picture) {
    Palette p;
    int samples = 0;
    Color previous{-1.0f};
    for (int y = 0; y < picture.height; y += 4)
        for (int x = 0; x < picture.width; x += 4) {
            Color c = picture.GetPixel(x, y);
            ++samples;
            p.green += c.g > c.r * 1.08f && c.g > c.b * 1.08f;
            p.white += c.r > 0.75f && c.g > 0.75f && c.b > 0.75f;
            p.brown += c.r > c.g * 1.1f && c.g > c.b * 1.05f;
            if (glm::length(Vector3(c - previous)) > 0.06f)
                ++p.distinct;
            previous = c;
        }
    p.green /= samples;
    p.white /= samples;
    p.brown /= samples;
    return p;
}

class ScenePicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver_ = std::make_unique<WindowDriver>(WindowDefinition::Offscreen(kSize));
        if (std::string error = driver_->Open(); !error.empty())
            GTEST_SKIP() << "no GL: " << error;
    }

    World& Load(const char* scene) {
        world_ = std::make_unique<World>();
        RegisterContentScenes(*world_);
        world_->LoadSceneAsync(scene);
        driver_->Step(*world_);
        return *world_;
    }

    Palette Shoot(const std::string& name, const Viewpoint* view) {
        Camera* camera = Camera::main(*world_);
        EXPECT_NE(camera, nullptr);
        if (!camera)
            return {};
        camera->pixelWidth = kSize.x;
        camera->pixelHeight = kSize.y;
        if (view) {
            // The orbit camera would ease back toward the squirrel in the frame's physics step.
            if (auto* orbit = camera->GetComponent<OrbitCamera>())
                orbit->SetEnabled(false);
            camera->transform().SetPosition(view->position);
            camera->transform().LookAt(view->lookAt);
        }
        Texture2D picture = driver_->CaptureFrame(*world_);
        EXPECT_EQ(Screenshot::WritePng(picture, OutputPath(name)), "");
        Palette p = Measure(picture);
        EXPECT_GT(p.distinct, 600) << name << ": the picture is nearly uniform";
        return p;
    }

    std::unique_ptr<WindowDriver> driver_;
    std::unique_ptr<World> world_;
};

// The object at a path of names from a root; a missing one fails the test (by throwing).
GameObject* FindDeep(World& world, const char* path) {
    std::string_view p(path);
    size_t slash = p.find('/');
    GameObject* found = world.activeScene().FindRoot(p.substr(0, slash));
    if (found && slash != std::string_view::npos)
        found = found->FindChild(p.substr(slash + 1));
    if (!found)
        throw std::runtime_error(std::string("no object ") + path);
    return found;
}

// The four views of a play scene, from its own objects: the squirrel's start and the
// camera behind it, the forest round the first hollow oak, that hollow's room, the top
// of the tallest tree.
std::vector<Viewpoint> PlaySceneViews(World& world) {
    std::vector<Viewpoint> views;
    GameObject* squirrel = FindDeep(world, "Squirrel");
    GameObject* anchor = FindDeep(world, "Squirrel/CameraTarget");
    Vector3 at = squirrel->transform().position();
    views.push_back(
        {"clearing", anchor->transform().position(), at + squirrel->transform().forward() * 12.0f});

    // Under the crowns: beside the trunk with the most trees round it, looking past it.
    GameObject* trees = FindDeep(world, "Trees");
    size_t densest = 0;
    int best = -1;
    for (size_t i = 0; i < trees->childCount(); ++i) {
        Vector3 p = trees->child(i)->transform().position();
        int near = 0;
        for (size_t k = 0; k < trees->childCount(); ++k)
            near += glm::length(Vector2(trees->child(k)->transform().position().x - p.x,
                                        trees->child(k)->transform().position().z - p.z)) < 14.0f;
        if (near > best) {
            best = near;
            densest = i;
        }
    }
    Vector3 trunk = trees->child(densest)->transform().position();
    Vector3 under = trunk + Vector3{2.5f, 1.6f, 2.5f};
    views.push_back({"under-crowns", under, trunk + Vector3{-12.0f, 6.0f, -9.0f}});

    GameObject* room = FindDeep(world, "Houses/House_0/Room");
    GameObject* nest = FindDeep(world, "Houses/House_0/Nest");
    GameObject* door = FindDeep(world, "Houses/House_0");
    Vector3 roomAt = room->transform().position();
    Vector3 inward = glm::normalize(
        Vector3{roomAt.x - door->transform().position().x, 0.0f, roomAt.z - door->transform().position().z});
    // From above the nest, looking at the doorway of daylight.
    Vector3 eye = nest->transform().position() + inward * 0.5f + Vector3{0.0f, 1.4f, 0.0f};
    views.push_back({"hollow-room", eye, roomAt - inward * 1.7f + Vector3{0.0f, 0.5f, 0.0f}});

    GameObject* tallest = nullptr;
    float height = 0.0f;
    for (size_t i = 0; i < trees->childCount(); ++i) {
        GameObject* trunk = trees->child(i)->FindChild("Trunk");
        if (trunk->transform().localScale().y > height) {
            height = trunk->transform().localScale().y;
            tallest = trees->child(i);
        }
    }
    Vector3 top = tallest->transform().position() + Vector3{0.0f, height + 2.0f, 0.0f};
    Vector3 lake = FindDeep(world, "Water Areas/Lake")->transform().position();
    views.push_back({"tree-top", top, lake});
    return views;
}

TEST_F(ScenePicturesTest, SummerForestFromFourViewpoints) {
    World& world = Load("Main");
    for (const Viewpoint& view : PlaySceneViews(world)) {
        Palette p = Shoot(std::string("main-") + view.name, &view);
        if (std::string(view.name) != "hollow-room")
            EXPECT_GT(p.green, 0.2f) << view.name << ": a summer forest is green";
        else
            EXPECT_GT(p.brown, 0.3f) << "a hollow's room is wood";
    }
}

TEST_F(ScenePicturesTest, WinterForestFromFourViewpoints) {
    World& world = Load("Winter");
    for (const Viewpoint& view : PlaySceneViews(world)) {
        Palette p = Shoot(std::string("winter-") + view.name, &view);
        if (std::string(view.name) != "hollow-room")
            EXPECT_GT(p.white, 0.15f) << view.name << ": a winter forest is white";
        else
            EXPECT_GT(p.brown, 0.3f) << "a hollow's room is wood";
    }
}

TEST_F(ScenePicturesTest, MenuGlade) {
    Load("Menu");
    for (int i = 0; i < 30; ++i)
        driver_->Step(*world_);
    Palette p = Shoot("menu", nullptr);
    EXPECT_GT(p.green, 0.3f);
}

}  // namespace
}  // namespace ho::test
