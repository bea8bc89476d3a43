/*
 * Checks the family features in a running scene: the icon that marks a candidate, taking a spouse,
 * and creating a child in the family hollow. A test sets up player state and calls Play, then
 * moves the squirrel or the figures and lets game time pass with g.Run, because the distance
 * checks run at intervals and not at the moment something moves. Results are read back from the
 * icon, the one shared special button, the hollow and the managers. State that matters at the
 * scene load has to be set before Play; a hollow changed afterwards is refreshed with
 * HouseStateUpdate.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "../HudPictures.h"
#include "../MarkerOnScreen.h"
#include "../RecordingGamesService.h"
#include "../ServiceFolder.h"
#include "FamilyFixture.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/GamesService.h"
#include "game/ui/WindowSettings.h"

namespace ho::test {
namespace {

using SpecialState = WindowManager::SpecialButtonState;

// One candidate, 11 units ahead of the origin: just beyond the ten units within which the icon
// stays hidden. The list is filled in the constructor, so a test can still replace it before it
// calls Play.
struct OneSpouse : FamilyFixture {
    OneSpouse() { spouses = {{0.0f, 0.0f, 11.0f}}; }
};

TEST_F(OneSpouse, CandidatesAndTheIconAppearAtTheLevelForASpouse) {
    Play();
    // Find passes over objects that are switched off, so the same lookup gives null here and the
    // object after the level-up.
    GameObject* wifes = GameObject::Find("wifes");
    EXPECT_EQ(wifes, nullptr) << "at level 1 the candidates wait switched off";
    g.Run(0.1);
    EXPECT_FALSE(IconShown());
    EXPECT_EQ(icon().wildWifes.size(), 1u) << "the switched-off candidates are found all the same";

    // A gain of exactly maxExp is enough for the next level; no extra point is needed.
    player().ExpGain(player().maxExp);
    ASSERT_EQ(player().level, 2);
    EXPECT_NE(GameObject::Find("wifes"), nullptr);
    g.Run(0.1);
    EXPECT_TRUE(IconShown());
    EXPECT_EQ(icon().nearestWife.get(), &wild[0]->gameObject());
    EXPECT_NEAR(icon().curDistToWife, 11.0f, 1e-4f);
}

TEST_F(OneSpouse, TheIconMarksASpouseAheadAndFartherThanTenUnits) {
    player().level = 2;
    Play();
    struct Case {
        const char* name;
        Vector3 spouse;
        float yaw;  // the squirrel's heading; 0 faces +z, where the spouse sits
        bool shown;
    };
    // The cases share one scene, so every one has to outwait a search or it would read the
    // previous case's result. The edge of "ahead" lies at 90 degrees and is excluded: at 89
    // degrees the spouse is still 11 * cos 89 = 0.19 units in front, at 90 nothing of the distance
    // points forward. The 9 unit case fails on distance alone.
    for (Case c :
         {Case{"11 ahead", {0, 0, 11}, 0, true}, Case{"9 ahead: in plain sight", {0, 0, 9}, 0, false},
          Case{"11 at 89 degrees", {0, 0, 11}, 89, true}, Case{"11 at 90 degrees", {0, 0, 11}, 90, false},
          Case{"11 behind", {0, 0, 11}, 180, false}}) {
        wild[0]->transform().SetPosition(c.spouse);
        PlaceSquirrel({0, 0, 0}, c.yaw);
        g.Run(1.1);  // past one search
        EXPECT_EQ(IconShown(), c.shown) << c.name;
    }
}

TEST_F(OneSpouse, TheIconStaysWholeOnScreenWhenItsSpouseIsOffTheEdge) {
    player().level = 2;
    Play();
    PlaceSquirrel({0, 0, 0});
    struct Case {
        const char* where;
        Vector3 spouse;  // ahead of the squirrel, which faces +z
    };
    // All of these lie ahead and farther than ten units (the nearest is about 14 away), so the
    // icon is due every time and only its place on the screen varies.
    for (const Case& c :
         {Case{"on screen", {1, 0, 14}}, Case{"off the right", {30, 0, 11}},
          Case{"off the left", {-30, 0, 11}}, Case{"above", {0, 40, 11}}, Case{"below", {0, -30, 11}}}) {
        wild[0]->transform().SetPosition(c.spouse);
        g.Run(1.1);  // past one search
        ASSERT_TRUE(IconShown()) << c.where;
        // The icon points at a spot two units above the figure's origin, so the expected screen
        // position is worked out from there.
        ExpectHeldOnScreen(*icon().GetComponent<RectTransform>(), *Camera::main(),
                           c.spouse + Vector3{0, 2, 0}, c.where);
    }
}

// Off the top right corner, the icon would sit on the menu button and its key badges at the
// largest interface size; it keeps out of the corner, still against the border.
TEST_F(OneSpouse, TheIconOffTheTopRightCornerKeepsOffTheMenuButtonAndItsBadges) {
    player().level = 2;
    Play();
    wm().windowSettings->curUIScale = 1.0f;
    wm().windowSettings->ChangeUIScale();
    PlaceSquirrel({0, 0, 0});
    wild[0]->transform().SetPosition({30, 40, 11});
    g.Run(1.1);  // past one search
    ASSERT_TRUE(IconShown());
    const Rect marker = icon().GetComponent<RectTransform>()->screenRect();
    const Camera& camera = *Camera::main();
    // Keeping out of the corner can push the icon along either border, so touching one of the two
    // is enough; half a pixel allows for rounding.
    EXPECT_TRUE(std::abs(marker.yMax() - float(camera.pixelHeight)) < 0.5f ||
                std::abs(marker.xMax() - float(camera.pixelWidth)) < 0.5f)
        << "against the top or the right edge: " << Describe(marker);
    EXPECT_EQ(Covering(icon().gameObject(), *hud().gameObject().FindChild("menuButton")), "");
}

TEST_F(OneSpouse, TheIconHidesInsideAHollowAndComesBackOutside) {
    player().level = 2;
    Play();
    g.Run(0.1);
    ASSERT_TRUE(IconShown());
    // The enter button acts on the current target house, so the target is set first.
    script().curTargetHouse = hollow;
    script().EnterHouseButton();
    g.Run(0.1);
    EXPECT_FALSE(IconShown());
    script().ExitHouseButton();
    // Back at the origin the spouse is again 11 units ahead. Without this the result would depend
    // on where leaving the hollow puts the squirrel.
    PlaceSquirrel({0, 0, 0});
    g.Run(1.1);
    EXPECT_TRUE(IconShown());
}

TEST_F(OneSpouse, WithASpouseTheCandidatesAreGoneAndTheIconStaysHidden) {
    player().level = 2;
    // Set before Play, because the candidates are removed while the scene loads.
    player().haveWife = true;
    Play();
    g.Run(1.1);
    EXPECT_FALSE(wild[0]) << "the candidates are removed at the scene load";
    EXPECT_FALSE(IconShown());
}

TEST_F(OneSpouse, TheNearestOfSeveralIsMarkedTheFirstOfEqualDistancesWinning) {
    // The distances are 30, 20, 20 and 40, so indices 1 and 2 tie and the earlier one must win.
    // The tie also shows in the icon: index 2 sits at 90 degrees to a squirrel facing +z, where no
    // icon is drawn.
    spouses = {{0, 0, 30}, {0, 0, 20}, {20, 0, 0}, {0, 0, -40}};
    player().level = 2;
    Play();
    g.Run(0.1);
    EXPECT_EQ(icon().nearestWife.get(), &wild[1]->gameObject());
    EXPECT_NEAR(icon().curDistToWife, 20.0f, 1e-4f);
    EXPECT_TRUE(IconShown());
}

// ---- the figures' visibility --------------------------------------------------------------

TEST_F(OneSpouse, AFigureIsDrawnOnlyWithinTheItemRadiusCheckedOnceASecond) {
    player().level = 2;
    Play();
    OutsideWife& figure = *wild[0];
    // This and its counterpart below each require every renderer, the animator and the icon mesh
    // to agree, so a figure that is only partly switched satisfies neither.
    auto drawn = [&] {
        bool all = true;
        for (MeshRenderer* r : figure.gameObject().GetComponentsInChildren<MeshRenderer>(true))
            all &= r->enabled();
        return all && figure._animator->enabled() && figure.iconMesh->enabled();
    };
    auto hidden = [&] {
        bool none = true;
        for (MeshRenderer* r : figure.gameObject().GetComponentsInChildren<MeshRenderer>(true))
            none &= !r->enabled();
        return none && !figure._animator->enabled() && !figure.iconMesh->enabled();
    };
    g.Run(1.1);
    ASSERT_TRUE(drawn());
    PlaceSquirrel({0, 0, 11.0f - 121.0f});  // 121 units from the figure
    g.Run(1.02);
    EXPECT_TRUE(hidden()) << "within a second of going out of reach";
    // The squirrel stands at z = -109 and the figure at 11, which makes 120 units: the radius
    // itself still counts as within reach. One unit more, as above, hides the figure.
    PlaceSquirrel({0, 0, 11.0f - 120.0f});  // exactly the radius
    // Slightly more than the one second interval, so a check falls within the wait wherever in the
    // interval the move happened.
    g.Run(1.02);
    EXPECT_TRUE(drawn()) << "within a second of coming back";
}

TEST_F(FamilyFixture, AHollowsSpouseShownAgainKeepsCheckingItsDistance) {
    Play();
    auto* figure = Figure<FamilyHideScript>(&hollow->gameObject(), {0, 0, 200}, 0);
    g.Run(1.1);
    EXPECT_FALSE(figure->BodyShown()) << "200 units away";
    figure->gameObject().SetActive(false);
    figure->gameObject().SetActive(true);
    // The move comes after the switching on, so a check made at that very moment would still
    // measure 200 units. Only a later, repeated check can show the body.
    figure->transform().SetPosition({0, 0, 5});
    g.Run(1.1);
    EXPECT_TRUE(figure->BodyShown()) << "the check runs again after the figure is switched on";
}

// ---- taking a spouse ------------------------------------------------------------------------

TEST_F(OneSpouse, ASpouseWithinReachOffersFamilyCreationAndLeavingTakesItBack) {
    player().level = 2;
    Play();
    // Half a unit short of the spouse at z = 11.
    PlaceSquirrel({0, 0, 10.5f});
    g.Run(0.1);
    ASSERT_TRUE(script().haveFamilyObj);
    EXPECT_FALSE(SpecialShown()) << "no home for a family yet";
    PlaceSquirrel({0, 0, 0});
    g.Run(0.1);
    // The home is given while the squirrel is out of reach, so the next approach starts afresh.
    // haveFamilyObj follows from reach alone, while the button also needs a home.
    player().house = hollow;
    PlaceSquirrel({0, 0, 10.5f});
    g.Run(0.1);
    EXPECT_TRUE(script().haveFamilyObj);
    EXPECT_TRUE(SpecialShown());
    EXPECT_EQ(wm().specialButtonState, SpecialState::FAMILY_CREATE);
    // The picture's index equals the number of the button state: 3 for founding a family, 5 for
    // creating a child.
    EXPECT_EQ(hud().curSpecialImage->sprite, hud().specialImages[3]);
    PlaceSquirrel({0, 0, 0});
    g.Run(0.1);
    EXPECT_FALSE(script().haveFamilyObj);
    EXPECT_FALSE(SpecialShown());
}

TEST_F(OneSpouse, TakingASpouseBlocksTheScreenAndMovesTheFamilyIntoTheHollow) {
    player().level = 2;
    Play();
    player().house = hollow;
    PlaceSquirrel({0, 0, 10.5f});
    g.Run(0.1);
    // The button carries out whatever offer it holds, so the run before it is needed to bring the
    // offer up. The marriage and the family's address are recorded at once; removing the
    // candidates and entering the hollow wait for the end of the pause.
    hud().SpecialButton();
    EXPECT_TRUE(player().haveWife);
    EXPECT_EQ(player().familyHouseId, hollow->houseId);
    EXPECT_TRUE(hud().blockScreenOn);
    EXPECT_EQ(hud().pauseType, PlayerManager::ActionPauseType::TAKE_WIFE);
    EXPECT_FALSE(SpecialShown());
    g.Run(1.1);
    EXPECT_FALSE(wild[0]) << "the candidates are gone when the pause ends";
    EXPECT_TRUE(player().insideHouse);
    EXPECT_TRUE(hollow->wifeObj->activeSelf()) << "the spouse waits in the family hollow";
    EXPECT_TRUE(GameObject::Find("WifeBillboard"));
}

TEST_F(FamilyFixture, TheFamilyMovesToTheHollowTheSquirrelSleepsIn) {
    Play();
    InFamilyHollow(0);
    // InFamilyHollow makes this hollow the family's home, so the address is changed after it, and
    // the update then takes the spouse out of the room.
    player().familyHouseId = hollow->houseId + 3;  // the family lives in another hollow
    hollow->HouseStateUpdate();
    ASSERT_FALSE(hollow->wifeObj->activeSelf());
    // The address changes with the press itself, but the spouse is looked for only after waking.
    script().SleepButton();
    EXPECT_EQ(player().familyHouseId, hollow->houseId);
    g.Run(7.5);  // the block screen fades in, holds and fades back, a step a frame
    EXPECT_FALSE(player().sleeping);
    EXPECT_TRUE(hollow->wifeObj->activeSelf()) << "the spouse waits here on waking";
}

// ---- the child-creation offer ---------------------------------------------------------------

TEST_F(FamilyFixture, ChildCreationIsOfferedNextToTheSpouseFromEightyPercentOfTheHeap) {
    struct Case {
        const char* name;
        int food;  // of 20
        bool winter, otherHollow, child;
        bool offered;
    };
    // The heap holds 20, so 80 % is 16: enough at 16, too little at 15. The three refusals after
    // that use a full heap, which leaves the season, the address or the existing child as the only
    // reason.
    for (Case c :
         {Case{"exactly 80 %", 16, false, false, false, true},
          Case{"one acorn less", 15, false, false, false, false}, Case{"full", 20, false, false, false, true},
          Case{"in winter", 20, true, false, false, false},
          Case{"another family hollow", 20, false, true, false, false},
          Case{"a child already", 20, false, false, true, false}}) {
        Play(c.winter ? "Winter" : "Main");
        Managers::seasonManager->MatchSeasonToScene(c.winter ? "Winter" : "Main");
        InFamilyHollow(c.food);
        if (c.otherHollow)
            player().familyHouseId = hollow->houseId + 1;
        child().childStage = c.child ? 1 : 0;
        hollow->HouseStateUpdate();
        // Entering the hollow or an earlier case may have left an offer on the button. Both its
        // visibility and its state are cleared, so that what is read below comes from this
        // approach.
        wm().HideSpecialButton();
        wm().specialButtonState = SpecialState::DISABLE;
        PlaceSquirrel(WIFE_AT + Vector3{0.5f, 0, 0});
        g.Run(0.1);
        // Being visible is not enough, since the same button also carries other offers.
        const bool offered = SpecialShown() && wm().specialButtonState == SpecialState::CHILD_CREATE;
        EXPECT_EQ(offered, c.offered) << c.name;
        if (offered) {
            EXPECT_EQ(hud().curSpecialImage->sprite, hud().specialImages[5]) << c.name;
        }
        child().childStage = 0;
    }
}

TEST_F(FamilyFixture, TheHeapTellsTheSpouseWhetherAChildCanBeCreated) {
    Play();
    InFamilyHollow(16);
    EXPECT_TRUE(wife->enableChild);
    hollow->curFood = 15;
    // Changing curFood does not by itself inform the spouse; the update passes the new amount on
    // as enableChild.
    hollow->HouseStateUpdate();
    EXPECT_FALSE(wife->enableChild);
    hollow->curFood = 0;
    hollow->HouseStateUpdate();
    EXPECT_FALSE(wife->enableChild);
}

TEST_F(FamilyFixture, LeavingTheSpouseTakesTheOfferBackUnlessItOffersSleep) {
    Play();
    InFamilyHollow(20);
    PlaceSquirrel(WIFE_AT + Vector3{0.5f, 0, 0});
    g.Run(0.1);
    ASSERT_EQ(wm().specialButtonState, SpecialState::CHILD_CREATE);
    PlaceSquirrel(INSIDE);
    g.Run(0.1);
    EXPECT_FALSE(SpecialShown());

    PlaceSquirrel(WIFE_AT + Vector3{0.5f, 0, 0});
    g.Run(0.1);
    // Leaving the spouse may clear the button only while it holds the spouse's own offer. Here
    // another offer has replaced it and must survive.
    wm().ShowSpecialButton(SpecialState::SLEEP);
    child().childStage = 1;  // no longer offered, so the nest's offer stands
    PlaceSquirrel(INSIDE);
    g.Run(0.1);
    EXPECT_TRUE(SpecialShown());
    EXPECT_EQ(wm().specialButtonState, SpecialState::SLEEP);
}

TEST_F(FamilyFixture, TheFamilyHollowShowsItsChildInWinterOnly) {
    struct Case {
        const char* scene;
        int stage;
        bool familyHollow, shown;
    };
    // The child needs winter, a stage above 0 and the family living here; each false case lacks
    // just one of these. The spouse depends on the address only, whatever the season or stage.
    for (Case c :
         {Case{"Winter", 1, true, true}, Case{"Winter", 2, true, true}, Case{"Winter", 0, true, false},
          Case{"Winter", 1, false, false}, Case{"Main", 1, true, false}}) {
        Play(c.scene);
        InFamilyHollow(0);
        child().childStage = c.stage;
        if (!c.familyHollow)
            player().familyHouseId = hollow->houseId + 1;
        hollow->HouseStateUpdate();
        EXPECT_EQ(hollow->kidObj->activeSelf(), c.shown) << c.scene << " stage " << c.stage;
        EXPECT_EQ(hollow->wifeObj->activeSelf(), c.familyHollow) << c.scene;
        // The stage is assigned only after the next case has loaded its scene, so without this
        // reset that scene would load with this case's child.
        child().childStage = 0;
    }
}

// ---- creating a child -----------------------------------------------------------------------

TEST_F(FamilyFixture, CreatingAChildPaysEightyPercentOfTheCapacityAndStartsStageOne) {
    Play();
    InFamilyHollow(18);
    PlaceSquirrel(WIFE_AT + Vector3{0.5f, 0, 0});
    g.Run(0.1);
    ASSERT_EQ(wm().specialButtonState, SpecialState::CHILD_CREATE);
    hud().SpecialButton();
    // The price is 80 % of the capacity, not of what lies in the heap: 20 * 0.8 = 16, and 18 - 16
    // leaves 2.
    EXPECT_EQ(hollow->curFood, 2);
    EXPECT_EQ(child().childStage, 1);
    EXPECT_FLOAT_EQ(child().curStageProgressValue, 1.0f);
    EXPECT_NEAR(child().curScale, 0.302f, 1e-6f);
    EXPECT_TRUE(player().actionPause);
    EXPECT_FLOAT_EQ(script().curActionInterval, 1.002f);
    EXPECT_TRUE(hud().blockScreenOn);
    EXPECT_EQ(hud().pauseType, PlayerManager::ActionPauseType::TAKE_CHILD);
    EXPECT_FALSE(SpecialShown());

    // A second press, as from a key held down, finds the child already there.
    g.Run(1.1);
    // The pause of 1.002 s has run out after 1.1 s, so it cannot be what turns this press away.
    script().ChildCreateButton();
    EXPECT_EQ(hollow->curFood, 2);
    EXPECT_EQ(child().childStage, 1);
}

TEST_F(FamilyFixture, NoChildWithoutTheFoodOrDuringAPause) {
    Play();
    InFamilyHollow(15);
    // Calling the action directly goes round the offer, so the press itself has to check the food
    // and the pause.
    script().ChildCreateButton();
    EXPECT_EQ(child().childStage, 0) << "15 of 20 is short of 80 %";
    EXPECT_EQ(hollow->curFood, 15);
    hollow->curFood = 16;
    // With 16 acorns the food suffices, which leaves the pause as the only obstacle. Once it is
    // lifted the same heap pays the full 16 and ends at 0.
    player().actionPause = true;
    script().ChildCreateButton();
    EXPECT_EQ(child().childStage, 0) << "an action pause runs";
    player().actionPause = false;
    script().ChildCreateButton();
    EXPECT_EQ(child().childStage, 1);
    EXPECT_EQ(hollow->curFood, 0);
}

// Signed in to a games service of the test's own, with the achievement table loaded.
struct SignedIn : FamilyFixture {
    ServiceFolder folder{"family"};
    // Uses folder in its initialiser, so it must stay declared after it.
    std::shared_ptr<RecordingGamesService> service =
        std::make_shared<RecordingGamesService>(LocalGamesServiceDefinition{.file = folder.file()});

    void SetUp() override {
        // Installed before the base set-up, so that the game finds this service from the start.
        GamesService::Install(service);
        FamilyFixture::SetUp();
        g.Run(0.1);
        Play();
    }
    // The installed service is global; left in place it would carry over into the tests that
    // follow.
    void TearDown() override { GamesService::Uninstall(); }
    // Counts repeats too, so an expected 1 means reported exactly once.
    long Reported(const char* id) { return std::count(service->reports.begin(), service->reports.end(), id); }
};

TEST_F(SignedIn, CreatingAChildIsTheFamilyAchievementAndItsGrowingUpAnother) {
    InFamilyHollow(16);
    script().ChildCreateButton();
    ASSERT_EQ(child().childStage, 1);
    EXPECT_EQ(Reported(GPGSIds::achievement_family), 1);
    EXPECT_EQ(Reported(GPGSIds::achievement_grow_baby), 0);
    // Creation left the progress at 1, so 99 more make 100, which ends stage 1 and starts stage 2
    // from 0. Stage 2 takes 200: the next 199 stop one short, and the final 1 completes it and
    // returns the stage to 0.
    child().AddStageProgress(99, false);
    child().AddStageProgress(199, false);
    ASSERT_EQ(child().childStage, 2);
    EXPECT_EQ(Reported(GPGSIds::achievement_grow_baby), 0);
    child().AddStageProgress(1, false);
    EXPECT_EQ(child().childStage, 0);
    EXPECT_EQ(Reported(GPGSIds::achievement_grow_baby), 1) << "once, as the child leaves";
}

}  // namespace
}  // namespace ho::test
