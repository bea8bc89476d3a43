#pragma once
// A flat square of ground with whatever obstacles a test adds, and its navigation mesh.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/Layers.h"

namespace ho::test {

struct NavScene {
    World world;

    // Ground from -half to +half along X and Z at y = 0, 1 unit cells; none for 0.
    explicit NavScene(int half = 20) {
        if (half <= 0)
            return;
        GameObject* o = GameObject::Create("Ground");
        o->layer = Layers::GROUND;
        o->transform().SetPosition({-float(half), 0.0f, -float(half)});
        int n = 2 * half + 1;
        o->AddComponent<HeightFieldCollider>()->SetHeights(n, n, 1.0f,
                                                           std::vector<float>(size_t(n) * size_t(n), 0.0f));
    }

    BoxCollider* Box(const char* name, Vector3 center, Vector3 size, int layer = Layers::ROCKS,
                     bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->layer = layer;
        o->transform().SetPosition(center);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }

    NavMeshBuildResult Build(const NavMeshBuildSettings& settings = {}) {
        return NavMesh::Build(world.activeScene(), settings);
    }
};

}  // namespace ho::test
