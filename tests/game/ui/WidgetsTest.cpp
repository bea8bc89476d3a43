/*
 * Checks the small interface components by building a few objects in a fresh World, moving them
 * and stepping frames by hand. Components do their work inside World::Frame, so a test changes a
 * position or target first, runs a frame and only then reads the result. The billboard tests
 * compare against values worked out from the camera's perspective, including the limits close up,
 * far away and behind the camera. The list of initialised names and the target frame rate outlive
 * a World, so the tests that use them reset them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameRate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BillBoardPanel.h"
#include "game/ui/BillBoardSprite.h"
#include "game/ui/BillBoardText.h"
#include "game/ui/CanvasInitializer.h"
#include "game/ui/FPSChanger.h"
#include "game/ui/IInitializableUI.h"

namespace ho::test {
namespace {

// Shared by all Initialisable instances and kept between tests, so a test clears it before
// building its objects.
std::vector<std::string> initialised;

// Records its object's name when it is initialised, so the list shows who was called, in which
// order and how often.
struct Initialisable final : Component, IInitializableUI {
    HO_COMPONENT(Initialisable)
public:
    void InitializeUI() override { initialised.push_back(name()); }
};

// The expected list proves three things at once: parents come before children, an inactive branch
// is still visited, and objects outside the canvas are not.
TEST(CanvasInitializer, InitialisesEveryUiBelowItOnceInHierarchyOrderInactiveOnesToo) {
    World world;
    initialised.clear();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Initialisable>();
    GameObject* hud = GameObject::Create("Hud", canvas);
    GameObject::Create("WifeIcon", hud)->AddComponent<Initialisable>();
    GameObject* hidden = GameObject::Create("Hidden", canvas);
    // Switched off before its child is added, so the child is inactive through its parent when the
    // initialiser runs.
    hidden->SetActive(false);
    GameObject::Create("ChildIcon", hidden)->AddComponent<Initialisable>();
    // Created without a parent, so it is not below the canvas and must not appear in the list.
    GameObject::Create("Elsewhere")->AddComponent<Initialisable>();

    canvas->AddComponent<CanvasInitializer>();
    // The second frame would add the names again if the initialiser ran on each frame instead of
    // once.
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(initialised, (std::vector<std::string>{"Canvas", "WifeIcon", "ChildIcon"}));
}

TEST(BillBoardSprite, FollowsItsTargetAndTurnsAwayFromTheCamera) {
    World world;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    cameraObject->transform().SetPosition({0.0f, 2.0f, -10.0f});
    GameObject* heap = GameObject::Create("FoodHeap");
    heap->transform().SetPosition({3.0f, 0.0f, 4.0f});
    auto* billboard = GameObject::Create("FoodHeapBillboard")->AddComponent<BillBoardSprite>();
    billboard->targetObj = heap;
    billboard->offset = {0.0f, 1.5f, 0.0f};

    // The second position differs from the one set up above, which shows that the billboard
    // follows the heap and does not merely copy its first place.
    for (Vector3 heapAt : {Vector3{3.0f, 0.0f, 4.0f}, Vector3{-6.0f, 1.0f, 0.0f}}) {
        heap->transform().SetPosition(heapAt);
        world.Frame(0.02);
        const Vector3 at = billboard->transform().position();
        EXPECT_NEAR(glm::distance(at, heapAt + Vector3{0.0f, 1.5f, 0.0f}), 0.0f, 1e-5);
        // The direction from the camera through the billboard. A dot product of 1 between unit
        // vectors means that forward points the same way, so the billboard's back is to the
        // camera's side.
        const Vector3 away = glm::normalize(at - cameraObject->transform().position());
        EXPECT_NEAR(glm::dot(billboard->transform().forward(), away), 1.0f, 1e-5);
    }

    // Without a target it stays where it is and still faces the camera.
    billboard->targetObj.Reset();
    // Level with the camera and straight ahead of it, so the direction away from the camera is
    // exactly +z.
    billboard->transform().SetPosition({0.0f, 2.0f, 10.0f});
    world.Frame(0.02);
    EXPECT_NEAR(glm::distance(billboard->transform().position(), Vector3{0.0f, 2.0f, 10.0f}), 0.0f, 1e-5);
    EXPECT_NEAR(glm::dot(billboard->transform().forward(), Vector3{0.0f, 0.0f, 1.0f}), 1.0f, 1e-5);
}

// The main camera at the origin looking along +z (1280 x 720), and a billboard's overlay of
// its own, whose position is the world point its elements are pinned to.
GameObject* CameraAndOverlay(const char* name) {
    // The camera's transform is left at its defaults, which the expected screen positions below
    // rely on.
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    GameObject* overlay = GameObject::Create(name);
    overlay->AddComponent<RectTransform>();
    overlay->AddComponent<Canvas>();
    return overlay;
}

TEST(BillBoardText, StaysOverItsWorldPointSizedByDistanceAndHidesBehindTheCamera) {
    World world;
    GameObject* sign = CameraAndOverlay("FoodHeapBillboard");
    GameObject* label = GameObject::Create("FoodHeapText", sign);
    auto* rect = label->AddComponent<RectTransform>();
    auto* text = label->AddComponent<Text>();
    auto* pinned = label->AddComponent<BillBoardText>();
    // At 5 m a metre spans 124.7 pixels, so 0.2 m gives 24.9 and a font size of 25; at 10 m it
    // spans 62.35, giving 12.5 cut to 12 by rounding 12.47.
    pinned->worldHeight = 0.2f;

    // At distance z a metre spans 720 / (2 z tan 30 degrees) pixels of the 720 high view.
    struct Case {
        Vector3 at;
        Vector2 screen;
        int fontSize;
    };
    // In the second case the point is 1 m right and 0.5 m up at 10 m: 640 + 62.35 = 702.4 and 360
    // + 31.2 = 391.2. Screen y therefore grows upwards.
    for (const Case& c :
         {Case{{0.0f, 0.0f, 5.0f}, {640.0f, 360.0f}, 25}, Case{{1.0f, 0.5f, 10.0f}, {702.4f, 391.2f}, 12}}) {
        sign->transform().SetPosition(c.at);
        world.Frame(0.02);
        EXPECT_TRUE(text->enabled());
        EXPECT_NEAR(rect->screenPosition().x, c.screen.x, 0.1f);
        EXPECT_NEAR(rect->screenPosition().y, c.screen.y, 0.1f);
        EXPECT_EQ(text->fontSize, c.fontSize);
    }
    // Half a metre away the label would need about 249 pixels, so the maximum size takes over.
    sign->transform().SetPosition({0.0f, 0.0f, 0.5f});
    world.Frame(0.02);
    EXPECT_EQ(text->fontSize, pinned->maxFontSize) << "capped up close";
    // Behind the camera the projection has no meaningful screen point, so the text component is
    // switched off rather than placed.
    sign->transform().SetPosition({0.0f, 0.0f, -3.0f});
    world.Frame(0.02);
    EXPECT_FALSE(text->enabled()) << "behind the camera";
}

TEST(BillBoardPanel, StaysOverItsWorldPointScaledToItsWidthInMetresAndFadesBehindTheCamera) {
    World world;
    GameObject* billboard = CameraAndOverlay("ChildProgressBillboard");
    GameObject* bar = GameObject::Create("Frame", billboard);
    auto* rect = bar->AddComponent<RectTransform>();
    rect->sizeDelta = {100.0f, 18.0f};
    auto* group = bar->AddComponent<CanvasGroup>();
    auto* pinned = bar->AddComponent<BillBoardPanel>();
    // The scale is the wanted pixel width over the rect's own 100: at 5 m that is 124.7 * 0.5 /
    // 100 = 0.6235.
    pinned->worldWidth = 0.5f;

    // At distance z a metre spans 720 / (2 z tan 30 degrees) pixels: 124.7 at 5 m.
    struct Case {
        Vector3 at;
        Vector2 screen;
        float scale;
    };
    // Unlimited, the scale at 0.5 m would be 6.235 and at 100 m about 0.031; the panel holds them
    // at 3 and 0.15.
    for (const Case& c : {Case{{0.0f, 0.0f, 5.0f}, {640.0f, 360.0f}, 0.6235f},
                          Case{{1.0f, 0.5f, 10.0f}, {702.4f, 391.2f}, 0.3118f},
                          Case{{0.0f, 0.0f, 0.5f}, {640.0f, 360.0f}, 3.0f},        // capped up close
                          Case{{0.0f, 0.0f, 100.0f}, {640.0f, 360.0f}, 0.15f}}) {  // legible far away
        billboard->transform().SetPosition(c.at);
        world.Frame(0.02);
        EXPECT_EQ(group->alpha, 1.0f);
        EXPECT_NEAR(rect->screenPosition().x, c.screen.x, 0.1f);
        EXPECT_NEAR(rect->screenPosition().y, c.screen.y, 0.1f);
        EXPECT_NEAR(bar->transform().localScale().x, c.scale, 1e-3f) << c.at.z;
    }
    // The panel hides through its group's alpha, which covers the whole bar, and leaves the scale
    // alone. The last case above was at 100 m, hence the 0.15 that remains.
    billboard->transform().SetPosition({0.0f, 0.0f, -3.0f});
    world.Frame(0.02);
    EXPECT_EQ(group->alpha, 0.0f) << "behind the camera";
    EXPECT_NEAR(bar->transform().localScale().x, 0.15f, 1e-3f) << "kept from the last frame in front";
}

TEST(FPSChanger, AsksForSixtyFramesWhenItStarts) {
    World world;
    // The target is global, so it is set to a known value that differs from 60 before the
    // component exists.
    FrameRate::SetTargetFrameRate(0);
    GameObject::Create("FPS")->AddComponent<FPSChanger>();
    EXPECT_EQ(FrameRate::targetFrameRate(), 0) << "not before its object starts";
    world.Frame(0.02);
    EXPECT_EQ(FrameRate::targetFrameRate(), 60);
    // Put back so that the 60 does not carry over into later tests.
    FrameRate::SetTargetFrameRate(0);
}

}  // namespace
}  // namespace ho::test
