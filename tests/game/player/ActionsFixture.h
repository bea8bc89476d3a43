#pragma once
// The summer scene with what the squirrel's actions touch: the squirrel standing on the
// ground with its reach volume (0.9) and a small body, its mouth slot and animator; the
// items a test lays out (already grown in when the test starts); one hollow with its inside
// and outside points; the spouse objects; and the HUD's eat and pick buttons (stand-ins,
// or the real HUD's with `withHud`).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameWorld.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/KinematicBody.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"
#include "game/world/ItemScript.h"

namespace ho::test {

struct ItemLayout {
    ItemScript::ItemResource id = ItemScript::ItemResource::BERRY;
    int quality = 10;
    Vector3 at{0.0f, 0.0f, 0.5f};  // within reach of the squirrel at the origin
    bool isFood = true;
};

struct ActionsFixture : ::testing::Test {
    using Pause = PlayerManager::ActionPauseType;
    static constexpr Vector3 INSIDE{50.0f, 10.0f, 0.0f};
    static constexpr Vector3 OUTSIDE{50.0f, 0.0f, 3.0f};

    GameWorld g;
    std::vector<ItemLayout> layout;  // set before SetUp ends (constructor of a derived fixture)
    bool withHud = false;            // the start scene's HUD canvas, with its own buttons
    std::vector<Handle<ItemScript>> items;
    Handle<GameObject> squirrel;
    Handle<House> hollow;
    Handle<Button> eatButton, pickButton;

    void SetUp() override {
        if (withHud)
            g.world.RegisterSceneBuilder("Preload", [](Scene&) { BuildManagersWithHud(); });
        g.buildMain = [this] { Build(); };
        g.Boot();
        g.Load("Main");
        PlayerManager& p = player();
        p.hungryIncInterval = 1e6f;  // the vitals stay put during the tests
        p.sleepIncInterval = 1e6f;
        p.drinkWaterInterval = 1e6f;
        WindowManager& wm = *Managers::windowManager;
        if (withHud) {
            eatButton = wm.eatButton;
            pickButton = wm.pickButton;
        } else {
            wm.eatButton = eatButton;
            wm.pickButton = pickButton;
        }
        move().hitGround = true;
        g.Run(2.0);  // the items grow in
        for (size_t i = 0; i < items.size(); ++i)
            ASSERT_EQ(items[i]->state, ItemScript::ItemState::IDLE) << "item " << i;
    }

    void Build() {
        GameObject* s = GameObject::Create("Squirrel");
        s->tag = "Player";
        s->AddComponent<KinematicBody>();
        auto* reach = s->AddComponent<SphereCollider>();
        reach->SetRadius(0.9f);
        reach->SetTrigger(true);
        s->AddComponent<SphereCollider>()->SetRadius(0.2f);  // the body, on the squirrel as its controller is
        s->AddComponent<Animator>();
        s->AddComponent<PlayerMove>();
        s->AddComponent<PlayerScript>();
        GameObject::Create("SlotToPick", s)->transform().SetLocalPosition({0.0f, 0.3f, 0.4f});
        squirrel = s;

        GameObject* container = GameObject::Create("SlotToDrop");
        items.clear();
        for (const ItemLayout& spec : layout) {
            GameObject* o = GameObject::Create("Item" + std::to_string(items.size()), container);
            o->transform().SetPosition(spec.at);
            o->AddComponent<MeshRenderer>();
            auto* box = o->AddComponent<BoxCollider>();
            box->SetSize(Vector3(0.2f));
            box->SetTrigger(true);
            ItemScript* item = o->AddComponent<ItemScript>();
            item->itemId = spec.id;
            item->quality = spec.quality;
            item->isFood = spec.isFood;
            item->spawnChance = 1.0f;
            items.push_back(item);
        }

        GameObject* houses = GameObject::Create("Houses");
        GameObject* h = GameObject::Create("House_0", houses);
        h->transform().SetPosition({50.0f, 0.0f, 0.0f});
        GameObject::Create("HouseEnter", h)->transform().SetPosition(INSIDE);
        GameObject::Create("HouseExit", h)->transform().SetPosition(OUTSIDE);
        hollow = h->AddComponent<House>();
        hollow->houseId = 0;
        GameObject::Create("wifes")->SetActive(false);

        GameObject* buttons = GameObject::Create("Buttons");
        eatButton = GameObject::Create("eatButton", buttons)->AddComponent<Button>();
        pickButton = GameObject::Create("pickButton", buttons)->AddComponent<Button>();
    }

    PlayerManager& player() { return g.player(); }
    PlayerScript& script() { return *squirrel->GetComponent<PlayerScript>(); }
    PlayerMove& move() { return *squirrel->GetComponent<PlayerMove>(); }
    Animator& animator() { return *squirrel->GetComponent<Animator>(); }
    ItemScript& item(size_t i = 0) { return *items[i]; }
    Vector3 position() { return squirrel->transform().position(); }
    // The squirrel stands in its hollow (as after entering it).
    void Inside() {
        script().curTargetHouse = hollow;
        script().EnterHouseButton();
    }
    // Runs out any action pause and the physics step after it.
    void Settle() {
        g.Run(3.1);
        ASSERT_FALSE(player().actionPause);
    }
};

}  // namespace ho::test
