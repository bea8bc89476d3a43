#pragma once
// The game booted with the HUD canvas the start scene builds, into a play scene holding
// the squirrel and one hollow. Frames are 0.01 s long unless a test says otherwise, so the
// HUD's 0.01 s waits advance one step a frame.
#include <gtest/gtest.h>

#include "../../GameWorld.h"
#include "engine/core/Time.h"
#include "game/player/PlayerScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"

namespace ho::test {

struct HudFixture : ::testing::Test {
    static constexpr double TICK = 0.01;
    GameWorld g;
    Handle<GameObject> squirrel;
    Handle<House> hollow;

    void SetUp() override {
        g.world.RegisterSceneBuilder("Preload", [](Scene&) { BuildManagersWithHud(); });
        auto build = [this] {
            squirrel = MakeSquirrel();
            GameObject* houses = GameObject::Create("Houses");
            hollow = GameObject::Create("House_0", houses)->AddComponent<House>();
        };
        g.buildMain = build;
        g.buildWinter = build;
        g.Boot();
        g.Load("Main");
    }
    WindowManager& wm() { return *Managers::windowManager; }
    WindowGame& hud() { return *wm().windowGame; }
    PlayerManager& player() { return g.player(); }
    PlayerScript& script() { return *squirrel->GetComponent<PlayerScript>(); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            g.world.Frame(TICK);
    }
    void Seconds(double s) { Ticks(static_cast<int>(s / TICK + 0.5)); }
    float BlockAlpha() { return wm().blockScreen->color.a; }
    bool BlockShown() { return wm().blockScreen->gameObject().activeSelf(); }
};

}  // namespace ho::test
