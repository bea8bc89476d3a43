/*
 * Checks the store window where skins are paged, bought with acorn points and worn. The tests set
 * up the ownership table, the stock of one hollow and the index of the skin on show, call the
 * window's own handlers, then read back the widgets and the player's data. The hollow's food is
 * the currency, so a purchase must lower the stock and mark the skin as owned together. Later
 * tests load the menu and play scenes to see when a worn skin's bonus takes effect and which
 * window receives the keys.
 */
#include <memory>
#include <string>

#include "HudFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/player/SkinStore.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowLoading.h"
#include "game/ui/WindowMenu.h"
#include "game/ui/WindowStore.h"

namespace ho::test {
namespace {

// The store in the summer forest, with the start scene's skin names and prices and the
// acorn points in the one hollow (its capacity is large enough for any of them).
struct WindowStoreTest : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        SkinStore& s = skins();
        // Names, prices and sprites are parallel lists joined by index, while ownership is keyed
        // by name. An added skin needs an entry in each of them, in the same position for the
        // lists.
        s.skinNames = {"skin_ace",    "skin_gray", "skin_druid", "skin_gold", "skin_pink", "skin_storm", "skin_terminator",
                       "skin_simple", "skin_ice"};
        // A price of 0 means not for sale, not free: the gold skin at index 3 is unowned and costs
        // 0, and gets no buy button.
        s.skinCornPrices = {0, 300, 500, 0, 800, 1200, 0, 0, 0};
        player().skinsState = {{"skin_ace", true},        {"skin_gray", false},  {"skin_druid", false},
                               {"skin_gold", false},      {"skin_pink", false},  {"skin_storm", false},
                               {"skin_terminator", false}, {"skin_simple", true}, {"skin_ice", false}};
        hollow->maxFood = 10000;
        for (int i = 0; i < 9; ++i)
            store().skinSprites.push_back(Sprite{std::make_shared<Texture2D>(1, 1), {}});
    }
    SkinStore& skins() { return player().skinStore; }
    WindowStore& store() { return *wm().windowStore; }
    // Writes the stock directly and refreshes nothing, so a test that reads the widgets calls this
    // before Show.
    void Points(int acorns) { hollow->curFood = acorns; }
    // Jumps to a skin without paging. The explicit update is needed because setting the index
    // alone does not re-evaluate the buttons.
    void Show(int index) {
        skins().curSkinShowed = index;
        store().UpdateSkinState();
    }
    // Being shown and being interactive are separate states: an unowned skin that costs too much
    // keeps its button visible but disabled.
    bool BuyShown() { return store().skinCornBuyButton->gameObject().activeSelf(); }
    bool BuyInteractive() { return store().skinCornBuyButton->interactable; }
    bool SelectInteractive() { return store().skinSelectButton->interactable; }
    bool InStock() { return store().inStockObj->activeSelf(); }
};

TEST_F(WindowStoreTest, PagingWrapsBothWays) {
    struct Case {
        int from;
        bool back;
        int to;
    };
    // With nine skins, back from 0 wraps to 8 and forward from 8 wraps to 0; the other rows are
    // plain steps.
    const Case cases[] = {{0, true, 8}, {8, false, 0}, {3, true, 2}, {3, false, 4}, {7, false, 8}};
    store().Open(nullptr);
    for (const Case& c : cases) {
        // Each case sets its own starting index, so a wrong step in one row does not carry over
        // into the next.
        skins().curSkinShowed = c.from;
        store().NextSkinButton(c.back);
        EXPECT_EQ(skins().curSkinShowed, c.to) << c.from << (c.back ? " back" : " forward");
        EXPECT_TRUE(store().skinImage->sprite == store().skinSprites[c.to]);
        EXPECT_EQ(store().skinDescription->text, LanguageScript::skinDescriptions[LanguageScript::ENGLISH][c.to]);
        // The label counts from one while the index counts from zero: index 8 reads "9 / 9".
        EXPECT_EQ(store().skinNumberText->text, std::to_string(c.to + 1) + " / 9");
    }
}

TEST_F(WindowStoreTest, TheBuyButtonShowsForUnownedSkinsWithAPriceAndWorksWithEnoughPoints) {
    struct Case {
        int skin;
        int points;
        bool shown, interactive, inStock;
    };
    const Case cases[] = {
        {1, 300, true, true, false},    // exactly the price
        {1, 299, true, false, false},   // one short
        {5, 5000, true, true, false},   // storm, plenty
        {3, 5000, false, false, false}, // gold: earned, not sold
        {0, 5000, false, false, true},  // ace: owned from the start
        {7, 5000, false, false, true},  // plain: owned from the start
    };
    store().Open(nullptr);
    for (const Case& c : cases) {
        Points(c.points);
        Show(c.skin);
        EXPECT_EQ(BuyShown(), c.shown) << "skin " << c.skin << " with " << c.points;
        // The price text and the interactive flag are compared only for a visible button; nothing
        // is required of them while it is hidden.
        if (c.shown) {
            EXPECT_EQ(BuyInteractive(), c.interactive) << "skin " << c.skin << " with " << c.points;
            EXPECT_EQ(store().skinCornBuyText->text, std::to_string(skins().skinCornPrices[c.skin]));
        }
        EXPECT_EQ(InStock(), c.inStock) << "skin " << c.skin;
        EXPECT_EQ(store().cornAmountText->text, " x " + std::to_string(c.points));
    }
}

TEST_F(WindowStoreTest, BuyingSpendsThePriceAndTheSkinTurnsOwnedAndSelectable) {
    Points(350);
    store().Open(nullptr);
    Show(1);
    // No Show follows the purchase, so the checks below also require the handler to refresh the
    // window itself. The stock goes from 350 to 350 - 300 = 50.
    store().SkinCornBuyButton();
    EXPECT_TRUE(player().skinsState.at("skin_gray"));
    EXPECT_EQ(hollow->curFood, 50);
    EXPECT_EQ(store().cornAmountText->text, " x 50");
    EXPECT_FALSE(BuyShown());
    EXPECT_TRUE(InStock());
    EXPECT_TRUE(SelectInteractive());
}

// The button is only interactive with enough points, but a press that reaches the buy
// anyway (the console's `call`) must not buy on credit.
TEST_F(WindowStoreTest, ABuyWithoutEnoughPointsOrOfASkinNotForSaleBuysNothing) {
    LogCapture log;
    store().Open(nullptr);
    // One short of the gray skin's price of 300, the nearest amount that must be refused.
    Points(299);
    Show(1);
    store().SkinCornBuyButton();
    EXPECT_FALSE(player().skinsState.at("skin_gray"));
    EXPECT_EQ(hollow->curFood, 299);

    Points(5000);
    Show(3);  // gold: not sold for acorns
    store().SkinCornBuyButton();
    EXPECT_FALSE(player().skinsState.at("skin_gold"));
    Show(0);  // owned already
    store().SkinCornBuyButton();
    EXPECT_EQ(hollow->curFood, 5000);
    // The capture spans all three attempts, so this proves that a refusal was logged but not which
    // press caused it.
    EXPECT_TRUE(log.Contains("is not for sale"));
}

TEST_F(WindowStoreTest, ASkinMissingFromTheTableCanBeNeitherBoughtNorSelected) {
    LogCapture log;
    // The name stays in the skin list while its ownership entry is gone, so the window has to cope
    // with a failed lookup rather than read a plain false.
    player().skinsState.erase("skin_storm");
    Points(5000);
    store().Open(nullptr);
    Show(5);
    EXPECT_FALSE(BuyShown());
    EXPECT_FALSE(InStock());
    EXPECT_FALSE(SelectInteractive());
    store().SkinCornBuyButton();
    store().SkinSelectButton("");
    EXPECT_EQ(hollow->curFood, 5000);
    // Looking the name up with the map's operator[] would quietly insert an entry; the count of 0
    // shows that neither handler did so.
    EXPECT_EQ(player().skinsState.count("skin_storm"), 0u);
    EXPECT_EQ(skins().curSkinSelected, SkinStore::PLAIN);
}

TEST_F(WindowStoreTest, SelectIsInteractiveOnlyForAnOwnedSkinOtherThanTheWornOne) {
    struct Case {
        int skin;
        bool interactive;
    };
    // Skin 7 is owned but already worn, skin 0 is owned and not worn, and skins 1 and 3 are not
    // owned.
    const Case cases[] = {{7, false}, {0, true}, {1, false}, {3, false}};
    store().Open(nullptr);
    for (const Case& c : cases) {
        Show(c.skin);
        EXPECT_EQ(SelectInteractive(), c.interactive) << "skin " << c.skin;
        // The select button is disabled rather than hidden, unlike the buy button.
        EXPECT_TRUE(store().skinSelectButton->gameObject().activeSelf());
    }
}

TEST_F(WindowStoreTest, SelectingInAPlaySceneSwapsTheBonusesAtOnce) {
    PlayerMove& move = *squirrel->GetComponent<PlayerMove>();
    // Taken before any selection, so the later speeds are compared with the unmodified one.
    const float run = move.moveSpeed;
    player().skinsState["skin_storm"] = true;
    player().skinsState["skin_gray"] = true;
    store().Open(nullptr);
    Show(SkinStore::STORM);
    store().SkinSelectButton("");
    EXPECT_EQ(skins().curSkinSelected, SkinStore::STORM);
    EXPECT_FLOAT_EQ(move.moveSpeed, run + skins().storm_MoveSpeedInc);
    EXPECT_FALSE(SelectInteractive()) << "now worn";

    // Changing skins must remove the old bonus before the new one counts. If bonuses piled up, the
    // speed would still hold the storm's increase here.
    Show(SkinStore::GRAY);
    store().SkinSelectButton("");
    EXPECT_FLOAT_EQ(move.moveSpeed, run) << "the storm's speed comes off";
    EXPECT_FLOAT_EQ(player().expMultiplier, 1.0f + skins().gray_ExpMultiplierInc);
}

TEST_F(WindowStoreTest, SelectingInTheMenuWaitsForTheNextPlayScene) {
    player().skinsState["skin_gray"] = true;
    hud().BackClose();
    g.Load("Menu");
    store().Open(nullptr);
    Show(SkinStore::GRAY);
    store().SkinSelectButton("");
    EXPECT_EQ(skins().curSkinSelected, SkinStore::GRAY);
    // In the menu the choice is stored at once, but the multiplier stays at 1 until a play scene
    // is loaded.
    EXPECT_FLOAT_EQ(player().expMultiplier, 1.0f) << "no bonus yet";

    store().BackClose();
    g.Load("Main");
    EXPECT_FLOAT_EQ(player().expMultiplier, 1.0f + skins().gray_ExpMultiplierInc) << "the squirrel takes it";
}

TEST_F(WindowStoreTest, TheMenuBeneathTakesNoPressWhileTheStoreIsOpen) {
    hud().BackClose();
    g.Load("Menu");
    WindowMenu& menu = *wm().windowMenu;
    ASSERT_TRUE(menu.gameObject().activeSelf());
    menu.SkinsButton();
    EXPECT_TRUE(store().gameObject().activeSelf());
    EXPECT_TRUE(menu.gameObject().activeSelf()) << "the menu stays open beneath";
    // Two ticks give a wrongly delivered key time to act before the checks that nothing happened.
    Input::system()->InjectKeyPress(Key::RETURN);
    Ticks(2);
    EXPECT_EQ(wm().levelName, "Menu") << "Enter does not start the game from beneath the store";
    EXPECT_FALSE(wm().windowLoading->gameObject().activeSelf());

    Input::system()->InjectKeyPress(Key::ESCAPE);
    Ticks(1);
    EXPECT_FALSE(store().gameObject().activeSelf()) << "Esc closes the store";
    EXPECT_TRUE(menu.gameObject().activeSelf());
    // The same key now opens the loading window within one tick, which shows that the open store
    // was what held it back before.
    Input::system()->InjectKeyPress(Key::RETURN);
    Ticks(1);
    EXPECT_TRUE(wm().windowLoading->gameObject().activeSelf()) << "and the menu's keys are back";
}

}  // namespace
}  // namespace ho::test
