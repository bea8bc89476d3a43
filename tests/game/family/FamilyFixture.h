#pragma once
// The game booted with the HUD canvas the start scene builds, into a small play scene: a
// floor, the squirrel standing on it (its body, its reach, its movement) facing +z, the
// main camera behind it, one hollow with its inside and outside points, its heap, its
// spouse figure with the spouse's trigger and its winter child, the potential spouses
// below "wifes" (tagged "AI") where a test puts them, and the billboards of the child's
// bars. Frames are 0.02 s.
#include <gtest/gtest.h>

#include <vector>

#include "../GameWorld.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/family/ChildManager.h"
#include "game/family/FamilyHideScript.h"
#include "game/family/HouseWife.h"
#include "game/family/NearWifeIcon.h"
#include "game/family/OutsideWife.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestCatalogue.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"

namespace ho::test {

struct FamilyFixture : ::testing::Test {
    static constexpr Vector3 HOLLOW{50.0f, 0.0f, 0.0f};
    static constexpr Vector3 INSIDE{50.0f, 0.0f, 40.0f};  // far from everything outside
    static constexpr Vector3 WIFE_AT{52.0f, 0.0f, 40.0f};

    GameWorld g;
    std::vector<Vector3> spouses;  // where the potential spouses sit; set before SetUp
    bool childBillboards = true;   // the play scenes hold the billboards of the child's bars
    std::vector<Handle<OutsideWife>> wild;
    Handle<GameObject> squirrel;
    Handle<House> hollow;
    Handle<HouseWife> wife;

    void SetUp() override {
        g.world.RegisterSceneBuilder("Preload", [](Scene&) {
            GameObject* managers = BuildManagersWithHud();
            // The quests' helpers: the spouse quest decides the family-creation offer.
            QuestCatalogue::Build(*managers->FindChild("QuestManager")->GetComponent<QuestManager>());
        });
        g.buildMain = [this] { Build(); };
        g.buildWinter = [this] { Build(); };
        g.Boot();
    }

    // Loads a play scene with the vitals stopped, and lets the squirrel settle on the floor.
    void Play(const char* scene = "Main") {
        g.Load(scene);
        PlayerManager& p = player();
        p.hungryIncInterval = p.sleepIncInterval = p.drinkWaterInterval = 1e6f;
        g.Run(0.2);
    }

    void Build() {
        GameObject* floor = GameObject::Create("Floor");
        floor->layer = Layers::GROUND;
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});

        GameObject* s = MakeSquirrelWithBody();
        auto* reach = s->AddComponent<SphereCollider>();
        reach->SetRadius(0.9f);
        reach->SetTrigger(true);
        s->AddComponent<Animator>();
        s->AddComponent<PlayerMove>();
        s->AddComponent<PlayerScript>();
        squirrel = s;

        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().SetPosition({0.0f, 2.0f, -4.0f});
        camera->AddComponent<Camera>();

        GameObject* houses = GameObject::Create("Houses");
        GameObject* h = GameObject::Create("House_0", houses);
        h->transform().SetPosition(HOLLOW);
        GameObject::Create("HouseEnter", h)->transform().SetPosition(INSIDE);
        GameObject::Create("HouseExit", h)->transform().SetPosition(HOLLOW + Vector3{0.0f, 0.0f, 3.0f});
        GameObject::Create("FoodHeap", h)->SetActive(false);
        GameObject* w = GameObject::Create("Wife", h);
        w->transform().SetPosition(WIFE_AT);
        auto* volume = w->AddComponent<SphereCollider>();
        volume->SetRadius(0.7f);
        volume->SetTrigger(true);
        wife = w->AddComponent<HouseWife>();
        w->SetActive(false);
        GameObject::Create("Kid", h)->SetActive(false);
        hollow = h->AddComponent<House>();

        GameObject* wifes = GameObject::Create("wifes");
        wifes->tag = "AI";
        wild.clear();
        for (Vector3 at : spouses)
            wild.push_back(Figure<OutsideWife>(wifes, at, Layers::SPOUSES));

        GameObject::Create("WifeBillboard");
        GameObject::Create("FoodHeapBillboard");
        if (childBillboards)
            BuildChildBillboards();
    }

    // A family figure: a body of two parts, a heart over it, an animator and a trigger volume.
    template <class T>
    static T* Figure(GameObject* parent, Vector3 at, int layer) {
        GameObject* o = GameObject::Create("Wife", parent);
        o->layer = layer;
        o->transform().SetPosition(at);
        o->AddComponent<Animator>();
        auto* volume = o->AddComponent<SphereCollider>();
        volume->SetRadius(0.9f);
        volume->SetTrigger(true);
        GameObject::Create("Body", o)->AddComponent<MeshRenderer>();
        GameObject::Create("Head", o)->AddComponent<MeshRenderer>();
        GameObject::Create("Icon", o)->AddComponent<SpriteRenderer>();
        return o->AddComponent<T>();
    }

    static void BuildChildBillboards() {
        auto overlay = [](const char* name) {
            GameObject* o = GameObject::Create(name);
            o->AddComponent<RectTransform>();
            o->AddComponent<Canvas>();
            return o;
        };
        auto image = [](const char* name, GameObject* parent) {
            GameObject* o = GameObject::Create(name, parent);
            o->AddComponent<RectTransform>();
            return o->AddComponent<Image>();
        };
        GameObject* progress = overlay("ChildProgressBillboard");
        image("ChildProgressImageAnim", progress);
        image("ChildProgressImage", progress);
        image("ChildNeedImage", overlay("ChildIconBillboard"));
    }

    PlayerManager& player() { return g.player(); }
    ChildManager& child() { return *Managers::childManager; }
    WindowManager& wm() { return *Managers::windowManager; }
    WindowGame& hud() { return *wm().windowGame; }
    PlayerScript& script() { return *squirrel->GetComponent<PlayerScript>(); }
    NearWifeIcon& icon() { return *hud().gameObject().GetComponentInChildren<NearWifeIcon>(true); }
    bool IconShown() { return icon().img->enabled(); }
    bool SpecialShown() { return wm().SpecialButtonShown(); }
    void PlaceSquirrel(Vector3 at, float yaw = 0.0f) {
        squirrel->transform().SetPositionAndRotation(at, Quat::Euler(0.0f, yaw, 0.0f));
    }
    // The squirrel has a spouse and stands in the family hollow, which holds `food` of 20.
    void InFamilyHollow(int food) {
        PlayerManager& p = player();
        p.haveWife = true;
        p.familyHouseId = hollow->houseId;
        hollow->maxFood = 20;
        hollow->curFood = food;
        script().curTargetHouse = hollow;
        script().EnterHouseButton();
    }
};

}  // namespace ho::test
