#pragma once
// The child out in a small forest: a flat strip of navigable ground (x from -30 to 90, z
// from -15 to 15, at y = 0) and beyond it a ledge the squirrel can stand on but the child
// cannot walk (x from 100 to 140); a stream across the strip, which parts it in two
// (the west bank from x = -30 to -14, the east bank from x = -10 on); the squirrel, standing still
// unless a test says it moves (its movement is off: tests place it and set `isMoved`),
// with the seat on its back; the child figure "Squirrel_Child" with its agent, volume,
// behaviour and needs; one hollow with its nest, whose entrance leads to a room on the
// strip; the quest catalogue and spawner; a berry, a mushroom, an acorn and a toadstool lying on the strip; a
// mouse; and the real HUD with the child's billboards. Booted through "Preload" and "Menu" into "Main";
// frames run on the fixed clock of 0.02 s. `Fresh` builds it all anew, for the cases of a table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../GameWorld.h"
#include "FamilyFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/HeightFieldCollider.h"
#include "game/animals/AIScript.h"
#include "game/family/ChildNeedsScript.h"
#include "game/family/ChildScript.h"
#include "game/quests/QuestSpawner.h"
#include "game/world/ItemScript.h"
#include "game/world/WaterScript.h"

namespace ho::test {

using Resource = ItemScript::ItemResource;

struct ChildFixture : ::testing::Test {
    static constexpr float STRIP_MIN_X = -30.0f, STRIP_MAX_X = 90.0f, STRIP_HALF_Z = 15.0f;
    static constexpr Vector3 LEDGE{120.0f, 0.0f, 0.0f};   // off the navigation mesh
    static constexpr Vector3 STREAM{-12.0f, 0.0f, 0.0f};  // 4 units wide, along z
    static constexpr Vector3 HOLLOW{80.0f, 0.0f, -12.0f};
    static constexpr Vector3 ROOM{70.0f, 0.0f, -12.0f};  // inside the hollow
    static constexpr Vector3 NEST{72.0f, 0.0f, -12.0f};
    static constexpr Vector3 BERRY{10.0f, 0.0f, 3.0f};
    static constexpr Vector3 MUSHROOM{10.0f, 0.0f, -3.0f};
    static constexpr Vector3 ACORN{14.0f, 0.0f, 3.0f};
    static constexpr Vector3 TOADSTOOL{14.0f, 0.0f, -3.0f};
    static constexpr Vector3 MOUSE{40.0f, 0.0f, 0.0f};

    std::unique_ptr<GameWorld> game;
    Handle<GameObject> squirrel;
    Handle<ChildScript> figure;
    Handle<House> hollow;
    Handle<AIScript> mouse;
    Handle<ItemScript> berry, mushroom, acorn, toadstool;
    Handle<GameObject> seat;
    int stage = 2;  // the child's stage when the scene loads; set before SetUp

    void SetUp() override { Fresh(); }

    void Fresh() {
        game.reset();  // one World at a time
        game = std::make_unique<GameWorld>();
        GameWorld& g = *game;
        g.world.RegisterSceneBuilder("Preload", [](Scene&) { BuildManagersWithQuests(); });
        g.AddSilentAudio();
        g.BuildNavMeshOn("Main");
        g.buildMain = [this] { Build(); };
        g.Boot();
        child().childStage = stage;
        child().curStageProgressValue = 0.0f;
        g.Load("Main");
        PlayerManager& p = player();
        p.hungryIncInterval = p.sleepIncInterval = p.drinkWaterInterval = 1e6f;
        move().hitGround = true;
        for (float& base : child().progressForNeeds)
            base = 10.0f;
        Run(1.0);  // the items have grown in and the mouse has appeared
    }

    void Build() {
        GameObject* ground = GameObject::Create("Ground");
        ground->layer = Layers::GROUND;
        ground->transform().SetPosition({STRIP_MIN_X, 0.0f, -STRIP_HALF_Z});
        const int columns = static_cast<int>(STRIP_MAX_X - STRIP_MIN_X) + 1;
        const int rows = static_cast<int>(2.0f * STRIP_HALF_Z) + 1;
        ground->AddComponent<HeightFieldCollider>()->SetHeights(
            columns, rows, 1.0f, std::vector<float>(size_t(columns) * size_t(rows), 0.0f));
        GameObject* ledge = GameObject::Create("Ledge");
        ledge->transform().SetPosition(LEDGE - Vector3{0.0f, 0.5f, 0.0f});
        ledge->AddComponent<BoxCollider>()->SetSize({40.0f, 1.0f, 30.0f});
        GameObject* stream = GameObject::Create("Stream");
        stream->layer = Layers::WATER;
        stream->transform().SetPosition(STREAM);
        auto* water = stream->AddComponent<BoxCollider>();
        // Deep enough that its top is not a walkable bridge.
        water->SetSize({4.0f, 4.0f, 2.0f * STRIP_HALF_Z + 4.0f});
        water->SetTrigger(true);
        stream->AddComponent<WaterScript>();

        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        camera->AddComponent<AudioSource>();

        GameObject* s = MakeSquirrelWithBody();
        auto* reach = s->AddComponent<SphereCollider>();
        reach->SetRadius(0.9f);
        reach->SetTrigger(true);
        GameObject::Create("SlotToPick", s)->transform().SetLocalPosition({0.0f, 0.3f, 0.4f});
        seat = GameObject::Create("ChildSeat", s);
        seat->transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
        s->AddComponent<Animator>();
        s->AddComponent<PlayerMove>()->SetEnabled(false);
        s->AddComponent<PlayerScript>();
        squirrel = s;

        BuildHollow();
        BuildChild();
        BuildItems();
        BuildMouse();
        GameObject::Create("WifeBillboard");
        GameObject::Create("FoodHeapBillboard");
        FamilyFixture::BuildChildBillboards();
    }

    void BuildHollow() {
        GameObject* houses = GameObject::Create("Houses");
        GameObject* h = GameObject::Create("House_0", houses);
        h->transform().SetPosition(HOLLOW);
        GameObject::Create("HouseEnter", h)->transform().SetPosition(ROOM);
        GameObject::Create("HouseExit", h)->transform().SetPosition(HOLLOW + Vector3{0.0f, 0.0f, 3.0f});
        GameObject::Create("FoodHeap", h)->SetActive(false);
        GameObject::Create("Wife", h)->SetActive(false);
        GameObject::Create("Kid", h)->SetActive(false);
        GameObject* nest = GameObject::Create("Nest", h);
        GameObject::Create("ChildNestPos", nest)->transform().SetPosition(NEST);
        hollow = h->AddComponent<House>();
    }

    void BuildChild() {
        GameObject* c = GameObject::Create("Squirrel_Child");
        c->layer = Layers::FAMILY;
        c->transform().SetPosition({-5.0f, 0.0f, 0.0f});
        c->AddComponent<Animator>();
        GameObject::Create("Body", c)->AddComponent<MeshRenderer>();
        GameObject* head = GameObject::Create("Head", c);
        head->AddComponent<MeshRenderer>();
        GameObject::Create("ChildSlotToPick", head)->transform().SetLocalPosition({0.0f, 0.1f, 0.3f});
        c->AddComponent<NavMeshAgent>()->stoppingDistance = 2.0f;
        auto* volume = c->AddComponent<SphereCollider>();
        volume->SetRadius(2.4f);
        volume->SetTrigger(true);
        ChildScript* behaviour = c->AddComponent<ChildScript>();
        behaviour->backPosObj = seat;
        c->AddComponent<ChildNeedsScript>();
        figure = behaviour;
    }

    void BuildItems() {
        GameObject* container = GameObject::Create("SlotToDrop");
        auto item = [container](const char* name, Resource id, Vector3 at) {
            GameObject* o = GameObject::Create(name, container);
            o->transform().SetPosition(at);
            o->AddComponent<MeshRenderer>();
            o->AddComponent<BoxCollider>()->SetTrigger(true);
            ItemScript* i = o->AddComponent<ItemScript>();
            i->itemId = id;
            i->spawnChance = 1.0f;
            return i;
        };
        berry = item("Berry", Resource::BERRY, BERRY);
        mushroom = item("Mushroom", Resource::MUSHROOM, MUSHROOM);
        acorn = item("Acorn", Resource::CORN, ACORN);
        toadstool = item("Toadstool", Resource::BAD_FOOD, TOADSTOOL);
    }

    void BuildMouse() {
        GameObject* m = GameObject::Create("Mouse");
        m->layer = Layers::ANIMALS;
        m->transform().SetPosition(MOUSE);
        auto* box = m->AddComponent<BoxCollider>();
        box->SetSize({0.3f, 0.3f, 0.5f});
        box->SetCenter({0.0f, 0.15f, 0.0f});
        m->AddComponent<Animator>();
        GameObject::Create("Body", m)->AddComponent<MeshRenderer>();
        m->AddComponent<NavMeshAgent>();
        AIScript* ai = m->AddComponent<AIScript>();
        ai->AIid = AIid::MOUSE;
        ai->maxHealth = ai->curHealth = 1000;
        mouse = ai;
    }

    // ---- access ----
    PlayerManager& player() { return game->player(); }
    ChildManager& child() { return *Managers::childManager; }
    ChildScript& kid() { return *figure; }
    ChildNeedsScript& needs() { return *figure->GetComponent<ChildNeedsScript>(); }
    NavMeshAgent& agent() { return *figure->GetComponent<NavMeshAgent>(); }
    PlayerScript& script() { return *squirrel->GetComponent<PlayerScript>(); }
    PlayerMove& move() { return *squirrel->GetComponent<PlayerMove>(); }
    WindowManager& wm() { return *Managers::windowManager; }
    WindowGame& hud() { return *wm().windowGame; }
    ChildState state() { return child().state; }
    Vector3 kidAt() { return figure->transform().position(); }
    Vector3 squirrelAt() { return squirrel->transform().position(); }
    float scale() { return figure->transform().localScale().x; }

    void Run(double seconds) { game->Run(seconds); }
    void Frame() { game->world.Frame(GameWorld::FRAME); }
    // Frames of 0.1 s: one step of every routine that waits 0.1 s.
    void Steps(int n) { game->Steps(n); }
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

    void PlaceSquirrel(Vector3 at, float yaw = 0.0f) {
        squirrel->transform().SetPositionAndRotation(at, Quat::Euler(0.0f, yaw, 0.0f));
    }
    // The child called out beside the squirrel standing at `at` (facing +z, so the spot
    // next to it is at `at` + (-2, 0, 4)) and following it, grown back to full size.
    void Following(Vector3 at = {0.0f, 0.0f, 0.0f}) {
        PlaceSquirrel(at);
        move().isMoved = true;
        kid().ChangeState(ChildState::SUMMON);
        ASSERT_GE(
            RunUntil([&] { return state() == ChildState::FOLLOWING && !kid().disappearingEnabled; }, 2.0),
            0.0);
    }
    // The squirrel holds `item` in its mouth.
    void Hold(ItemScript& item) {
        item.Pick();
        script().picked = true;
        script().pickedItem = &item;
        script().pickedItemObj = &item.gameObject();
    }
};

}  // namespace ho::test
