/*
 * Checks the camera's mapping from world to screen and back, and which camera counts as the main
 * one. MakeCamera creates its object without naming a World, so a test has to declare its World
 * before calling it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace ho {
namespace {

Camera* MakeCamera(const char* name, Vector3 at = Vec3::zero, Quaternion rotation = Quat::identity) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPositionAndRotation(at, rotation);
    return o->AddComponent<Camera>();
}

TEST(CameraTest, ProjectsWithPlusZForwardAndBottomLeftOrigin) {
    World world;
    Camera* c = MakeCamera("cam", {0, 1, 0});
    c->pixelWidth = 800;
    c->pixelHeight = 400;
    // Half the height of the view 10 units ahead, for a vertical field of view of 60 degrees: 10 *
    // tan(30°) is about 5.77. With 800 x 400 pixels the aspect is 2, so the right edge lies at
    // about 11.55.
    float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 1, 10}, {400, 200, 10}},                     // straight ahead: the centre
        {{0, 1 + halfHeight, 10}, {400, 400, 10}},        // top edge of the view
        {{2 * halfHeight, 1, 10}, {800, 200, 10}},        // right edge (aspect 2)
        {{0, 1, -5}, {400, 200, -5}},                     // behind: negative depth
    };
    for (const Case& k : cases) {
        Vector3 s = c->WorldToScreenPoint(k.world);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(s[i], k.screen[i], 1e-2f) << i;
    }
}

TEST(CameraTest, ScreenPointToRayGoesBackThroughTheProjectedPoint) {
    World world;
    Camera* c = MakeCamera("cam", {3, 2, -4}, Quat::Euler(20, 35, 0));
    c->fieldOfView = 50;
    for (Vector3 target : {Vector3(5, 1, 6), Vector3(-2, 4, 10), Vector3(3, 2, 20)}) {
        Vector3 s = c->WorldToScreenPoint(target);
        Ray ray = c->ScreenPointToRay(s);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The point of the ray nearest to the target. The dot product is a distance along the ray
        // only because the direction has length 1, which is checked just before.
        Vector3 closest = ray.GetPoint(glm::dot(target - ray.origin, ray.direction));
        EXPECT_LT(glm::distance(closest, target), 1e-3f);
    }
}

TEST(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOnes) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("first");
    Camera* tagged = MakeCamera("tagged");
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // An inactive object takes its camera out just as disabling the component does, and the tagged
    // one is still disabled, so none is left.
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    {
        World other;  // a newer World sees only its own cameras
        EXPECT_EQ(Camera::main(), nullptr);
    }
    // With the inner World gone, the lookup goes back to the outer one and its cameras.
    first->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), first);
}

}  // namespace
}  // namespace ho
