/*
 * Checks the orbit camera in a booted play scene: how it follows its anchor and is held off by
 * solids, how it fades or hides crowns, and where it puts the home marker. The derived fixtures
 * fill in fields such as buildExtras, crownPlaces, followSquirrel and season before they call the
 * base SetUp, because the scene is built from them inside that call. Whatever touches the camera
 * or the hollow comes after it, once they exist. Tests then step whole frames of 0.02 s, or call
 * FadeCrowns directly where the timing of its passes does not matter.
 */
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"

namespace ho::test {
namespace {

// ---- following --------------------------------------------------------------------------

TEST_F(CameraFixture, EasesThirtyPercentOfTheWayEachStepAndSettlesOnTheAnchor) {
    // The anchor is pitched and the view below starts turned 90 degrees away, so the rotation has
    // to settle as well as the position.
    anchor().SetLocalEulerAngles({14.0f, 0.0f, 0.0f});
    view().SetPositionAndRotation({6.0f, 3.0f, 2.0f}, Quat::Euler(0.0f, 90.0f, 0.0f));
    Vector3 from = view().position();
    Steps(1);
    // With the squirrel at the origin the anchor is at (0, 0.25, -5), so the first step goes from
    // (6, 3, 2) to about (4.2, 2.175, -0.1).
    Vector3 expected = from + 0.3f * (anchor().position() - from);
    EXPECT_NEAR(glm::distance(view().position(), expected), 0.0f, 1e-4f);
    // Each step leaves 0.7 of the distance, so after 60 more nothing measurable remains of the 9.6
    // units at the start.
    Steps(60);
    EXPECT_NEAR(glm::distance(view().position(), anchor().position()), 0.0f, 1e-3f);
    EXPECT_NEAR(Quat::Angle(view().rotation(), anchor().rotation()), 0.0f, 0.05f);
}

// How a solid between the squirrel and its anchor holds the camera off: trunks and the
// ground pull it in front of them (and push it on along the anchor's forward); a rock
// keeps it out of its inside, on the line to the squirrel; crowns do not stop it.
enum class Hold { CLIPS, KEPT_OUT, PASSES };

struct ClipCase {
    const char* name;
    int layer;
    Hold hold;
};

class CameraClip : public CameraFixture, public ::testing::WithParamInterface<ClipCase> {
    // The wall must be set up before the base SetUp, which runs buildExtras while it loads the
    // scene. The lambda needs no capture because GetParam is static.
    void SetUp() override {
        // A wall across the line from the squirrel to its anchor, its near face at z = -2.5.
        buildExtras = [] { MakeSolidBox("Wall", {0.0f, 1.0f, -3.0f}, {4.0f, 4.0f, 1.0f}, GetParam().layer); };
        CameraFixture::SetUp();
    }
};

TEST_P(CameraClip, RestsOneUnitInFrontOfATrunkOrGroundBetweenTheSquirrelAndTheAnchor) {
    Steps(120);
    // The hit is where the ray from "center" meets the wall; the rest point lies one unit
    // from it along the anchor's forward (+z): 0.3 of (hit - p) + 0.3 forward = 0.
    Vector3 center = squirrel->FindChild("center")->transform().position();
    // The anchor itself is the answer for Hold::PASSES; the other two kinds replace it below.
    Vector3 rest = anchor().position();
    if (GetParam().hold == Hold::CLIPS) {
        rest = {0.0f, center.y, -1.5f};
    } else if (GetParam().hold == Hold::KEPT_OUT) {
        // A quarter of a unit short of the wall's face, on the way from "center" to the anchor.
        Vector3 way = glm::normalize(anchor().position() - center);
        // The quotient is the length of the way from "center" to the wall's face; both its parts
        // are negative, so it comes out positive. From z = 0 straight back it is 2.5, which less
        // 0.25 puts the camera at z = -2.25.
        rest = center + way * ((-2.5f - center.z) / way.z - 0.25f);
    }
    EXPECT_NEAR(glm::distance(view().position(), rest), 0.0f, 1e-3f);
}

// The case's name becomes part of the test's name, so it must be unique within the suite and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Camera, CameraClip,
                         ::testing::Values(ClipCase{"Trunk", Layers::TRUNKS, Hold::CLIPS},
                                           ClipCase{"Ground", Layers::GROUND, Hold::CLIPS},
                                           ClipCase{"Rock", Layers::ROCKS, Hold::KEPT_OUT},
                                           ClipCase{"Crown", Layers::CROWNS, Hold::PASSES}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- crown fading -----------------------------------------------------------------------

struct CrownFixture : CameraFixture {
    // One material for all the crowns, so a test can tell a crown that got its own copy from one
    // that still shares it.
    MaterialRef leaves = std::make_shared<Material>("crowns");
    // In the order of crownPlaces, so an index means the same crown in both.
    std::vector<Handle<MeshRenderer>> crowns;
    std::vector<std::pair<float, float>> crownPlaces{{31.0f, 1.0f}};  // distance ahead, radius

    void SetUp() override {
        // Without an anchor the camera does not ease away from the spot where it is put below.
        followSquirrel = false;
        buildExtras = [this] {
            for (auto [z, radius] : crownPlaces) {
                GameObject* crown = GameObject::Create("Crown");
                crown->layer = Layers::CROWNS;
                crown->transform().SetPosition({0.0f, 20.0f, z});
                auto* volume = crown->AddComponent<SphereCollider>();
                volume->SetRadius(radius);
                volume->SetTrigger(true);
                auto* renderer = crown->AddComponent<MeshRenderer>();
                renderer->SetSharedMaterial(leaves);
                crowns.push_back(renderer);
            }
        };
        CameraFixture::SetUp();
        // The camera looks along +z at the crowns' height.
        view().SetPositionAndRotation({0.0f, 20.0f, 0.0f}, Quat::identity);
        // The same material the crowns were built with; a crown that is no longer faded is
        // expected to get it back.
        orbit().treeMaterial = leaves;
    }
    float Cutout(size_t i) { return crowns[i]->material().GetFloat("_Cutout"); }
};

struct FadeCase {
    const char* name;
    float z, radius;
    float minAlpha, maxAlpha;
    float cutout;
};

class CrownFade : public CrownFixture, public ::testing::WithParamInterface<FadeCase> {
    void SetUp() override {
        crownPlaces = {{GetParam().z, GetParam().radius}};
        CrownFixture::SetUp();
    }
};

TEST_P(CrownFade, SetsTheCrownsOwnCutoutByItsDistanceWithinTheLimits) {
    const FadeCase& c = GetParam();
    orbit().minCroneAlpha = c.minAlpha;
    orbit().maxCroneAlpha = c.maxAlpha;
    // Called directly, after the limits are set, so the result does not depend on when the next
    // timed pass is due.
    orbit().FadeCrowns();
    ASSERT_TRUE(crowns[0]->hasOwnMaterial());
    EXPECT_NEAR(Cutout(0), c.cutout, 1e-3f);
    EXPECT_EQ(leaves->GetFloat("_Cutout"), 0.0f) << "the shared material is left alone";
    ASSERT_EQ(orbit().lastHitted.size(), 1u);
}

// The cutout expected is 1 - d / 60, held within the limits, where d is the distance to the
// crown's surface. At z = 31 with radius 1, d is 30 and gives 0.5; at z = 46, d is 45 and gives
// 0.25, which a minimum of 0.3 raises to 0.3. At z = 11, d is 10 and gives 0.83, cut to 0.4.
// Around the camera the surface ahead is 2 away, hence 58 / 60.
INSTANTIATE_TEST_SUITE_P(
    Camera, CrownFade,
    ::testing::Values(FadeCase{"NearSideAtHalfTheReach", 31.0f, 1.0f, 0.0f, 1.0f, 0.5f},
                      FadeCase{"FarSide", 46.0f, 1.0f, 0.0f, 1.0f, 0.25f},
                      // The camera inside a crown: only the ray back from the far end finds it.
                      FadeCase{"AroundTheCamera", 0.0f, 2.0f, 0.0f, 1.0f, 58.0f / 60.0f},
                      FadeCase{"ClampedToTheMaximum", 11.0f, 1.0f, 0.3f, 0.4f, 0.4f},
                      FadeCase{"ClampedToTheMinimum", 46.0f, 1.0f, 0.3f, 0.4f, 0.3f}),
    [](const auto& info) { return std::string(info.param.name); });

struct TwoCrowns : CrownFixture {
    void SetUp() override {
        crownPlaces = {{21.0f, 1.0f}, {41.0f, 1.0f}};
        CrownFixture::SetUp();
    }
};

TEST_F(TwoCrowns, ACrownLeavingTheLineOfSightGetsTheSharedMaterialBack) {
    orbit().FadeCrowns();
    ASSERT_TRUE(crowns[0]->hasOwnMaterial());
    ASSERT_TRUE(crowns[1]->hasOwnMaterial());
    // Ten units aside is far more than the crown's radius of 1, so the line along x = 0 misses it
    // while the second crown stays on it.
    crowns[0]->transform().SetPosition({10.0f, 20.0f, 21.0f});
    orbit().FadeCrowns();
    EXPECT_FALSE(crowns[0]->hasOwnMaterial());
    EXPECT_EQ(crowns[0]->sharedMaterial(), leaves);
    EXPECT_TRUE(crowns[1]->hasOwnMaterial());
    ASSERT_EQ(orbit().lastHitted.size(), 1u);
    // The list keeps the crowns of the latest pass alone, so the one that left must be gone from
    // it.
    EXPECT_EQ(orbit().lastHitted[0].get(), &crowns[1]->gameObject());
}

TEST_F(TwoCrowns, FadesOncePerSecondInSummer) {
    // The pass at the camera's start looked elsewhere; the next comes a second later.
    ASSERT_FALSE(crowns[0]->hasOwnMaterial());
    // 55 steps are 1.1 s, just past the first timed pass.
    Steps(55);
    ASSERT_TRUE(crowns[0]->hasOwnMaterial());
    crowns[0]->transform().SetPosition({10.0f, 20.0f, 21.0f});
    Steps(35);  // 0.7 s: no pass yet
    EXPECT_TRUE(crowns[0]->hasOwnMaterial());
    // Now 110 steps or 2.2 s have run in all, which takes in the second pass; the 90 steps before,
    // 1.8 s, did not reach it.
    Steps(20);
    EXPECT_FALSE(crowns[0]->hasOwnMaterial());
    EXPECT_TRUE(crowns[1]->hasOwnMaterial());
}

struct CrownAroundTheCamera : CrownFixture {
    void SetUp() override {
        // The first crown encloses the camera; the second lies ahead and must stay drawn
        // throughout.
        crownPlaces = {{0.0f, 2.0f}, {21.0f, 1.0f}};
        CrownFixture::SetUp();
    }
};

TEST_F(CrownAroundTheCamera, IsNotDrawnUntilTheCameraLeavesIt) {
    Steps(1);
    EXPECT_FALSE(crowns[0]->enabled()) << "its leaves would cover the whole view";
    EXPECT_TRUE(crowns[1]->enabled());
    // Ten units on, the camera is well outside the first crown's radius of 2 and still short of
    // the second, whose near side is at z = 20.
    view().SetPosition({0.0f, 20.0f, 10.0f});
    Steps(1);
    EXPECT_TRUE(crowns[0]->enabled());
    EXPECT_TRUE(crowns[1]->enabled());
}

struct WinterCrowns : CrownFixture {
    void SetUp() override {
        // Must be set before the base SetUp, which hands the season to the season manager as the
        // scene is built.
        season = Season::WINTER;
        crownPlaces = {{21.0f, 1.0f}, {41.0f, 1.0f}, {0.0f, 2.0f}};
        CrownFixture::SetUp();
    }
};

TEST_F(WinterCrowns, NoCrownIsEverFadedInWinter) {
    // Long enough for several of the passes that summer makes once a second.
    g.Run(3.0);
    for (const auto& crown : crowns)
        EXPECT_FALSE(crown->hasOwnMaterial());
    EXPECT_TRUE(orbit().lastHitted.empty());
}

// ---- home marker ------------------------------------------------------------------------

struct MarkerCase {
    const char* name;
    Vector3 hollow;
    bool inside;
    bool shown;
    int clampedEdge;  // -1 none, 0 left, 1 right
};

// The HUD with its home marker on a canvas the size of the camera's view.
struct MarkerFixture : CameraFixture {
    Handle<Image> marker;
    Handle<GameObject> hud;

    void SetUp() override {
        followSquirrel = false;
        // Comes first because it creates the camera that the next line moves.
        CameraFixture::SetUp();
        view().SetPositionAndRotation({0.0f, 2.0f, -6.0f}, Quat::identity);
        g.world.AddSystem<CanvasSystem>(g.world).SetScreenSize({1280, 720});
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // The reference resolution equals the screen size, so one canvas unit is one pixel and the
        // marker's 40 units are the 40 pixels the border checks count on.
        canvas->AddComponent<CanvasScaler>()->referenceResolution = {1280, 720};
        canvas->AddComponent<RectTransform>();
        GameObject* h = GameObject::Create("WindowGame", canvas);
        h->AddComponent<RectTransform>();
        Managers::windowManager->windowGame = h->AddComponent<WindowGame>();
        hud = h;
        GameObject* home = GameObject::Create("HomeImage", h);
        home->AddComponent<RectTransform>()->sizeDelta = {40.0f, 40.0f};
        marker = home->AddComponent<Image>();
        Managers::windowManager->homeImage = marker;
    }
    Vector2 MarkerOnScreen() { return marker->GetComponent<RectTransform>()->screenPosition(); }
};

class HomeMarker : public MarkerFixture, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(HomeMarker, ShowsOverTheHollowTheSquirrelFacesWithinTheScreen) {
    const MarkerCase& c = GetParam();
    hollow->transform().SetPosition(c.hollow);
    g.player().house = hollow.get();
    g.player().insideHouse = c.inside;
    Steps(2);
    EXPECT_EQ(orbit().homeMarkerShown, c.shown);
    EXPECT_EQ(marker->enabled(), c.shown);
    if (!c.shown)
        return;
    // Compares the image's real place on the canvas with the position the camera worked out, so an
    // error in converting between the two would show.
    EXPECT_NEAR(glm::distance(MarkerOnScreen(), orbit().homeMarkerPosition), 0.0f, 0.01f);
    const Camera& cam = *camera->GetComponent<Camera>();
    // The whole 40 pixel marker stays on screen: its centre keeps 20 pixels from each border.
    Vector2 p = orbit().homeMarkerPosition;
    EXPECT_GE(p.x, 20.0f);
    EXPECT_LE(p.x, float(cam.pixelWidth) - 20.0f);
    EXPECT_GE(p.y, 20.0f);
    EXPECT_LE(p.y, float(cam.pixelHeight) - 20.0f);
    if (c.clampedEdge == 0)
        EXPECT_EQ(p.x, 20.0f);
    else if (c.clampedEdge == 1)
        EXPECT_EQ(p.x, float(cam.pixelWidth) - 20.0f);
    else {
        // Away from the edges the marker must sit exactly where the hollow projects, with no
        // offset.
        Vector3 s = cam.WorldToScreenPoint(c.hollow);
        EXPECT_NEAR(p.x, s.x, 1e-3f);
        EXPECT_NEAR(p.y, s.y, 1e-3f);
    }
}

// What counts is the squirrel's facing, not just the camera's view: at (12, 0, 0) the hollow is 6
// units in front of the camera but square to the squirrel's side, and stays unmarked. Half a unit
// further forward is enough to show it. At x = 20 it projects beyond the screen, so the marker is
// held at 1280 - 20 = 1260, or at 20 on the left.
INSTANTIATE_TEST_SUITE_P(
    Camera, HomeMarker,
    ::testing::Values(MarkerCase{"Ahead", {2.0f, 1.0f, 12.0f}, false, true, -1},
                      MarkerCase{"Behind", {0.0f, 0.0f, -12.0f}, false, false, -1},
                      MarkerCase{"ExactlyAside", {12.0f, 0.0f, 0.0f}, false, false, -1},
                      MarkerCase{"NearlyAsideOffTheRightEdge", {20.0f, 0.0f, 0.5f}, false, true, 1},
                      MarkerCase{"NearlyAsideOffTheLeftEdge", {-20.0f, 0.0f, 0.5f}, false, true, 0},
                      MarkerCase{"SquirrelInside", {2.0f, 1.0f, 12.0f}, true, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarkerFixture, NoMarkerWithoutAHollowOrWhileTheHudIsClosed) {
    hollow->transform().SetPosition({2.0f, 1.0f, 12.0f});
    g.player().house = hollow.get();
    Steps(2);
    // Makes sure the marker was on, so that its absence below comes from closing the HUD.
    ASSERT_TRUE(marker->enabled());
    hud->SetActive(false);
    Steps(2);
    EXPECT_FALSE(marker->enabled());
    // The HUD is opened again before the hollow is taken away, so only the missing hollow can keep
    // the marker hidden.
    hud->SetActive(true);
    g.player().house = nullptr;
    Steps(2);
    EXPECT_FALSE(marker->enabled());
}

}  // namespace
}  // namespace ho::test
