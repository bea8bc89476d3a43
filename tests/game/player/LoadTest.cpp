/*
 * Checks what the player manager holds after scene loads: statistics rebuilt from a saved record,
 * the skin table, the hollows, the links to the new squirrel and the effects of the worn skin.
 * PlayFixture has booted to the menu before a test body runs, so a test first changes the manager
 * or the fixture, then calls g.Load to see those changes applied. The manager reference is kept
 * across loads, while script(), move() and Part() look the squirrel up again on each call. Loads
 * are repeated where a bonus added twice or a lost purchase would show.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace ho::test {
namespace {

struct LoadTest : PlayFixture {
    // A level-10 record with the cyborg skin selected, half health and two hollows.
    PlayerSaveData Record() {
        PlayerSaveData d;
        d.level = 10;
        d.curHealth = 50;  // percent
        d.curExp = 12;
        d.curHungry = 60;
        d.maxHungry = 100;
        d.curSleep = 70;
        d.maxSleep = 100;
        d.totalExp = 1452;
        // In a play scene skin 6 adds 100 to maximum health and lifts the attack multiplier from 1
        // to 4.
        d.curSkinSelected = 6;
        d.lastHouseId = 1;
        d.houses = std::vector<HouseData>{{.curFood = 11, .maxFood = 50, .haveNest = true, .isVisited = true},
                                          {.curFood = 22, .maxFood = 60, .nestDurability = 40}};
        // Names and values pair up by position. The fourth pair repeats "skin_simple" with false
        // and the third has a value but no name, so the list exercises both the duplicate and the
        // unnamed case.
        d.skinStateNames = std::vector<std::optional<std::string>>{"skin_simple", "skin_terminator",
                                                                   std::nullopt, "skin_simple"};
        d.skinStateValues = std::vector<bool>{true, true, true, false};
        return d;
    }
    // Only hands the record over; the statistics change at the next g.Load, so call this before
    // it.
    void Apply(const PlayerSaveData& record) {
        player().loadedData = record;
        player().haveData = true;
    }
};

TEST_F(LoadTest, TheSameRecordGivesTheSameStatisticsOnEveryLoad) {
    Apply(Record());
    g.Load("Menu");
    PlayerManager& p = player();
    EXPECT_EQ(p.level, 10);
    EXPECT_EQ(p.maxExp, 235);
    EXPECT_EQ(p.maxHealth, 190) << "no skin bonus in the menu";
    EXPECT_EQ(p.attackDamage, 13);
    EXPECT_EQ(p.curHealth, 95) << "50 % of 190";

    // Returning to "Main" after "Winter" catches statistics that pile up from load to load: a
    // second cyborg bonus would give 390 instead of 290.
    for (const char* scene : {"Main", "Winter", "Main"}) {
        g.Load(scene);
        EXPECT_EQ(p.level, 10) << scene;
        EXPECT_EQ(p.maxExp, 235) << scene;
        EXPECT_EQ(p.attackDamage, 13) << scene;
        EXPECT_EQ(p.maxHealth, 290) << "the cyborg bonus, once, in " << scene;
        EXPECT_FLOAT_EQ(p.attackMultiplier, 4.0f) << scene;
        // The saved percentage is taken of the 190 without the skin bonus; half of 290 would be
        // 145.
        EXPECT_EQ(p.curHealth, 95) << scene;
        EXPECT_EQ(p.curExp, 12);
        EXPECT_EQ(p.totalExp, 1452);
    }
}

TEST_F(LoadTest, TheRecordRebuildsTheSkinTableAndTheHollows) {
    // The scene builder reads these when "Main" is built, so they must be set before the load. The
    // record covers two hollows, which leaves the third with its 3.
    hollowFood = {1, 2, 3};
    Apply(Record());
    g.Load("Main");
    PlayerManager& p = player();
    // The first pair of a name wins, an unnamed pair is skipped, the ice skin is always
    // offered and the ace skin always owned.
    EXPECT_EQ(
        p.skinsState,
        (std::map<std::string, bool>{
            {"skin_ace", true}, {"skin_ice", false}, {"skin_simple", true}, {"skin_terminator", true}}));
    EXPECT_EQ(p.skinStore.curSkinSelected, 6);

    EXPECT_EQ(Food(), (std::vector<int>{11, 22, 3})) << "a hollow beyond the record keeps its scene values";
    EXPECT_EQ(hollows[0]->maxFood, 50);
    EXPECT_TRUE(hollows[0]->haveNest);
    EXPECT_TRUE(hollows[0]->playerVisited);
    EXPECT_EQ(hollows[1]->nestDurability, 40);
    EXPECT_EQ(hollows[1]->houseId, 1) << "ids come from the scene";
    EXPECT_EQ(p.house.get(), hollows[1].get());
}

TEST_F(LoadTest, AFirstStartOwnsThePlainAndAceSkinsAndOffersTheRest) {
    PlayerManager& p = player();
    EXPECT_FALSE(p.haveData);
    EXPECT_TRUE(p.dataLoadComplete);
    EXPECT_FALSE(p.dataLoaded);
    for (const std::string& name : p.skinStore.skinNames)
        EXPECT_EQ(p.skinsState.at(name), name == "skin_simple" || name == "skin_ace") << name;

    // A skin bought in the menu is still owned in the forest.
    p.skinsState["skin_gray"] = true;
    g.Load("Main");
    EXPECT_TRUE(p.skinsState.at("skin_gray"));

    // The plain skin is selected and gives nothing.
    g.Load("Main");
    EXPECT_EQ(p.skinStore.curSkinSelected, 7);
    EXPECT_EQ(p.maxHealth, 100);
    EXPECT_FLOAT_EQ(move().jumpSpeed, 15.0f);
    EXPECT_TRUE(p.beastAggressionEnabled);
}

TEST_F(LoadTest, APlaySceneLoadBindsTheSquirrelAndGetsItUp) {
    PlayerManager& p = player();
    // Everything set from here to the load is state left over from before it, which the load has
    // to use or clear.
    p.playerStartPos = Vector3(4.0f, 5.0f, 6.0f);
    p.isDead = true;
    p.sleeping = true;
    p.curHealth = 0;
    // Must exist before the load to catch the line logged during it.
    LogCapture log;
    g.Load("Main");
    EXPECT_EQ(p.playerScript.get(), &script());
    EXPECT_EQ(p.playerMove.get(), &move());
    EXPECT_EQ(p.houses.size(), 3u);
    EXPECT_EQ(squirrel->transform().position(), Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_FALSE(squirrel->FindChild("PlayerBody/wings")->activeSelf()) << "the wings start folded";
    EXPECT_TRUE(log.Contains("Main level loaded")) << "the line names the scene";
    // A squirrel that died before the load respawns, and nobody sleeps through a load.
    EXPECT_FALSE(p.isDead);
    EXPECT_FALSE(p.sleeping);
    // Health was 0 before the load, so these values show that a full respawn ran, not just that
    // the dead flag was cleared.
    EXPECT_EQ(p.curHealth, 50);
    EXPECT_EQ(p.curHungry, 33);
    EXPECT_EQ(p.curSleep, 100);
}

TEST_F(LoadTest, EachSkinGivesItsBonusAndTakesItBack) {
    g.Load("Main");
    PlayerManager& p = player();
    // One skin: how to read what it changes, and that reading without and with the skin.
    struct Case {
        int index;
        std::function<float()> value;
        float off, on;
    };
    auto f = [](auto getter) { return std::function<float()>(getter); };
    // Index 7 is absent because the plain skin changes nothing. Cases 2 and 6 add two fields into
    // one number, so a single reading covers both: for skin 6, 1 + 100 becomes 4 + 200.
    for (const Case& c : {
             Case{0, f([&] { return move().jumpSpeed; }), 15.0f, 22.0f},
             Case{1, f([&] { return p.expMultiplier; }), 1.0f, 1.15f},
             Case{2, f([&] { return p.foodChanceInc + 10 * p.branchChanceInc; }), 0.0f, 0.55f},
             Case{3, f([&] { return float(p.foodStoreQualityInc); }), 0.0f, 2.0f},
             Case{4, f([&] { return float(p.beastAggressionEnabled); }), 1.0f, 0.0f},
             Case{5, f([&] { return move().moveSpeed; }), 10.0f, 13.0f},
             Case{6, f([&] { return p.attackMultiplier + float(p.maxHealth); }), 101.0f, 204.0f},
             Case{8, f([&] { return p.freezeResist; }), 0.0f, 0.5f},
         }) {
        EXPECT_FLOAT_EQ(c.value(), c.off) << "skin " << c.index;
        p.EquipSkin(c.index, true);
        EXPECT_FLOAT_EQ(c.value(), c.on) << "skin " << c.index;
        EXPECT_EQ(p.skinStore.curSkinSelected, c.index);
        p.EquipSkin(c.index, false);
        // Adding and then subtracting a float bonus may leave a rounding remainder, hence the
        // tolerance.
        EXPECT_NEAR(c.value(), c.off, 1e-6) << "skin " << c.index;
    }
    // Taking a skin off leaves its index selected, so 8 from the last case is what must survive
    // here.
    p.EquipSkin(-1, true);
    EXPECT_EQ(p.skinStore.curSkinSelected, 8) << "-1 is ignored";
}

TEST_F(LoadTest, TheWornSkinsTexturesGoOnTheBodyAndWings) {
    PlayerManager& p = player();
    auto texture = [](const char* name) { return std::make_shared<Texture2D>(1, 1, name); };
    // Nine slots cover skin indices 0 to 8. Only slot 3 is filled, so a wrong index would give a
    // null texture.
    p.skinStore.skinBodyTextures = std::vector<TextureRef>(9);
    p.skinStore.skinWingsTextures = std::vector<TextureRef>(9);
    p.skinStore.skinBodyTextures[3] = texture("gold body");
    p.skinStore.skinWingsTextures[3] = texture("gold wings");
    p.skinStore.curSkinSelected = 3;
    g.Load("Main");
    // Body, head and wings are built on one shared material, yet the wings must end up with a
    // different texture from the other two.
    for (const char* fur : {"PlayerBody", "PlayerBody/Head"})
        EXPECT_EQ(Part(fur).material().mainTexture, p.skinStore.skinBodyTextures[3]) << fur;
    EXPECT_EQ(Part("PlayerBody/wings").material().mainTexture, p.skinStore.skinWingsTextures[3]);
    EXPECT_EQ(Part("PlayerBody/Head/Eye").drawnMaterial()->mainTexture, nullptr) << "not fur";
}

}  // namespace
}  // namespace ho::test
