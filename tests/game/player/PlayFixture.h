#pragma once
// A play scene with just the squirrel (its body and wings), a row of hollows and the
// spouse objects, booted through "Preload" and "Menu".
#include <vector>

#include "../GameWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/world/House.h"

namespace ho::test {

struct PlayFixture : ::testing::Test {
    GameWorld g;
    std::vector<int> hollowFood{0, 0, 0};  // curFood per hollow; every hollow holds 100
    Handle<GameObject> squirrel;
    std::vector<Handle<House>> hollows;

    void SetUp() override {
        auto build = [this] {
            GameObject* s = MakeSquirrel();
            // The figure's parts: fur shares the body's material, the eye has its own,
            // and the wings hang below the body.
            auto fur = std::make_shared<Material>("fur");
            GameObject* body = GameObject::Create("PlayerBody", s);
            body->AddComponent<MeshRenderer>()->SetSharedMaterial(fur);
            GameObject* head = GameObject::Create("Head", body);
            head->AddComponent<MeshRenderer>()->SetSharedMaterial(fur);
            GameObject::Create("Eye", head)
                ->AddComponent<MeshRenderer>()
                ->SetSharedMaterial(std::make_shared<Material>("eye"));
            GameObject::Create("wings", body)->AddComponent<MeshRenderer>()->SetSharedMaterial(fur);
            squirrel = s;
            GameObject* houses = GameObject::Create("Houses");
            hollows.clear();
            for (size_t i = 0; i < hollowFood.size(); ++i) {
                House* h = GameObject::Create("House_" + std::to_string(i), houses)->AddComponent<House>();
                h->houseId = static_cast<int>(i);
                h->maxFood = 100;
                h->curFood = hollowFood[i];
                hollows.push_back(h);
            }
            GameObject::Create("wifes")->SetActive(false);
        };
        g.buildMain = build;
        g.buildWinter = build;
        g.Boot();
    }
    PlayerManager& player() { return g.player(); }
    PlayerScript& script() { return *squirrel->GetComponent<PlayerScript>(); }
    PlayerMove& move() { return *squirrel->GetComponent<PlayerMove>(); }
    MeshRenderer& Part(const char* path) { return *squirrel->FindChild(path)->GetComponent<MeshRenderer>(); }
    std::vector<int> Food() const {
        std::vector<int> out;
        for (const auto& h : hollows)
            out.push_back(h->curFood);
        return out;
    }
};

}  // namespace ho::test
