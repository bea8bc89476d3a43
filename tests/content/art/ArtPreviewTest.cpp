// The textures on meshes, drawn through a real GL context on SDL's offscreen driver: the
// picture is written to the temporary folder for a person to look at, and checked for
// what the textures must do once on the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/art/ArtTextures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowDriver.h"

namespace ho {
namespace {

// Used for both the offscreen window and the camera's pixel size. The two must agree, or the
// points Around projects would land on the wrong pixels of the picture.
constexpr glm::ivec2 SIZE{960, 540};

// Filled while the scene is built, so that the checks know where to sample. The camera pointer
// does not own its camera and is good only as long as the world is.
struct Shelf {
    Camera* camera = nullptr;
    std::vector<Vector3> skins;  // centres of the nine skin figures
    std::vector<Vector3> frost;  // centres of the five frost figures, stage 0 first
    Vector3 oak, birch;          // points on two trunks
};

// Returns the material that was given to the renderer, so a caller can add to it afterwards, as
// the frost figures do with their decal.
Material& Place(const char* name, Mesh mesh, Vector3 at, TextureRef texture, Vector2 tiling = Vector2(1.0f)) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::make_shared<Mesh>(std::move(mesh));
    auto material = std::make_shared<Material>(name);
    material->mainTexture = std::move(texture);
    material->mainTextureScale = tiling;
    r->SetSharedMaterial(material);
    return *material;
}

Shelf BuildShelf(World& world) {
    const ArtTextures& art = ArtTextures::Shared();
    // Fog would tint things by their distance and disturb the colours compared later.
    RenderSystem::Of(world).settings.fog = false;
    Shelf shelf;
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    // The eye stands at negative z and looks towards positive z. That is why the sample points
    // below are moved from a figure's centre towards negative z, the side the camera sees.
    eye->transform().SetPosition({0.0f, 3.2f, -8.5f});
    eye->transform().LookAt({0.0f, 1.6f, 2.0f});
    shelf.camera = eye->AddComponent<Camera>();
    shelf.camera->pixelWidth = SIZE.x;
    shelf.camera->pixelHeight = SIZE.y;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({45.0f, 35.0f, 0.0f});
    sun->AddComponent<Light>();

    Place("grass", MeshGenerator::Plane({14.0f, 7.0f}), {-3.0f, 0.0f, 3.5f}, art.grass, {6.0f, 3.0f});
    Place("snow", MeshGenerator::Plane({7.0f, 7.0f}), {7.5f, 0.0f, 3.5f}, art.snow, {3.0f, 3.0f});
    Place("dirt", MeshGenerator::Plane({21.0f, 4.0f}), {0.5f, 0.0f, -2.0f}, art.dirt, {10.0f, 2.0f});
    for (int k = 0; k < 3; ++k) {
        Vector3 trunk{-5.5f + 2.2f * k, 2.5f, 5.0f};
        Place("trunk", MeshGenerator::Cylinder(0.45f, 5.0f, 20), trunk, art.bark[k], {2.0f, 3.0f});
        Place("crown", MeshGenerator::Sphere(1.2f, 18, 10), trunk + Vector3(0.0f, 3.2f, 0.0f), art.leaves[k],
              {2.0f, 2.0f});
        Place("snowy crown", MeshGenerator::Sphere(1.0f, 18, 10), {2.0f + 2.2f * k, 4.5f, 6.0f},
              art.snowyLeaves[k], {2.0f, 2.0f});
        // The checks take bark 0 for the oak and bark 2 for the birch. The offset of -0.45 is the
        // trunk's radius, which puts the point on its near surface, clear of the crown above.
        if (k == 0)
            shelf.oak = trunk + Vector3(0.0f, -0.5f, -0.45f);
        if (k == 2)
            shelf.birch = trunk + Vector3(0.0f, -0.5f, -0.45f);
    }
    Place("rock", MeshGenerator::Sphere(0.8f, 10, 6, {.flat = true}), {1.0f, 0.4f, 4.0f}, art.rock);
    Place("snowy rock", MeshGenerator::Sphere(0.7f, 10, 6, {.flat = true}), {6.5f, 0.35f, 3.0f},
          art.snowyRock);
    // Raised 0.02 above the ground planes at height 0; at the same height the two surfaces would
    // flicker through each other.
    Place("water", MeshGenerator::Plane({2.5f, 2.0f}), {3.5f, 0.02f, 3.0f}, art.water, {1.5f, 1.0f});
    Place("ice", MeshGenerator::Plane({2.0f, 2.0f}), {8.5f, 0.02f, 1.5f}, art.ice);
    Place("wall", MeshGenerator::Box({2.0f, 2.5f, 0.2f}), {4.5f, 1.25f, 6.5f}, art.woodWall);
    Place("floor", MeshGenerator::Box({2.0f, 0.1f, 1.2f}), {4.5f, 0.05f, 5.5f}, art.woodFloor);
    Place("nest", MeshGenerator::Cylinder(0.7f, 0.35f, 16), {-1.0f, 0.18f, 3.0f}, art.straw, {2.0f, 1.0f});

    // Nine figures one unit apart run from x = -4 to x = 4. With a radius of 0.32 they leave gaps
    // of 0.36, so a sample on one does not pick up its neighbour.
    for (int s = 0; s < SKIN_COUNT; ++s) {
        Vector3 at{-4.0f + 1.0f * s, 0.55f, 0.0f};
        Place("skin", MeshGenerator::Capsule(0.32f, 1.1f, 16), at, art.skinBody[s], {2.0f, 1.0f});
        Place("wing", MeshGenerator::Box({0.5f, 0.5f, 0.05f}), at + Vector3(0.0f, 1.0f, 0.0f),
              art.skinWings[s]);
        // Just inside the front of the body, whose radius is 0.32, and well below the wing panel,
        // so the body's own colour is sampled.
        shelf.skins.push_back(at + Vector3(0.0f, 0.1f, -0.3f));
    }
    for (int f = 0; f < FROST_STAGES; ++f) {
        Vector3 at{-2.4f + 1.2f * f, 0.5f, -2.2f};
        // Every frost figure wears the same skin, which leaves the decal as the only difference in
        // texture between the stages.
        Material& m =
            Place("frosted", MeshGenerator::Capsule(0.35f, 1.0f, 16), at, art.skinBody[7], {2.0f, 1.0f});
        m.SetTexture("_DecalTex", art.frostBody[f]);
        shelf.frost.push_back(at + Vector3(0.0f, 0.1f, -0.33f));
    }
    return shelf;
}

// Mean colour of a small square around the picture point of `world`.
Color Around(const Texture2D& picture, const Camera& camera, Vector3 world, int radius = 4) {
    Vector3 s = camera.WorldToScreenPoint(world);
    // Screen points count y from the bottom and picture rows from the top, hence the flip: with
    // 540 rows, y = 0 becomes row 539.
    int cx = static_cast<int>(s.x), cy = camera.pixelHeight - 1 - static_cast<int>(s.y);
    Color sum{0.0f};
    int n = 0;
    // A radius of 4 covers 9 x 9 = 81 pixels, which evens out fur markings and single bright
    // texels.
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if (x >= 0 && y >= 0 && x < picture.width && y < picture.height) {
                sum += picture.GetPixel(x, y);
                ++n;
            }
    // n counts only pixels inside the picture, so a square cut by the edge still gives a true
    // mean. One that lies wholly outside gives zero instead of a division by zero.
    return n ? sum / static_cast<float>(n) : Color(0.0f);
}

float Brightness(Color c) {
    return (c.r + c.g + c.b) / 3.0f;
}

TEST(ArtPreviewTest, TexturedShelfShowsSkinsFrostAndBark) {
    World world;
    WindowDriver driver(WindowDefinition::Offscreen(SIZE));
    // Open returns an error text, empty on success. Without a GL context there is nothing to draw,
    // so the test stops here.
    ASSERT_EQ(driver.Open(), "");
    Shelf shelf = BuildShelf(world);
    Texture2D picture = driver.CaptureFrame(world);
    // The folder is not removed at the end, so the picture stays for a person to open. Its name is
    // fixed, so the next run replaces the picture.
    auto dir = std::filesystem::temp_directory_path() / "hollowoak-art-tests";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(Screenshot::WritePng(picture, (dir / "art-shelf.png").string()), "");

    const Camera& camera = *shelf.camera;
    // Compares each skin with the one to its left only. Building a Vector3 from a colour drops the
    // alpha, so the distance is in RGB alone.
    for (int s = 1; s < SKIN_COUNT; ++s) {
        Color a = Around(picture, camera, shelf.skins[s - 1]), b = Around(picture, camera, shelf.skins[s]);
        EXPECT_GT(glm::length(Vector3(a) - Vector3(b)), 0.05f)
            << "skins " << s - 1 << " and " << s << " look alike";
    }
    // A step may lose up to 0.02 to lighting and to the different places the figures stand in. The
    // check after the loop asks for a gain of 0.2 from first to last, so a series that stays flat
    // still fails.
    for (int f = 1; f < FROST_STAGES; ++f)
        EXPECT_GE(Brightness(Around(picture, camera, shelf.frost[f])),
                  Brightness(Around(picture, camera, shelf.frost[f - 1])) - 0.02f)
            << "frost stage " << f << " is no lighter than the one before";
    EXPECT_GT(Brightness(Around(picture, camera, shelf.frost.back())),
              Brightness(Around(picture, camera, shelf.frost.front())) + 0.2f)
        << "heavy frost whitens the fur";
    // A radius of 3 keeps the square on the trunks, which stand further away than the figures.
    EXPECT_GT(Brightness(Around(picture, camera, shelf.birch, 3)),
              Brightness(Around(picture, camera, shelf.oak, 3)) + 0.25f)
        << "the birch trunk is pale beside the oak";
}

}  // namespace
}  // namespace ho
