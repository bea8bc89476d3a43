/*
 * Builders that each create one named object, set its layer and position, add a collider and
 * return that collider so a test can adjust it further. They take no world argument, so a World
 * has to exist before they are called. The height functions serve both to fill a field and to
 * place things on it.
 */
#pragma once
// Small scenes shared by the physics tests.
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/Layers.h"

namespace ho::test {

// A square height field `cells` across (1 unit cells) centred on the origin, on the ground layer.
inline HeightFieldCollider* MakeGround(int cells, float (*height)(float x, float z), const char* name = "Ground") {
    GameObject* o = GameObject::Create(name);
    o->layer = Layers::GROUND;
    float half = float(cells) * 0.5f;
    // The field extends from its corner toward +X and +Z, so shifting it by half its width centres
    // it.
    o->transform().SetPosition({-half, 0.0f, -half});
    // Cells need a sample on both sides: 20 cells take 21 x 21 = 441 heights.
    int n = cells + 1;
    std::vector<float> heights(size_t(n) * size_t(n));
    // Rows run along x, one after another in z, and the function is given world coordinates. For
    // 20 cells, index 0 is (-10, -10) and index 440 is (10, 10).
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) heights[size_t(z * n + x)] = height(float(x) - half, float(z) - half);
    auto* field = o->AddComponent<HeightFieldCollider>();
    field->SetHeights(n, n, 1.0f, std::move(heights));
    return field;
}

inline float Flat(float, float) { return 0.0f; }
// Waves along both axes on a slight tilt; heights stay within 2.7 + 0.1 * |x| of zero, so below
// 4.2 on a field 30 wide.
inline float Hills(float x, float z) { return 1.5f * std::sin(x * 0.7f) + 1.2f * std::cos(z * 0.45f) + 0.1f * x; }

inline BoxCollider* MakeBox(const char* name, Vector3 at, Vector3 size, int layer = Layers::DEFAULT,
                            bool trigger = false) {
    GameObject* o = GameObject::Create(name);
    o->layer = layer;
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
}

// An upright trunk standing on y = 0.
inline CylinderCollider* MakeTrunk(const char* name, Vector3 foot, float radius = 0.5f, float height = 10.0f) {
    GameObject* o = GameObject::Create(name);
    o->layer = Layers::TRUNKS;
    o->transform().SetPosition(foot);
    auto* trunk = o->AddComponent<CylinderCollider>();
    trunk->SetRadius(radius);
    trunk->SetHeight(height);
    // The cylinder extends equally either way from its centre, so half the height puts its foot at
    // the object's position.
    trunk->SetCenter({0.0f, height * 0.5f, 0.0f});
    return trunk;
}

}  // namespace ho::test
