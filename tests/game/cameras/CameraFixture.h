#pragma once
// A play scene with the squirrel at the origin facing +z on a floor, its anchor
// "CameraTarget", the main camera with its OrbitCamera, a hollow and room for more,
// booted through "Preload" and "Menu" into "Main"; one physics step per frame.
#include <gtest/gtest.h>

#include <functional>

#include "../GameWorld.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "game/cameras/OrbitCamera.h"
#include "game/player/PlayerMove.h"
#include "game/world/House.h"

namespace ho::test {

// The box is centred on `at`. The floor, centred at y = -0.5 and 1 high, therefore has its top at
// y = 0, where the squirrel stands.
inline GameObject* MakeSolidBox(const char* name, Vector3 at, Vector3 size, int layer) {
    GameObject* o = GameObject::Create(name);
    o->layer = layer;
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

struct CameraFixture : ::testing::Test {
    GameWorld g;
    Handle<GameObject> squirrel;
    Handle<GameObject> camera;
    Handle<House> hollow;
    Vector3 anchorLocal{0.0f, 0.25f, -5.0f};
    Vector3 anchorEuler{0.0f, 0.0f, 0.0f};
    bool followSquirrel = true;  // false: the camera has no anchor and stays where it is put
    Season season = Season::SUMMER;
    // Runs after the floor is made but before the squirrel, camera and hollow exist, so extras
    // must not use those handles.
    std::function<void()> buildExtras = [] {};

    void SetUp() override {
        g.world.AddSystem<InputSystem>();
        g.buildMain = [this] {
            Managers::seasonManager->curSeason = season;
            MakeSolidBox("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}, Layers::GROUND);
            buildExtras();
            GameObject* s = MakeSquirrelWithBody();
            GameObject* anchor = GameObject::Create("CameraTarget", s);
            anchor->transform().SetLocalPosition(anchorLocal);
            anchor->transform().SetLocalEulerAngles(anchorEuler);
            s->AddComponent<PlayerMove>();
            squirrel = s;
            GameObject* c = GameObject::Create("Main Camera");
            c->tag = "MainCamera";
            c->AddComponent<Camera>();
            auto* orbit = c->AddComponent<OrbitCamera>();
            if (followSquirrel)
                orbit->target = &anchor->transform();
            camera = c;
            GameObject* houses = GameObject::Create("Houses");
            hollow = GameObject::Create("House_0", houses)->AddComponent<House>();
        };
        g.Boot();
        g.Load("Main");
    }
    OrbitCamera& orbit() { return *camera->GetComponent<OrbitCamera>(); }
    Transform& view() { return camera->transform(); }
    Transform& anchor() { return *squirrel->FindChild("CameraTarget")->GetComponent<Transform>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            g.world.Frame(GameWorld::FRAME);
    }
};

}  // namespace ho::test
