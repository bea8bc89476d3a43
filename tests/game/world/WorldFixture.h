#pragma once
// A play scene with the squirrel and its mouth slot, the items container with the items a
// test lays out, and one hollow with its heap, nest, spouse and the shared billboards.
// Booted through "Preload" and "Menu"; frames run on the fixed clock of 0.02 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameWorld.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerScript.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"
#include "game/world/ItemScript.h"

namespace ho::test {

using Resource = ItemScript::ItemResource;
using State = ItemScript::ItemState;

struct ItemSpec {
    Resource id = Resource::BERRY;
    Vector3 at{0.0f};
    float spawnChance = 1.0f;
    bool isFood = true;
};

struct WorldFixture : ::testing::Test {
    GameWorld g;
    std::vector<ItemSpec> itemSpecs;  // laid out at every load
    std::vector<Handle<ItemScript>> items;
    Handle<GameObject> squirrel;
    Handle<House> house;

    void SetUp() override {
        g.buildMain = [this] { Build(); };
        g.buildWinter = [this] { Build(); };
        g.Boot();
    }

    void Build() {
        GameObject* s = GameObject::Create("Squirrel");
        s->tag = "Player";
        s->AddComponent<CharacterController>();               // the body
        s->AddComponent<SphereCollider>()->SetTrigger(true);  // the reach
        s->AddComponent<PlayerScript>();
        GameObject::Create("SlotToPick", s)->transform().SetLocalPosition({0.0f, 0.3f, 0.4f});
        squirrel = s;

        GameObject* container = GameObject::Create("SlotToDrop");
        items.clear();
        for (const ItemSpec& spec : itemSpecs) {
            GameObject* o = GameObject::Create("Item", container);
            o->transform().SetPosition(spec.at);
            o->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
            o->AddComponent<MeshRenderer>();
            o->AddComponent<BoxCollider>()->SetTrigger(true);
            ItemScript* item = o->AddComponent<ItemScript>();
            item->itemId = spec.id;
            item->spawnChance = spec.spawnChance;
            item->isFood = spec.isFood;
            items.push_back(item);
        }

        GameObject* houses = GameObject::Create("Houses");
        GameObject* h = GameObject::Create("House_0", houses);
        GameObject* heap = GameObject::Create("FoodHeap", h);
        heap->AddComponent<MeshRenderer>();
        heap->SetActive(false);
        GameObject* nest = GameObject::Create("Nest", h);
        GameObject::Create("NestBuilt", nest)->AddComponent<MeshRenderer>()->SetEnabled(false);
        GameObject::Create("Wife", h)->SetActive(false);
        house = h->AddComponent<House>();
        GameObject::Create("FoodHeapBillboard")->SetActive(false);
        GameObject::Create("WifeBillboard")->SetActive(false);
        GameObject::Create("FoodHeapText")->AddComponent<Text>();
        GameObject::Create("SpecialButton");
    }

    // Loads a play scene and keeps the squirrel from starving during long waits.
    void Play(const std::string& scene = "Main") {
        g.Load(scene);
        player().hungryIncInterval = 1e6f;
        player().sleepIncInterval = 1e6f;
        player().drinkWaterInterval = 1e6f;
        Managers::windowManager->specialButton = GameObject::Find("SpecialButton");
        Managers::windowManager->HideSpecialButton();
    }
    WindowManager& windows() { return *Managers::windowManager; }
    PlayerScript& script() { return *squirrel->GetComponent<PlayerScript>(); }
    PlayerManager& player() { return g.player(); }
    ItemScript& item(size_t i = 0) { return *items[i]; }
    MeshRenderer& mesh(size_t i = 0) { return *items[i]->GetComponent<MeshRenderer>(); }
    Collider& collider(size_t i = 0) { return *items[i]->GetComponent<BoxCollider>(); }
    float scale(size_t i = 0) { return items[i]->transform().localScale().x; }
    void PlaceSquirrel(Vector3 at) { squirrel->transform().SetPosition(at); }
    // Runs frames until the item reaches `state`, at most `seconds`; the game time it took,
    // or a negative value if it never did.
    double RunUntil(State state, double seconds, size_t i = 0) {
        for (double t = 0; t < seconds; t += GameWorld::FRAME) {
            if (items[i]->state == state)
                return t;
            g.world.Frame(GameWorld::FRAME);
        }
        return items[i]->state == state ? seconds : -1.0;
    }
};

}  // namespace ho::test
