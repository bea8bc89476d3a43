#pragma once
// The world fixture with the things found once and the places that matter: golden acorns
// in summer; free and buried ice acorns and a berry under a snow heap in winter; a pool
// of water and two named regions in both. A local games service keeps its file in a
// folder of the test's own and signs the player in at boot unless `offline`.
#include <string>
#include <vector>

#include "../ServiceFolder.h"
#include "WorldFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/services/GPGSIds.h"
#include "game/services/GamesService.h"
#include "game/services/LocalGamesService.h"
#include "game/world/ExploreRegion.h"
#include "game/world/GoldCorn.h"
#include "game/world/IceCornScript.h"
#include "game/world/SnowHeapScript.h"
#include "game/world/WaterScript.h"

namespace ho::test {

struct FindsFixture : WorldFixture {
    // Set before SetUp (in a derived fixture's constructor).
    bool offline = false;
    std::string storeText;  // the service's file at boot; empty: none
    // Away from the squirrel, which starts at the origin.
    std::vector<Vector3> goldCornsAt{{0.0f, 0.0f, 30.0f}, {5.0f, 0.0f, 30.0f}, {10.0f, 0.0f, 30.0f}};
    Vector3 freeIceCornAt{0.0f, 0.0f, 30.0f};
    Vector3 buriedIceCornAt{20.0f, 0.0f, 30.0f};
    Vector3 buriedBerryAt{40.0f, 0.0f, 30.0f};
    Vector3 waterAt{-20.0f, 0.0f, 30.0f};
    static constexpr float HEAP_SCALE = 1.3f;

    ServiceFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::vector<Handle<GoldCorn>> goldCorns;
    Handle<IceCornScript> freeIceCorn, buriedIceCorn;
    Handle<ItemScript> buriedBerry;
    Handle<SnowHeapScript> iceCornHeap, berryHeap;
    Handle<WaterScript> water;
    Handle<ExploreRegion> swamp, lake;

    void SetUp() override {
        if (!storeText.empty())
            folder.Write(storeText);
        GamesService::Install(
            std::make_shared<LocalGamesService>(LocalGamesServiceDefinition{folder.file(), offline}));
        WorldFixture::SetUp();
        g.buildMain = [this] {
            Build();
            BuildPlaces();
            BuildGoldCorns();
        };
        g.buildWinter = [this] {
            Build();
            BuildPlaces();
            BuildWinterFinds();
        };
    }
    void TearDown() override { GamesService::Uninstall(); }

    static GameObject* Corn(const char* name, GameObject* parent, Vector3 at) {
        GameObject* corn = GameObject::Create(name, parent);
        corn->transform().SetPosition(at);
        corn->AddComponent<MeshRenderer>();
        corn->AddComponent<SphereCollider>()->SetTrigger(true);
        GameObject::Create("Halo", corn)->AddComponent<SpriteRenderer>();
        return corn;
    }
    // A heap with its volume and the firm snow to stand on, beside what it covers.
    static SnowHeapScript* Heap(GameObject* parent, Vector3 at) {
        GameObject* heap = GameObject::Create("SnowHeap", parent);
        heap->transform().SetPosition(at);
        heap->transform().SetLocalScale(Vector3(HEAP_SCALE));
        heap->AddComponent<MeshRenderer>();
        heap->AddComponent<BoxCollider>()->SetTrigger(true);
        GameObject::Create("Firm", heap)->AddComponent<SphereCollider>();
        return heap->AddComponent<SnowHeapScript>();
    }
    void BuildGoldCorns() {
        GameObject* root = GameObject::Create("GoldCorns");
        goldCorns.clear();
        for (Vector3 at : goldCornsAt)
            goldCorns.push_back(Corn("GoldCorn", root, at)->AddComponent<GoldCorn>());
    }
    void BuildWinterFinds() {
        GameObject* root = GameObject::Create("IceCorns");
        freeIceCorn = Corn("IceCorn", root, freeIceCornAt)->AddComponent<IceCornScript>();
        GameObject* buried = GameObject::Create("Buried", root);
        iceCornHeap = Heap(buried, buriedIceCornAt);
        buriedIceCorn = Corn("IceCorn", buried, buriedIceCornAt)->AddComponent<IceCornScript>();
        buriedIceCorn->isBurried = true;

        GameObject* under = GameObject::Create("Buried", GameObject::Find("SlotToDrop"));
        berryHeap = Heap(under, buriedBerryAt);
        GameObject* berry = GameObject::Create("Berry", under);
        berry->transform().SetPosition(buriedBerryAt);
        berry->AddComponent<MeshRenderer>();
        berry->AddComponent<BoxCollider>()->SetTrigger(true);
        buriedBerry = berry->AddComponent<ItemScript>();
        buriedBerry->isBurried = true;
    }
    void BuildPlaces() {
        GameObject* pool = GameObject::Create("Water");
        pool->transform().SetPosition(waterAt);
        pool->AddComponent<BoxCollider>()->SetTrigger(true);
        water = pool->AddComponent<WaterScript>();
        GameObject* regions = GameObject::Create("Regions");
        auto region = [regions](const char* name, const char* id) {
            GameObject* o = GameObject::Create(name, regions);
            o->transform().SetPosition({100.0f * static_cast<float>(regions->childCount()), 0.0f, -100.0f});
            o->AddComponent<BoxCollider>()->SetTrigger(true);
            ExploreRegion* r = o->AddComponent<ExploreRegion>();
            r->achieveId = id;
            return r;
        };
        swamp = region("Swamp", GPGSIds::achievement_explorer_swamp);
        lake = region("Water", GPGSIds::achievement_explorer_water);
    }

    // A play scene, once the service's answers of the boot have come.
    void PlayFinds(const std::string& scene) {
        g.Run(0.1);
        Play(scene);
    }
    Collider& Body() { return *squirrel->GetComponent<CharacterController>(); }
    Collider& Reach() { return *squirrel->GetComponent<SphereCollider>(); }
    static bool Shown(const Component& c) { return c.GetComponent<MeshRenderer>()->enabled(); }
    static bool Glows(const Component& c) {
        return c.gameObject().FindChild("Halo")->GetComponent<SpriteRenderer>()->enabled();
    }
    static bool Takeable(const Component& c) { return c.GetComponent<SphereCollider>()->enabled(); }
};

}  // namespace ho::test
