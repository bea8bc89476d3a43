#pragma once
// One animal on a flat strip of navigable ground (x from -30 to 90, z from -15 to 15, at
// y = 0), the squirrel the test moves about, and the real HUD. The animal ("Wolf", with
// the engine's defaults for every tuning value) starts at the origin with the way points
// a test lays out; the squirrel starts 10 units along +z from it, facing +z. Booted
// through "Preload" and "Menu"; frames run on the fixed clock of 0.02 s. `Fresh` builds
// it all anew, for the cases of a table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "../GameWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/animals/AIScript.h"
#include "game/animals/WayPoint.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"

namespace ho::test {

using AIState = AIScript::AIState;

struct WayPointSpec {
    Vector3 at{0.0f};
    bool stopHere = true;
};

struct AnimalFixture : ::testing::Test {
    static constexpr float GROUND_MIN_X = -30.0f, GROUND_MAX_X = 90.0f, GROUND_HALF_Z = 15.0f;

    std::unique_ptr<GameWorld> game;
    // Set before SetUp (in a derived fixture's constructor) to change the layout.
    std::optional<std::vector<WayPointSpec>> wayPoints;  // none: no way-point parent at all
    float figureScale = 1.0f;                            // the animal's own size
    std::function<void()> buildExtra = [] {};            // obstacles of a test
    Handle<AIScript> animal;
    Handle<GameObject> squirrel;

    void SetUp() override { Fresh(); }

    void Fresh() {
        game.reset();  // one World at a time
        game = std::make_unique<GameWorld>();
        GameWorld& g = *game;
        g.world.RegisterSceneBuilder("Preload", [](Scene&) { BuildManagersWithHud(); });
        g.AddSilentAudio();
        g.BuildNavMeshOn("Main");
        g.buildMain = [this] { Build(); };
        g.Boot();
        g.Load("Main");
        PlayerManager& p = player();
        p.curHealth = p.maxHealth;
        p.hungryIncInterval = 1e6f;  // the vitals stay put during the tests
        p.sleepIncInterval = 1e6f;
        p.drinkWaterInterval = 1e6f;
        squirrel->GetComponent<PlayerMove>()->hitGround = true;
    }

    void Build() {
        GameObject* ground = GameObject::Create("Ground");
        ground->layer = Layers::GROUND;
        ground->transform().SetPosition({GROUND_MIN_X, 0.0f, -GROUND_HALF_Z});
        const int columns = static_cast<int>(GROUND_MAX_X - GROUND_MIN_X) + 1;
        const int rows = static_cast<int>(2.0f * GROUND_HALF_Z) + 1;
        ground->AddComponent<HeightFieldCollider>()->SetHeights(
            columns, rows, 1.0f, std::vector<float>(size_t(columns) * size_t(rows), 0.0f));

        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        camera->AddComponent<AudioSource>();

        GameObject* s = GameObject::Create("Squirrel");
        s->tag = "Player";
        s->transform().SetPosition({0.0f, 0.0f, 10.0f});
        s->AddComponent<KinematicBody>();
        s->AddComponent<SphereCollider>()->SetRadius(0.2f);  // the body
        s->AddComponent<Animator>();
        s->AddComponent<PlayerMove>();
        s->AddComponent<PlayerScript>();
        GameObject::Create("center", s)->transform().SetLocalPosition({0.0f, 0.25f, 0.0f});
        squirrel = s;

        GameObject* wolf = GameObject::Create("Wolf");
        wolf->layer = Layers::ANIMALS;
        wolf->transform().SetLocalScale(Vector3(figureScale));
        auto* box = wolf->AddComponent<BoxCollider>();
        box->SetSize({0.8f, 0.8f, 1.2f});
        box->SetCenter({0.0f, 0.4f, 0.0f});
        wolf->AddComponent<Animator>();
        GameObject::Create("Body", wolf)->AddComponent<MeshRenderer>();
        GameObject::Create("Head", wolf)->AddComponent<MeshRenderer>();
        wolf->AddComponent<NavMeshAgent>();
        AIScript* ai = wolf->AddComponent<AIScript>();
        ai->AIid = AIid::WOLF;
        if (wayPoints) {
            GameObject* parent = GameObject::Create("Wolf Way");
            for (const WayPointSpec& spec : *wayPoints) {
                GameObject* point = GameObject::Create("WayPoint", parent);
                point->transform().SetPosition(spec.at);
                point->AddComponent<WayPoint>()->stopHere = spec.stopHere;
            }
            ai->wayPointsParentObj = parent;
        }
        animal = ai;
        buildExtra();
    }

    PlayerManager& player() { return game->player(); }
    void Run(double seconds) { game->Run(seconds); }
    void Frame() { game->world.Frame(GameWorld::FRAME); }
    AIScript& ai() { return *animal; }
    PlayerScript& script() { return *squirrel->GetComponent<PlayerScript>(); }
    WindowManager& windows() { return *Managers::windowManager; }
    WindowGame& hud() { return *windows().windowGame; }
    NavMeshAgent& agent() { return *animal->GetComponent<NavMeshAgent>(); }
    Animator& animator() { return *animal->GetComponent<Animator>(); }
    Vector3 at() { return animal->transform().position(); }
    void PlaceSquirrel(Vector3 p) { squirrel->transform().SetPosition(p); }
    // The squirrel `distance` from the animal along +x.
    void SquirrelAlongX(float distance) { PlaceSquirrel(at() + Vector3{distance, 0.0f, 0.0f}); }
    float DistanceToSquirrel() { return glm::distance(at(), squirrel->transform().position()); }

    // Runs frames until `done` holds, at most `seconds`; the game time it took, or a
    // negative value if it never held.
    double RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += GameWorld::FRAME) {
            if (done())
                return t;
            Frame();
        }
        return done() ? seconds : -1.0;
    }
    double RunUntilState(AIState state, double seconds) {
        return RunUntil([&] { return ai().state == state; }, seconds);
    }
    // The animal has appeared and walks its beat.
    void Walking() { ASSERT_GE(RunUntilState(AIState::WALKING, 3.0), 0.0) << "the animal never spawned"; }
};

}  // namespace ho::test
