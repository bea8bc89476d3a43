/*
 * Checks the scripted flight that takes the view from the player's camera and gives it back. The
 * fixture adds a canvas and a second, disabled camera with its path points to the common scene,
 * then boots it. Tests start or stop the flight with Play() or the F key, run the world for some
 * seconds, and compare curLerp, the interface's alpha and the two cameras' enabled flags. The
 * player's camera gets no anchor here.
 */
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/cameras/LerpCamera.h"
#include "game/ui/WindowManager.h"

namespace ho::test {
namespace {

// The flight camera of the play scenes: its own camera, off, with the path's points below it.
struct FlightFixture : CameraFixture {
    static constexpr Vector3 START{0.0f, 40.0f, 0.0f};
    static constexpr Vector3 END{30.0f, 10.0f, 0.0f};
    Handle<LerpCamera> flight;

    // The settings come before the base SetUp because that call already builds the scene from
    // them.
    void SetUp() override {
        followSquirrel = false;
        buildExtras = [this] {
            GameObject* canvas = GameObject::Create("Canvas");
            // The canvas is registered before the LerpCamera is added, so the window manager
            // already has it when the flight camera comes to life.
            Managers::windowManager->canvas = canvas->AddComponent<Canvas>();
            GameObject* f = GameObject::Create("Flight Camera");
            f->AddComponent<Camera>()->SetEnabled(false);
            GameObject::Create("StartPos", f)->transform().SetPosition(START);
            GameObject::Create("EndPos", f)->transform().SetPosition(END);
            GameObject::Create("LookAt", f)->transform().SetPosition({0.0f, 0.0f, 20.0f});
            flight = f->AddComponent<LerpCamera>();
        };
        CameraFixture::SetUp();
    }
    Camera& player() { return *camera->GetComponent<Camera>(); }
    Camera& own() { return *flight->GetComponent<Camera>(); }
    float alpha() { return flight->canvasGroup->alpha; }
    Vector3 at() { return flight->transform().position(); }
};

TEST_F(FlightFixture, PlayHidesTheInterfaceAndFliesFromStartToEndLookingAtTheTarget) {
    // The fixture adds no CanvasGroup itself, and alpha() reads through this handle, so the test
    // stops here if it is empty.
    ASSERT_TRUE(flight->canvasGroup);
    flight->Play();
    EXPECT_TRUE(flight->isActive);
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_TRUE(own().enabled());
    EXPECT_FALSE(player().enabled());
    EXPECT_EQ(Camera::main(), &own());
    g.Run(1.5);
    // Half of the 3 s flight, give or take the steps that fall between frames.
    EXPECT_GT(flight->curLerp, 0.35f);
    // Exactly 1.5 s of 3 s would give 0.5, which puts the camera at (15, 25, 0).
    EXPECT_LT(flight->curLerp, 0.55f);
    EXPECT_NEAR(glm::distance(at(), glm::mix(START, END, flight->curLerp)), 0.0f, 1e-3f);
    Vector3 toTarget = glm::normalize(Vector3{0.0f, 0.0f, 20.0f} - at());
    EXPECT_NEAR(glm::dot(flight->transform().forward(), toTarget), 1.0f, 1e-4f);
    // Now 5.5 s have passed in total, well over the 3 s of the path, so the value has to stop at
    // exactly 1. EndPos is a child of the flying camera: an end point read from it during the
    // flight would shift along with the camera and never be reached.
    g.Run(4.0);
    EXPECT_FLOAT_EQ(flight->curLerp, 1.0f);
    EXPECT_NEAR(glm::distance(at(), END), 0.0f, 1e-3f) << "the path does not move with the camera";
}

TEST_F(FlightFixture, PlayingTwiceGivesTheInterfaceAndThePlayerCameraBack) {
    flight->Play();
    g.Run(1.0);
    flight->Play();
    // No frame runs between the second Play() and these checks, so the handover must happen inside
    // the call.
    EXPECT_FALSE(flight->isActive);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_TRUE(player().enabled());
    EXPECT_FALSE(own().enabled());
    float stopped = flight->curLerp;
    g.Run(1.0);
    EXPECT_EQ(flight->curLerp, stopped) << "the flight routine has stopped";
}

TEST_F(FlightFixture, FliesBackWhenNotForwardAndHoldsWhenPaused) {
    // Starting from the far end leaves room to fly back: one second of three brings the value to
    // about 0.67, below the 0.8 limit.
    flight->curLerp = 1.0f;
    flight->isForward = false;
    flight->Play();
    g.Run(1.0);
    EXPECT_LT(flight->curLerp, 0.8f);
    flight->isPaused = true;
    float held = flight->curLerp;
    g.Run(1.0);
    EXPECT_EQ(flight->curLerp, held);
}

TEST_F(FlightFixture, TheFlyoverKeyToggles) {
    g.world.GetSystem<InputSystem>()->InjectKeyPress(Key::F);
    // One frame per key press: the toggle has to react in that frame, and a press that lingered
    // into the next would switch it again.
    Steps(1);
    EXPECT_TRUE(flight->isActive);
    g.world.GetSystem<InputSystem>()->InjectKeyPress(Key::F);
    Steps(1);
    EXPECT_FALSE(flight->isActive);
    EXPECT_EQ(alpha(), 1.0f);
}

}  // namespace
}  // namespace ho::test
