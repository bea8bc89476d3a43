/*
 * Constructing a Forest fills its own World with ground, trunks, trigger zones and animals, all
 * placed by one height formula, so positions on the ground are computed without a physics query. A
 * single seeded generator serves both the layout and the points later handed to benchmarks, so the
 * order of calls decides which points each one gets. Nothing here steps the world: callers move
 * the animals with PlaceMovers and advance physics themselves, while counters on zones and animals
 * tally the trigger callbacks.
 */
#pragma once
// A scene the size of the game's forest, for the physics and navigation benchmarks: a
// 400 x 400 height field, 500 trunks, 300 trigger boxes and 40 moving bodies.
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/Layers.h"

namespace ho::bench {

class TriggerCounter : public Component {
    HO_COMPONENT(TriggerCounter)
public:
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
    long events = 0;
};

struct Forest {
    static constexpr int CELLS = 400;
    static constexpr int TRUNKS = 500;
    static constexpr int TRIGGERS = 300;
    static constexpr int MOVERS = 40;

    // The two terms reach 3 and 1.5 at most, so heights stay between -4.5 and 4.5.
    static float Height(float x, float z) {
        return 3.0f * std::sin(x / 23.0f) * std::cos(z / 17.0f) + 1.5f * std::sin(x / 7.0f + z / 11.0f);
    }

    World world;
    RandomGenerator random{42};
    HeightFieldCollider* ground = nullptr;
    std::vector<Vector2> trunks;
    std::vector<GameObject*> movers;

    Forest() {
        GameObject* g = GameObject::Create("Ground");
        g->layer = Layers::GROUND;
        // 400 cells need 401 samples a side, one more than the cells, so that the last cell has
        // its far edge.
        int n = CELLS + 1;
        std::vector<float> heights(size_t(n) * size_t(n));
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) heights[size_t(z * n + x)] = Height(float(x), float(z));
        ground = g->AddComponent<HeightFieldCollider>();
        ground->SetHeights(n, n, 1.0f, std::move(heights));

        for (int i = 0; i < TRUNKS; ++i) {
            Vector2 p(random.Range(5.0f, 395.0f), random.Range(5.0f, 395.0f));
            trunks.push_back(p);
            GameObject* t = GameObject::Create("Trunk");
            t->layer = Layers::TRUNKS;
            // The y of a trunk's Vector2 holds the world z. The base is sunk by 0.5 so that no gap
            // shows where the ground slopes.
            t->transform().SetPosition({p.x, Height(p.x, p.y) - 0.5f, p.y});
            auto* c = t->AddComponent<CylinderCollider>();
            c->SetRadius(random.Range(0.3f, 0.8f));
            c->SetHeight(14.0f);
            // Half of the 14 unit height, so the cylinder starts at the object's position instead
            // of reaching 7 units below it.
            c->SetCenter({0, 7, 0});
        }
        for (int i = 0; i < TRIGGERS; ++i) {
            GameObject* t = GameObject::Create("Zone");
            t->layer = Layers::TRIGGERS;
            float x = random.Range(5.0f, 395.0f), z = random.Range(5.0f, 395.0f);
            t->transform().SetPosition({x, Height(x, z) + 1.0f, z});
            auto* box = t->AddComponent<BoxCollider>();
            box->SetSize({3, 2, 3});
            box->SetTrigger(true);
            t->AddComponent<TriggerCounter>();
        }
        for (int i = 0; i < MOVERS; ++i) {
            GameObject* m = GameObject::Create("Animal");
            m->layer = Layers::ANIMALS;
            m->AddComponent<KinematicBody>();
            m->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 1.2f});
            m->AddComponent<TriggerCounter>();
            movers.push_back(m);
        }
        // The animals were created without a position; this spreads them over their circles.
        PlaceMovers(0.0f);
    }

    // Each mover walks its own circle through the forest, 3 units per second.
    void PlaceMovers(float time) {
        for (size_t i = 0; i < movers.size(); ++i) {
            // Circle centres form a grid of 8 columns, with integer division giving the row: mover
            // 39 is in column 7, row 4, centred at (320, 280).
            float cx = 40.0f + 40.0f * float(i % 8), cz = 40.0f + 60.0f * float(i / 8);
            // Speed over radius gives the angle, 3 / 15 = 0.2 radians per second. Adding the index
            // starts each mover at a different point of its circle.
            float a = time * 3.0f / 15.0f + float(i);
            float x = cx + 15.0f * std::cos(a), z = cz + 15.0f * std::sin(a);
            // 0.3 is half the height of the animal's box, which therefore rests on the ground at
            // its centre.
            movers[i]->transform().SetPosition({x, Height(x, z) + 0.3f, z});
        }
    }

    Vector3 RandomPointAbove(float lift) {
        float x = random.Range(5.0f, 395.0f), z = random.Range(5.0f, 395.0f);
        return {x, Height(x, z) + lift, z};
    }
};

}  // namespace ho::bench
