// What the renderer does with the scene's data, checked on the picture and the counters.
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image.h>

#include <filesystem>

#include "TestScene.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/DisplayMode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowDriver.h"

namespace ho::test {
namespace {

constexpr glm::ivec2 SIZE{320, 180};
const Color BLACK{0, 0, 0, 1};

// Sets up a world and an offscreen window, with a camera at the origin looking along +z onto
// black. Fog is off and the ambient light is full white, so a surface shows its plain colour and
// tests can compare single pixels. The driver is declared after the world and so is destroyed
// before it. The camera belongs to its GameObject, and the pointer here only borrows it.
class DrawingTest : public ::testing::Test {
protected:
    DrawingTest() : driver_(WindowDefinition::Offscreen(SIZE)) {}
    void SetUp() override {
        // Open returns the error as text, and an empty one means success. A failed assertion here
        // keeps the test body from running without a window.
        ASSERT_EQ(driver_.Open(), "");
        GameObject* c = GameObject::Create("Main Camera");
        c->tag = "MainCamera";
        camera_ = c->AddComponent<Camera>();
        camera_->backgroundColor = BLACK;
        RenderSystem::Of(world_).settings.fog = false;
        RenderSystem::Of(world_).settings.ambientLight = Color(1.0f);
    }
    // Without a mesh each call makes a box of its own. Pass one to have several renderers share
    // it, which matters to the tests of draw calls and edited meshes.
    MeshRenderer* AddBox(Vector3 at, Color color, MeshRef mesh = nullptr) {
        GameObject* o = GameObject::Create("box");
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh ? mesh : std::make_shared<Mesh>(MeshGenerator::Box());
        r->material().color = color;
        return r;
    }
    Color Centre(const Texture2D& p) { return p.GetPixel(p.width / 2, p.height / 2); }
    // Screen points count y from the bottom and picture rows from the top, hence the flip: in a
    // picture 180 high, y = 0 is row 179. The camera must stand as it did when the picture was
    // taken.
    Color SeenAt(const Texture2D& p, Vector3 world) {
        Vector3 s = camera_->WorldToScreenPoint(world);
        return p.GetPixel(static_cast<int>(s.x), p.height - 1 - static_cast<int>(s.y));
    }

    World world_;
    WindowDriver driver_;
    Camera* camera_ = nullptr;
};

TEST_F(DrawingTest, RenderersSharingTexturesDrawInOneCallWhateverTheirMeshesColoursAndCutouts) {
    auto trunk = std::make_shared<Mesh>(MeshGenerator::Cylinder(0.2f, 2.0f, 8));
    auto crown = std::make_shared<Mesh>(MeshGenerator::Cone(1.0f, 2.0f, 8));
    std::vector<MeshRenderer*> trunks;
    // Few enough triangles that no run is cut for a flush.
    for (int i = 0; i < 100; ++i) {
        // Ten rows of ten trees, 3 m apart: x runs from -15 to 12 and z from 10 to 37. Tree 37
        // stands at x = 6, z = 19.
        Vector3 at{(i % 10) * 3.0f - 15.0f, 0.0f, 10.0f + (i / 10) * 3.0f};
        trunks.push_back(AddBox(at, {0.4f, 0.3f, 0.2f, 1.0f}, trunk));
        // The cutout cycles through 0, 0.3 and 0.6, so a third of the crowns are solid and the
        // rest are cut by two different amounts that must still share a call.
        AddBox(at + Vector3(0, 2, 0), {0.1f, 0.5f + i % 5 * 0.1f, 0.1f, 1.0f}, crown)->material().cutout =
            i % 3 * 0.3f;
    }
    AddBox({0, 0, 12}, {1, 1, 1, 1}, trunk)->SetEnabled(false);
    driver_.CaptureFrame(world_);
    const RenderStats& s = driver_.stats();
    EXPECT_EQ(s.drawCalls, 2) << "trunks with solid crowns, and crowns cut away by any amount";
    EXPECT_GT(s.meshInstances, 50) << "a good part of the forest is in view";
    // A hundred trunks and as many crowns make 200 instances, so a count below that shows some
    // were left out.
    EXPECT_LT(s.meshInstances, 200) << "the disabled one and those out of view are skipped";

    auto bark = std::make_shared<Texture2D>(2, 2, "bark");
    for (MeshRenderer* r : trunks)
        r->material().mainTexture = bark;
    driver_.CaptureFrame(world_);
    // The texture parts the trunks from the solid crowns they shared a call with, which raises the
    // two calls to three.
    EXPECT_EQ(driver_.stats().drawCalls, 3) << "barked trunks, solid crowns, cut-out crowns";
}

TEST_F(DrawingTest, ARunOfManyTrianglesIsDrawnWholeThoughSentInPieces) {
    // A fine grid facing the camera and filling the view: thousands of triangles in sight,
    // sent in several calls.
    MeshRenderer* wall =
        AddBox({0, 0, 4}, {0, 1, 0, 1}, std::make_shared<Mesh>(MeshGenerator::Plane({10.0f, 10.0f}, 100)));
    // The plane is made facing up, and this turn stands it upright towards the camera. Its 100 x
    // 100 cells hold 20'000 triangles, enough to need more than one call.
    wall->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    Texture2D frame = driver_.CaptureFrame(world_);
    EXPECT_GT(driver_.stats().triangles, 6000);
    EXPECT_GT(driver_.stats().drawCalls, 1);
    // Samples every third pixel in both directions. A piece lost or sent with wrong offsets would
    // leave black gaps that the counters alone do not show.
    int holes = 0;
    for (int y = 0; y < frame.height; y += 3)
        for (int x = 0; x < frame.width; x += 3)
            holes += !Near(frame.GetPixel(x, y), {0, 1, 0, 1}, 0.02f);
    EXPECT_EQ(holes, 0);
}

TEST_F(DrawingTest, SolidFacesAreSeenFromOutsideOnlyAndFarAwayRenderersDropWithTheBias) {
    MeshRenderer* box = AddBox({0, 0, 5}, {1, 0, 0, 1});
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {1, 0, 0, 1}, 0.02f));
    camera_->transform().SetPosition({0, 0, 5});  // inside the box: its faces turn away
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), BLACK, 0.02f));
    camera_->transform().SetPosition({0, 0, 0});
    box->maxDrawDistance = 6;
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {1, 0, 0, 1}, 0.02f));
    // The limit of 6 m times 0.5 is 3 m, which is nearer than the box, so the same box that was
    // just drawn now drops out.
    RenderSystem::Of(world_).settings.lodBias = 0.5f;
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), BLACK, 0.02f));
}

TEST_F(DrawingTest, TheBiasNeverDropsWhatIsNearAndLeavesAHidingDistanceAsItIs) {
    MeshRenderer* box = AddBox({0, 0, 5}, {1, 0, 0, 1});
    struct Case {
        float drawDistance;
        bool followsBias;
        float bias;
        bool drawn;
    };
    // The box's centre is 5 m away.
    for (Case c : {Case{100, true, 0.0f, true}, Case{100, true, 0.04f, true}, Case{40, true, 0.0f, false},
                   Case{6, false, 0.5f, true}, Case{6, false, 0.0f, true}, Case{4, false, 1.0f, false}}) {
        // A bias of 0.04 would shrink 100 m to 4 m, yet the box at 5 m must stay, so the bias
        // cannot push the limit below some least distance. With a bias of 0 the 100 m box stays
        // and the 40 m one goes, so that least distance depends on the draw distance. Limits that
        // do not follow the bias stay at 6 m or 4 m whatever it is.
        box->maxDrawDistance = c.drawDistance;
        box->drawDistanceFollowsBias = c.followsBias;
        RenderSystem::Of(world_).settings.lodBias = c.bias;
        EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), c.drawn ? Color{1, 0, 0, 1} : BLACK, 0.02f))
            << "drawn within " << c.drawDistance << " m" << (c.followsBias ? " times the bias " : ", bias ")
            << c.bias;
    }
}

TEST_F(DrawingTest, OnlyFacesTurnedToTheCameraAreSentAndAMirroredRendererKeepsItsOutsideOut) {
    AddBox({0, 0, 5}, {1, 0, 0, 1});
    driver_.CaptureFrame(world_);
    EXPECT_EQ(driver_.stats().triangles, 2) << "of the box's twelve, only the face square to the camera";

    // A one-sided quad between the camera and the box, facing the camera.
    MeshRenderer* quad =
        AddBox({0, 0, 3}, {0, 0, 1, 1}, std::make_shared<Mesh>(MeshGenerator::Plane({1, 1})));
    // Turns the plane's upper side, the one that is drawn, to face back along -z at the camera.
    quad->transform().SetRotation(Quat::LookRotation(Vec3::up, -Vec3::forward));
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {0, 0, 1, 1}, 0.02f));
    // A negative scale on one axis reverses the winding of the triangles. Without allowing for
    // that, the renderer would take the front of the quad for its back and leave it out.
    quad->transform().SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {0, 0, 1, 1}, 0.02f))
        << "mirrored, the quad still shows the side it faces with";
    // The mirrored quad now faces away, so leaving it out is right. This catches a renderer that
    // simply draws both sides of mirrored objects.
    quad->transform().SetRotation(Quat::LookRotation(Vec3::up, Vec3::forward));
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {1, 0, 0, 1}, 0.02f))
        << "turned away, the mirrored quad lets the box be seen";
}

TEST_F(DrawingTest, AWideGroundSendsOnlyTheTrianglesInView) {
    // 40 x 40 cells of 5 m under the camera, which looks along it: the half behind the
    // camera and the parts beside the view need not reach GL.
    AddBox({0, -1, 0}, {0, 1, 0, 1}, std::make_shared<Mesh>(MeshGenerator::Plane({200, 200}, 40)));
    Texture2D picture = driver_.CaptureFrame(world_);
    EXPECT_GT(driver_.stats().triangles, 0);
    // The 40 x 40 cells make 3200 triangles and about half of them lie behind the camera, so
    // sending 1600 or more would mean they were not sorted out.
    EXPECT_LT(driver_.stats().triangles, 3200 / 2);
    EXPECT_TRUE(Near(picture.GetPixel(SIZE.x / 2, SIZE.y - 2), {0, 1, 0, 1}, 0.02f)) << "the ground near";
    // Only four rows below the middle of the picture, so this pixel looks far out over the plane,
    // where too strict a choice of triangles would first leave a gap.
    EXPECT_TRUE(Near(picture.GetPixel(2, SIZE.y / 2 + 4), {0, 1, 0, 1}, 0.02f)) << "and far off to the side";
}

// What a renderer looks like is kept between frames: every change to it, its mesh or its
// object must still reach the picture.
TEST_F(DrawingTest, RenderersMovedRecolouredReshapedOrReplacedAreDrawnAsTheyAreNow) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    MeshRenderer* box = AddBox({-1.5f, 0, 5}, red);
    // Aims at z = 4.5, the front face of a box centred at z = 5, and takes a new picture on each
    // call, so each check sees the state of that moment.
    auto seenAt = [&](float x) {
        Texture2D p = driver_.CaptureFrame(world_);
        Vector3 s = camera_->WorldToScreenPoint({x, 0, 4.5f});
        return p.GetPixel(static_cast<int>(s.x), p.height - 1 - static_cast<int>(s.y));
    };
    EXPECT_TRUE(Near(seenAt(-1.5f), red, 0.02f));
    box->transform().SetPosition({1.5f, 0, 5});
    EXPECT_TRUE(Near(seenAt(-1.5f), BLACK, 0.02f)) << "moved away";
    EXPECT_TRUE(Near(seenAt(1.5f), red, 0.02f)) << "moved there";
    box->material().color = blue;
    EXPECT_TRUE(Near(seenAt(1.5f), blue, 0.02f)) << "recoloured";
    // The colours of material and mesh are combined, so the material is set to white to let the
    // mesh's own colour show.
    box->material().color = Color(1.0f);
    box->mesh->SetColor(green);
    // Editing a mesh in place does not tell the renderer anything. The raised version is the sign
    // that what it kept is out of date.
    ++box->mesh->version;
    EXPECT_TRUE(Near(seenAt(1.5f), green, 0.02f)) << "its mesh edited in place";

    box->SetEnabled(false);
    // The box goes undrawn for 301 frames, and whatever the renderer kept for it may be let go
    // meanwhile. It must come back in its edited colour either way.
    for (int i = 0; i < 301; ++i)
        driver_.Step(world_);
    box->SetEnabled(true);
    EXPECT_TRUE(Near(seenAt(1.5f), green, 0.02f)) << "back after a long time out of sight";

    GameObject::Destroy(&box->gameObject());
    driver_.Step(world_);  // destroyed at the end of the frame
    // The new box is made after the old one is gone and may take over its place in whatever the
    // renderer keeps, so both positions are looked at.
    AddBox({-1.5f, 0, 5}, blue);
    EXPECT_TRUE(Near(seenAt(1.5f), BLACK, 0.02f)) << "the destroyed box is gone";
    EXPECT_TRUE(Near(seenAt(-1.5f), blue, 0.02f)) << "and a new one drawn where it is";
}

// A unit quad facing the camera, flat (its corners welded for drawing) or with a normal
// per vertex; corners bottom left, bottom right, top right, top left.
Mesh FacingQuad(bool faceted) {
    Mesh m;
    m.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    // The first triangle joins bottom left, top left and top right, the second bottom left, top
    // right and bottom right. The shared edge is the diagonal from bottom left to top right.
    m.triangles = {0, 3, 2, 0, 2, 1};
    m.normals.assign(4, -Vec3::forward);
    if (faceted)
        m.MakeFlat();  // corners 0-2 the top-left triangle, 3-5 the bottom-right one
    else
        m.normals[0] = {0.3f, 0.0f, -1.0f};  // not one normal per face
    return m;
}

// Moves the vertices from index `from` to the end. A zero `by` changes no vertex but still raises
// the version, which is how a caller announces an edit it made to the triangles.
void Slide(Mesh& m, Vector3 by, size_t from = 0) {
    for (size_t i = from; i < m.vertices.size(); ++i)
        m.vertices[i] += by;
    ++m.version;
}

// A mesh edited in place must be drawn as it is now, whether the edit only moved its
// vertices or changed what is welded or which triangles there are.
TEST_F(DrawingTest, MeshesEditedInPlaceAreDrawnInTheirNewShape) {
    const Color red{1, 0, 0, 1};
    // Each case draws a quad once, edits its mesh and draws it again. The `red` points must show
    // the new shape, and the `black` ones must no longer show the old one.
    struct Case {
        const char* what;
        bool faceted;
        Vector3 start;     // where the quad is before the edit
        Vector3 slide;     // the edit: its corners from `slideFrom` on move by `slide`,
        size_t slideFrom;  // and it keeps its first `triangles`
        size_t triangles;
        std::vector<Vector2> red, black;  // points of the plane z = 5 after the edit
    };
    // In the torn case vertices 3 to 5 are the bottom-right triangle of the faceted quad. Moving
    // them by 1 takes the point (0.3, -0.3) to (1.3, -0.3), while (-0.3, 0.3) in the other
    // triangle stays. The case starting 30 m up is out of view in the first picture, so its
    // triangles must be taken in although they were not drawn before.
    const Case cases[] = {
        {"faceted, slid", true, {}, {1.5f, 0, 0}, 0, 2, {{1.5f, 0}}, {{0, 0}}},
        {"per vertex, slid", false, {}, {1.5f, 0, 0}, 0, 2, {{1.5f, 0}}, {{0, 0}}},
        {"slid in from out of view", true, {0, 30, 0}, {0, -30, 0}, 0, 2, {{0, 0}}, {}},
        {"torn apart along its diagonal",
         true,
         {},
         {1, 0, 0},
         3,
         2,
         {{-0.3f, 0.3f}, {1.3f, -0.3f}},
         {{0.3f, -0.3f}}},
        {"a triangle dropped", true, {}, {}, 0, 1, {{-0.3f, 0.3f}}, {{0.3f, -0.3f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = std::make_shared<Mesh>(FacingQuad(c.faceted));
        for (Vector3& v : mesh->vertices)
            v += c.start;
        MeshRenderer* quad = AddBox({0, 0, 5}, red, mesh);
        // This first picture makes the renderer keep the old shape. Without it the edit would be
        // part of the first drawing and nothing would be tested.
        driver_.CaptureFrame(world_);
        // Keeps the first `triangles` triangles at three indices each: 2 leaves all six indices, 1
        // drops the bottom-right half.
        mesh->triangles.resize(c.triangles * 3);
        Slide(*mesh, c.slide, c.slideFrom);
        Texture2D p = driver_.CaptureFrame(world_);
        for (Vector2 at : c.red)
            EXPECT_TRUE(Near(SeenAt(p, {at, 5}), red, 0.02f)) << "drawn at " << at.x << ", " << at.y;
        for (Vector2 at : c.black)
            EXPECT_TRUE(Near(SeenAt(p, {at, 5}), BLACK, 0.02f)) << "gone from " << at.x << ", " << at.y;
        // The world is shared by all cases, so a quad left active would show up in the pictures of
        // the next one.
        quad->gameObject().SetActive(false);
    }
}

// Water moves its mesh many times a second: each edit that keeps the triangles must be
// baked into the buffers the mesh already has, for every renderer sharing it, not into
// new ones left for the prune.
TEST_F(DrawingTest, EditsThatOnlyMoveVerticesReuseTheMeshesBuffers) {
    // Asks GL about each name from 1 to 4095 and counts those that are live objects, so a buffer
    // made anywhere in the renderer is noticed. It needs the window's GL context to be current.
    auto liveObjects = [] {
        int buffers = 0, arrays = 0;
        for (GLuint name = 1; name < 4096; ++name) {
            buffers += glIsBuffer(name);
            arrays += glIsVertexArray(name);
        }
        return std::pair{buffers, arrays};
    };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    auto mesh = std::make_shared<Mesh>(FacingQuad(true));
    AddBox({0, 0, 5}, red, mesh);
    MeshRenderer* unseen = AddBox({0, 0, 4}, blue, mesh);  // in front of the red one when shown
    driver_.CaptureFrame(world_);                          // both copies baked
    unseen->SetEnabled(false);
    // One more picture with the second renderer hidden, so the count is taken in the state that
    // the edits below run in.
    driver_.CaptureFrame(world_);
    const auto before = liveObjects();
    for (int i = 1; i <= 40; ++i) {
        // Odd edits slide the quad right to 1.5 and even ones bring it back to 0, so the other
        // place, 1.5 - x, must be black each time. After the fortieth edit the quad is back at 0.
        const float x = i % 2 ? 1.5f : 0.0f;
        Slide(*mesh, {i % 2 ? 1.5f : -1.5f, 0, 0});
        Texture2D p = driver_.CaptureFrame(world_);
        ASSERT_TRUE(Near(SeenAt(p, {x, 0, 5}), red, 0.02f)) << "edit " << i << " drawn where it moved";
        ASSERT_TRUE(Near(SeenAt(p, {1.5f - x, 0, 5}), BLACK, 0.02f))
            << "edit " << i << " gone from where it was";
    }
    EXPECT_EQ(liveObjects(), before) << "no GL buffer or vertex array added";
    // Out of sight during the edits, the other renderer draws the mesh as it is now, not
    // as it was baked for it before.
    Slide(*mesh, {1.5f, 0, 0});
    unseen->SetEnabled(true);
    // The blue quad stands at z = 4 in front of the red one. If its old copy were drawn it would
    // appear at x = 0, and red would show here.
    EXPECT_TRUE(Near(SeenAt(driver_.CaptureFrame(world_), {1.5f, 0, 4}), blue, 0.02f));
}

// Each face of a turned box must get the sun's Lambert term of its own normal, whether the
// box is faceted (welded, face normals found per pixel) or carries its normals per vertex,
// and however unequally it is scaled.
TEST_F(DrawingTest, EveryFaceIsLitByItsOwnNormalFacetedOrNot) {
    // Without ambient light the brightness of a face is the sun's share alone, so it can be
    // compared directly with the cosine.
    RenderSystem::Of(world_).settings.ambientLight = BLACK;
    GameObject* sun = GameObject::Create("sun");
    sun->transform().SetEulerAngles({30.0f, 20.0f, 0.0f});  // from behind the camera: all faces in view lit
    sun->AddComponent<Light>()->color = Color(1.0f);
    MeshRenderer* box = AddBox({0, 0, 4}, Color(1.0f));
    box->transform().SetRotation(Quat::Euler(25.0f, 40.0f, 0.0f));
    // Unequal scale across faces the mesh itself turns: only the inverse transpose keeps
    // such normals square to their faces.
    box->transform().SetLocalScale({1.3f, 0.7f, 1.0f});
    // The tilt is baked into the mesh, so its faces do not line up with the axes the box is scaled
    // along. If they did, a wrong normal matrix could still give the right directions.
    const Matrix4x4 tilt = glm::mat4_cast(Quat::Euler(0.0f, 0.0f, 35.0f));
    Mesh unit = MeshGenerator::Box();
    auto faceted = std::make_shared<Mesh>(MeshGenerator::Merge({{&unit, tilt, Color(1.0f)}}));
    // Normals of unequal length light the same but are not one normal per face.
    auto perVertex = std::make_shared<Mesh>(*faceted);
    // Lengthens every second normal and leaves its direction alone, so the expected light is the
    // same while the mesh can no longer be treated as having one normal per face.
    for (size_t i = 0; i < perVertex->normals.size(); i += 2)
        perVertex->normals[i] *= 1.5f;
    // The light shines along its forward axis, so the direction to the sun is the opposite.
    const Vector3 towardsSun = -sun->transform().forward();
    const Matrix4x4 model = box->transform().localToWorldMatrix();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    for (const MeshRef& mesh : {faceted, perVertex}) {
        box->mesh = mesh;
        Texture2D picture = driver_.CaptureFrame(world_);
        int facesSeen = 0;
        for (Vector3 axis : {Vec3::right, -Vec3::right, Vec3::up, -Vec3::up, Vec3::forward, -Vec3::forward}) {
            Vector3 local = Vector3(tilt * Vector4(axis, 0.0f));
            Vector3 normal = glm::normalize(normalMatrix * local);
            // The box is one unit wide, so half the face's normal leads from its middle to the
            // centre of that face. The model matrix then puts it into the world.
            Vector3 centre = Vector3(model * Vector4(local * 0.5f, 1.0f));
            // A face whose normal points away from the camera is not in the picture, and its
            // centre would read the colour of some other face.
            if (glm::dot(normal, camera_->transform().position() - centre) <= 0.0f)
                continue;
            Vector3 at = camera_->WorldToScreenPoint(centre);
            Color seen =
                picture.GetPixel(static_cast<int>(at.x), picture.height - 1 - static_cast<int>(at.y));
            // Box and sun are white, so any channel holds the cosine between normal and sun; red
            // is used. The tolerance leaves room for the rounding of pixels.
            EXPECT_NEAR(seen.r, std::max(glm::dot(normal, towardsSun), 0.0f), 0.03f)
                << "face (" << axis.x << ", " << axis.y << ", " << axis.z << ")"
                << (mesh == faceted ? " faceted" : " per vertex");
            ++facesSeen;
        }
        // A box turned like this shows three faces. The count keeps the loop from passing because
        // it skipped them all.
        EXPECT_EQ(facesSeen, 3);
    }
}

TEST_F(DrawingTest, DecalAndFogChangesShowInTheNextFrame) {
    MeshRenderer* box = AddBox({0, 0, 5}, {1, 0, 0, 1});
    auto frost = std::make_shared<Texture2D>(2, 2, "frost");
    for (int i = 0; i < 4; ++i)
        frost->SetPixel(i % 2, i / 2, {0, 0, 1, 1});
    box->material().SetTexture("_DecalTex", frost);
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {0, 0, 1, 1}, 0.02f)) << "an opaque decal covers";
    for (int i = 0; i < 4; ++i)
        frost->SetPixel(i % 2, i / 2, {0, 0, 1, 0.5f});
    // SetPixel does not announce the change, so the version has to be raised before the new alpha
    // can reach the picture.
    ++frost->version;
    // Half of the blue decal over the red box: 0.5 of each.
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {0.5f, 0, 0.5f, 1}, 0.03f)) << "by its alpha";
    box->material().SetTexture("_DecalTex", nullptr);
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {1, 0, 0, 1}, 0.02f)) << "and goes";

    RenderSettings& settings = RenderSystem::Of(world_).settings;
    settings.fog = true;
    settings.fogStartDistance = 1.0f;
    // The front of the box is 4.5 m away, past the end at 3 m, so only the fog's colour is left.
    settings.fogEndDistance = 3.0f;
    settings.fogColor = {0, 1, 0, 1};
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {0, 1, 0, 1}, 0.02f)) << "past the fog's end";
    settings.fogColor = {1, 1, 0, 1};
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {1, 1, 0, 1}, 0.02f)) << "a new fog colour";
    settings.fogEndDistance = 100.0f;
    // The fog now begins at 50 m, far behind the box, so the box must show its own red again.
    settings.fogStartDistance = 50.0f;
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {1, 0, 0, 1}, 0.02f)) << "before the fog's start";
}

TEST_F(DrawingTest, EachLowDetailMeshTakesOverAtItsDistanceTimesTheBiasIfItFollowsItAndIsReportedDrawn) {
    MeshRenderer* box = AddBox({0, 0, 5}, Color(1.0f));
    // The colour sits in the mesh and the material stays white, so the colour seen tells which
    // mesh was drawn.
    box->mesh = std::make_shared<Mesh>(MeshGenerator::Box(Vec3::one, {.color = {1, 0, 0, 1}}));
    auto coloured = [](Color c) {
        return std::make_shared<Mesh>(MeshGenerator::Box(Vec3::one, {.color = c}));
    };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    struct Case {
        float blueFrom, greenFrom, bias;
        Color seen;
        bool followsBias = true;
    };
    // The box's centre is 5 m away. Levels listed in either order; 0 never applies.
    for (Case c : {Case{0.0f, 0.0f, 1.0f, red}, Case{6.0f, 8.0f, 1.0f, red}, Case{4.0f, 8.0f, 1.0f, blue},
                   Case{4.0f, 4.5f, 1.0f, green}, Case{8.0f, 4.0f, 1.0f, green}, Case{6.0f, 8.0f, 0.7f, blue},
                   Case{6.0f, 8.0f, 0.5f, green}, Case{6.0f, 8.0f, 0.5f, red, false},
                   Case{4.0f, 8.0f, 0.1f, blue, false}}) {
        // With a bias of 0.7 blue begins at 4.2 m and green at 5.6 m, so at 5 m blue is drawn.
        // With 0.5 they begin at 3 m and 4 m, and the farther of the two reached, green, wins.
        // When the bias is left aside, 6 m and 8 m stay beyond the box and the full mesh remains.
        box->lowDetail = {{coloured(blue), c.blueFrom}, {coloured(green), c.greenFrom}};
        box->detailFollowsBias = c.followsBias;
        RenderSystem::Of(world_).settings.lodBias = c.bias;
        EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), c.seen, 0.02f))
            << "blue from " << c.blueFrom << " m, green from " << c.greenFrom << " m, bias " << c.bias
            << (c.followsBias ? "" : " left aside");
        // Blue is put first in the list and green second, so the index follows from the expected
        // colour. New meshes are made for each case, so a pointer kept from the case before would
        // not match.
        const Mesh* drawn =
            c.seen == red ? box->mesh.get() : box->lowDetail[c.seen == blue ? 0 : 1].mesh.get();
        EXPECT_EQ(box->drawnMesh(), drawn) << "the renderer tells which mesh it drew";
    }
    // Nothing drawn, nothing told: out of view, hidden, or no camera at all.
    box->transform().SetPosition({0, 0, -5});
    driver_.Step(world_);
    EXPECT_EQ(box->drawnMesh(), nullptr) << "behind the camera";
    box->transform().SetPosition({0, 0, 5});
    driver_.Step(world_);
    // Between the cases that expect nothing, the box is brought back and must be reported again.
    // Otherwise a null left over from the step before would pass for the next one.
    ASSERT_NE(box->drawnMesh(), nullptr);
    box->SetEnabled(false);
    driver_.Step(world_);
    EXPECT_EQ(box->drawnMesh(), nullptr) << "disabled";
    box->SetEnabled(true);
    driver_.Step(world_);
    ASSERT_NE(box->drawnMesh(), nullptr);
    camera_->SetEnabled(false);
    driver_.Step(world_);
    EXPECT_EQ(box->drawnMesh(), nullptr) << "no camera";
}

TEST_F(DrawingTest, TextureDetailSkipsTopMipLevelsForTheSceneButNotTheOverlay) {
    // A black and white checker averages to grey one mip level down.
    auto checker = std::make_shared<Texture2D>(2, 2, "checker");
    // Texels 0 and 3 are white, which puts equal colours on the diagonal. Two white and two black
    // texels average to 0.5.
    for (int i = 0; i < 4; ++i)
        checker->SetPixel(i % 2, i / 2, (i == 0 || i == 3) ? Color(1.0f) : BLACK);
    // Without filtering a pixel takes a single texel, so at full detail it is black or white and
    // never the grey that stands for the smaller level.
    checker->filter = false;
    // The front of the box is only 0.7 m away, so a texel covers many pixels and distance alone
    // gives no reason to use a smaller level.
    MeshRenderer* box = AddBox({0, 0, 1.2f}, Color(1.0f));
    box->material().mainTexture = checker;
    auto& overlay = world_.AddSystem<FixedOverlay>();
    overlay.list.AddQuad({0, 0}, {40, 40}, {0, 0}, {1, 1}, Color(1.0f), checker);
    auto isGrey = [](Color c) { return Near(c, {0.5f, 0.5f, 0.5f, 1}, 0.06f); };

    Texture2D full = driver_.CaptureFrame(world_);
    EXPECT_FALSE(isGrey(Centre(full)));
    RenderSystem::Of(world_).settings.masterTextureLimit = 1;
    Texture2D halved = driver_.CaptureFrame(world_);
    EXPECT_TRUE(isGrey(Centre(halved)));
    EXPECT_FALSE(isGrey(halved.GetPixel(5, 5))) << "the overlay keeps full detail";
    // A 2 x 2 texture has just one level below the top, so a limit of 9 must end there and still
    // give grey.
    RenderSystem::Of(world_).settings.masterTextureLimit = 9;  // past the smallest level: clamped
    EXPECT_TRUE(isGrey(Centre(driver_.CaptureFrame(world_))));
}

TEST_F(DrawingTest, ChangedTexturesAreUploadedAgainWhenTheirVersionMoves) {
    auto sign = std::make_shared<Texture2D>(1, 1, "sign");
    sign->SetPixel(0, 0, {1, 0, 0, 1});
    GameObject* o = GameObject::Create("sign");
    o->transform().SetPosition({0, 0, 3});
    o->AddComponent<SpriteRenderer>()->sprite = sign;
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {1, 0, 0, 1}, 0.02f));
    sign->SetPixel(0, 0, {0, 0, 1, 1});
    // Raising the version is what asks for a new upload; the renderer is not told of the changed
    // pixel otherwise.
    ++sign->version;
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {0, 0, 1, 1}, 0.02f));
}

TEST_F(DrawingTest, BadMeshesTexturesAndOverlayListsAreReportedAndSkipped) {
    LogCapture log;
    auto broken = std::make_shared<Mesh>(MeshGenerator::Box());
    // One triangle naming a vertex that does not exist is added to an otherwise good box. The
    // whole mesh is skipped, so the box behind it can be seen.
    broken->triangles.insert(broken->triangles.end(), {0, 1, 12345});
    AddBox({0, 0, 5}, {1, 0, 0, 1}, broken);
    auto torn = std::make_shared<Texture2D>(64, 64, "torn");
    // Leaves far less data than a 64 x 64 texture needs. The texture is refused, but its box is
    // still drawn in the plain colour of its material.
    torn->pixels.resize(10);
    AddBox({0, 0, 8}, {0, 1, 0, 1})->material().mainTexture = torn;
    auto& overlay = world_.AddSystem<FixedOverlay>();
    overlay.list.AddQuad({0, 0}, {10, 10}, {0, 0}, {1, 1}, Color(1.0f), nullptr);
    overlay.list.indices.push_back(999);
    // The batch is widened to take in the stray index 999, which would lie outside it and go
    // unused otherwise.
    overlay.list.batches.back().indexCount += 1;
    Texture2D picture = driver_.CaptureFrame(world_);
    // A second frame with the same faults, so the count of three log entries below shows that
    // reports are not repeated.
    driver_.CaptureFrame(world_);
    EXPECT_TRUE(Near(Centre(picture), {0, 1, 0, 1}, 0.02f)) << "drawn plain, seen past the skipped mesh";
    EXPECT_TRUE(Near(picture.GetPixel(2, 2), BLACK, 0.02f)) << "the bad overlay list is not drawn";
    EXPECT_TRUE(log.Contains("12345"));
    EXPECT_TRUE(log.Contains("torn"));
    EXPECT_TRUE(log.Contains("overlay"));
    EXPECT_EQ(log.entries().size(), 3u) << "each is reported once, not every frame";
}

TEST_F(DrawingTest, OverlayClipRectanglesCountFromTheTopLeft) {
    auto& overlay = world_.AddSystem<FixedOverlay>();
    // The clip is a corner and a size: x from 10 to 40 and y from 20 to 60. Row 58 is therefore
    // inside and row 62 outside, though the quad itself covers both.
    overlay.list.AddQuad({0, 0}, {100, 100}, {0, 0}, {1, 1}, {1, 0, 0, 1}, nullptr, {10, 20, 30, 40});
    Texture2D p = driver_.CaptureFrame(world_);
    EXPECT_TRUE(Near(p.GetPixel(15, 25), {1, 0, 0, 1}, 0.02f));
    EXPECT_TRUE(Near(p.GetPixel(15, 58), {1, 0, 0, 1}, 0.02f));
    for (glm::ivec2 outside : {glm::ivec2(5, 25), glm::ivec2(45, 25), glm::ivec2(15, 15), glm::ivec2(15, 62)})
        EXPECT_TRUE(Near(p.GetPixel(outside.x, outside.y), BLACK, 0.02f)) << outside.x << "," << outside.y;
}

class LineSource final : public WorldSystem, public DebugDrawSource {
public:
    // Draws a dense band of upright lines, 0.01 apart and 0.4 wide, so the centre pixel is covered
    // without depending on how a single thin line is rounded.
    void CollectDebugLines(std::vector<DebugLine>& out) const override {
        for (float x = -0.2f; x <= 0.2f; x += 0.01f)
            out.push_back({{x, -1, 3}, {x, 1, 3}, {0, 1, 1, 1}});
    }
};

TEST_F(DrawingTest, DebugLinesShowOnlyInTheDebugView) {
    world_.AddSystem<LineSource>();
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), BLACK, 0.02f));
    RenderSystem::Of(world_).debugView = true;
    EXPECT_TRUE(Near(Centre(driver_.CaptureFrame(world_)), {0, 1, 1, 1}, 0.02f));
}

// Keeps what it hears in order, so a test can see both how often and in which sequence the calls
// came.
class Lifecycle final : public Component {
    HO_COMPONENT(Lifecycle)
public:
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

// All other fields stay zero, the window id among them.
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

TEST_F(DrawingTest, WindowEventsReachListenersPauseTheGameAndClosingQuits) {
    auto* life = GameObject::Create("life")->AddComponent<Lifecycle>();
    std::vector<Uint32> seen;
    driver_.AddEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
    // Losing focus and being minimised overlap, and both end before the next frame. The game must
    // hear one pause and one resume, not a pair for each cause.
    SDL_Event events[] = {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                          WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)};
    for (SDL_Event& e : events)
        SDL_PushEvent(&e);
    driver_.CaptureFrame(world_);
    EXPECT_EQ(life->heard, (std::vector<std::string>{"pause", "resume"})) << "one pause for both causes";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit event is already waiting when the run begins. The limit of 1000 frames only ends
    // the test if that event were missed.
    EXPECT_EQ(driver_.Run(world_, RunLimits{.frames = 1000, .seconds = {}}), 0);
    EXPECT_EQ(life->heard.back(), "quit");
    EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_QUIT), seen.end());
    // The one frame counted is the CaptureFrame above, so the run itself added none.
    EXPECT_EQ(world_.clock().frameCount, 1u) << "closing ends the run before another frame";
}

TEST_F(DrawingTest, AResizedWindowKeepsPictureCameraAndOverlayAtItsDrawableSize) {
    auto& overlay = world_.AddSystem<FixedOverlay>();
    driver_.SetSize({400, 100});
    Texture2D picture = driver_.CaptureFrame(world_);
    EXPECT_EQ(glm::ivec2(picture.width, picture.height), glm::ivec2(400, 100));
    EXPECT_EQ(driver_.drawableSize(), glm::ivec2(400, 100));
    EXPECT_FLOAT_EQ(camera_->aspect(), 4.0f) << "the camera's aspect follows the window";
    EXPECT_EQ(overlay.askedSize, glm::ivec2(400, 100)) << "the overlay is laid out at the new size";
    // A width of zero would leave no usable aspect, so the request is dropped and the earlier size
    // stays.
    driver_.SetSize({0, 50});
    EXPECT_EQ(driver_.drawableSize(), glm::ivec2(400, 100)) << "an unusable size is ignored";
}

TEST_F(DrawingTest, DisplayModeRequestsApplyBeforeTheNextFrameOnce) {
    driver_.Step(world_);
    ASSERT_FALSE(driver_.isFullscreen());
    EXPECT_FALSE(DisplayMode::fullScreen()) << "the window's state is taken over when it opens";
    DisplayMode::SetFullScreen(true);
    driver_.Step(world_);
    EXPECT_TRUE(driver_.isFullscreen());

    // Left by other means (the desktop), the window is not forced back by the old request.
    driver_.SetFullscreen(false);
    // A request is used up by the step that applies it. If it were compared with the window on
    // each frame, this step would force the window back to fullscreen.
    driver_.Step(world_);
    EXPECT_FALSE(driver_.isFullscreen());
    DisplayMode::SetFullScreen(true);
    DisplayMode::SetFullScreen(false);
    driver_.Step(world_);
    EXPECT_FALSE(driver_.isFullscreen()) << "the last request counts";

    ASSERT_FALSE(driver_.vSync()) << "an offscreen definition draws as fast as it can";
    DisplayMode::SetVSync(true);
    driver_.Step(world_);
    EXPECT_TRUE(driver_.vSync());
    DisplayMode::SetVSync(false);
    driver_.Step(world_);
    EXPECT_FALSE(driver_.vSync());
}

// Turns its renderer red from its third frame on (green before).
class RedFromThirdFrame final : public Component {
    HO_COMPONENT(RedFromThirdFrame)
public:
    int frames = 0;
    // Runs before the frame is drawn, so the third frame already shows red. A screenshot of any
    // earlier frame would be green.
    void Update() override {
        ++frames;
        GetComponent<MeshRenderer>()->material().color = frames >= 3 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1);
    }
};

TEST_F(DrawingTest, RunWritesTheLastFrameAsPng) {
    auto dir = std::filesystem::temp_directory_path() / "hollowoak-render-tests";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "run.png").string();
    // A picture left by an earlier run would let the test pass without anything being written.
    std::filesystem::remove(path);
    AddBox({0, 0, 5}, {0, 1, 0, 1})->gameObject().AddComponent<RedFromThirdFrame>();
    WindowDefinition d = WindowDefinition::Offscreen(SIZE);
    d.screenshotPath = path;
    // A second driver with a window of its own draws the same world. Run is called without a call
    // to Open before it, unlike the driver in the fixture.
    WindowDriver shooter(d);
    EXPECT_EQ(shooter.Run(world_, RunLimits{.frames = 3, .seconds = {}}), 0);
    int w = 0, h = 0, n = 0;
    // Asks for four channels whatever the file holds, so each pixel is four bytes and the offset
    // below is right.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(glm::ivec2(w, h), SIZE);
    // For 320 x 180 this is row 90, column 160: (90 * 320 + 160) * 4 = 115'840 bytes in.
    const unsigned char* centre = png + ((h / 2) * w + w / 2) * 4;
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[1], 15);
    stbi_image_free(png);

    LogCapture log;
    // The folder is not created for the screenshot, so writing must fail. The run then returns 1,
    // and the log names the path.
    d.screenshotPath = (dir / "no-such-folder" / "x.png").string();
    WindowDriver failing(d);
    EXPECT_EQ(failing.Run(world_, RunLimits{.frames = 1, .seconds = {}}), 1)
        << "a lost screenshot is not a success";
    EXPECT_TRUE(log.Contains("no-such-folder"));
}

}  // namespace
}  // namespace ho::test
