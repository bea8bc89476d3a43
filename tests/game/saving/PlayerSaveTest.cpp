// The player record on disk: what SaveGame writes in each kind of scene, what a load makes
// of the files (good, damaged or .NET's own), and when the save hooks write.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "SavingFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/family/ChildManager.h"
#include "game/quests/QuestCatalogue.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/seasons/SeasonManager.h"
#include "game/services/AdScript.h"
#include "game/ui/WindowManager.h"
#include "game/world/GoldCorn.h"

namespace ho::test {
namespace {

// Drives the real save and load path through scene loads, direct saves and the application's pause
// and quit messages, then decodes data.dat again to see what was written. A typical test puts a
// record in the folder, loads a scene so the live managers take their values from it, changes some
// of them, saves, and loads again to see what comes back. The same PlayerManager reference is used
// across loads, while hollows and golden acorns are looked up again after each one. SetUp already
// boots the game, so a file the boot must find goes in PrepareFiles and an extra manager in
// ExtendManagers; a record put down in a test body is only seen by the next load.
struct PlayerSaveTest : SavingFixture {};

TEST_F(PlayerSaveTest, HealthIsSavedAsATruncatedPercentageAndRestoredAgainstTheMaximum) {
    g.Load("Main");
    PlayerManager& p = player();
    // A maximum other than 100 is needed here: at 100 a percentage and a number of points would be
    // the same, and the conversion would not show.
    p.ExpGain(1440);  // level 10: maxHealth 190
    ASSERT_EQ(p.maxHealth, 190);
    p.curHealth = 75;
    p.SaveGame();
    EXPECT_EQ(SavedPlayer().curHealth, 39) << "75 / 190 x 100 = 39.47";
    EXPECT_EQ(SavedPlayer().maxHealth, 190);
    // The live health is still 75 at this point, so the 74 found afterwards can only have come
    // through the stored percentage. A round trip may therefore lose a point or so.
    g.Load("Main");
    EXPECT_EQ(p.maxHealth, 190);
    EXPECT_EQ(p.curHealth, 74) << "190 / 100 x 39 = 74.1";
    // 75 gives 39 whether the percentage is rounded or truncated. 77 tells them apart: 40.53 would
    // round to 41.
    p.curHealth = 77;
    p.SaveGame();
    EXPECT_EQ(SavedPlayer().curHealth, 40) << "40.53, truncated";
}

TEST_F(PlayerSaveTest, APlaySceneSavesItsHollowsInListOrderAndTheCurrentOneById) {
    // Has to be set before the load, because the scene's hollows get their food as they are built.
    hollowFood = {5, 0, 7};
    g.Load("Main");
    PlayerManager& p = player();
    hollows[1]->haveNest = true;
    hollows[1]->nestDurability = 60;
    hollows[2]->curNest = 4;
    hollows[2]->playerVisited = true;
    p.SaveGame();
    PlayerSaveData saved = SavedPlayer();
    EXPECT_EQ(saved.lastHouseId, -1) << "no current hollow";
    ASSERT_TRUE(saved.houses);
    ASSERT_EQ(saved.houses->size(), 3u);
    // Fields left out of the braces keep their defaults, so each comparison also proves that the
    // nest, visit and food values of one hollow did not leak into another's entry.
    EXPECT_EQ(saved.houses->at(0), (HouseData{.curFood = 5, .maxFood = 100, .completeNest = 20}));
    EXPECT_EQ(saved.houses->at(1),
              (HouseData{.maxFood = 100, .completeNest = 20, .haveNest = true, .nestDurability = 60}));
    EXPECT_EQ(saved.houses->at(2),
              (HouseData{.curFood = 7, .maxFood = 100, .curNest = 4, .completeNest = 20, .isVisited = true}));
    // Since the ids stay 0 even for the third hollow, only the order of the list ties an entry to
    // its hollow. Reordering the hollows of a scene would hand stored food and nests to the wrong
    // ones.
    for (const HouseData& h : *saved.houses)
        EXPECT_EQ(h.houseId, 0) << "entries are matched by position";
    EXPECT_EQ(saved.curQuestId, -1);

    // Unlike the entries of the list, the current hollow is stored by its id, here 2, with -1
    // standing for none.
    p.house = hollows[2];
    p.SaveGame();
    EXPECT_EQ(SavedPlayer().lastHouseId, 2);
    // The next load starts the squirrel inside that hollow.
    g.Load("Main");
    EXPECT_EQ(p.house.get(), hollows[2].get());
    EXPECT_TRUE(p.insideHouse);
}

TEST_F(PlayerSaveTest, TheSummerSceneSavesWhichGoldenAcornsWereFoundAndGetsThemBack) {
    // The old builder is copied by value before it is replaced. A lambda that called g.buildMain
    // itself would call itself without end.
    const auto build = g.buildMain;
    g.buildMain = [build] {
        build();
        GameObject* root = GameObject::Create("GoldCorns");
        for (int i = 0; i < 4; ++i)
            GameObject::Create("GoldCorn", root)->AddComponent<GoldCorn>();
    };
    g.Load("Main");
    PlayerManager& p = player();
    ASSERT_EQ(p.goldCorns.size(), 4u);
    // Setting the flag directly runs no pickup code, so the counter below is raised by hand to
    // agree with it.
    p.goldCorns[2]->isPiked = true;
    p.curGoldCorns = 1;
    p.SaveGame();
    EXPECT_EQ(SavedPlayer().goldCornsState, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(SavedPlayer().curGoldCorns, 1);
    // The builder runs again and creates four new acorns, so a flag found set after this load was
    // put there from the record, matched by position.
    g.Load("Main");
    ASSERT_EQ(p.goldCorns.size(), 4u);
    EXPECT_TRUE(p.goldCorns[2]->isPiked);
    EXPECT_FALSE(p.goldCorns[1]->isPiked);
    EXPECT_EQ(p.curGoldCorns, 1);
}

TEST_F(PlayerSaveTest, TheWinterSceneCopiesTheGoldenAcornFlagsUnchanged) {
    PlayerSaveData record;
    record.level = 2;
    // Five flags, three of them set, match the count of 3 below. The list must come back with the
    // same length and order, which a list rebuilt from the winter scene's own objects would not
    // guarantee.
    record.goldCornsState = std::vector<bool>{true, false, false, true, true};
    record.curGoldCorns = 3;
    PutPlayerRecord(record);
    // The boot found no files, so this second pass through the menu is what reads the record just
    // put down.
    g.Load("Menu");
    g.Load("Winter");
    player().SaveGame();
    EXPECT_EQ(SavedPlayer().goldCornsState, record.goldCornsState);
    EXPECT_EQ(SavedPlayer().curGoldCorns, 3);
}

TEST_F(PlayerSaveTest, TheMenuUpdatesTheRecordItReadAndWritesEmptyListsWithoutOne) {
    // The boot passed "Menu" without files: a save there has no hollows to write.
    PlayerManager& p = player();
    p.curExp = 12;
    p.SaveGame();
    PlayerSaveData saved = SavedPlayer();
    // Either a null list or an empty one is accepted: the condition is false for both.
    EXPECT_FALSE(saved.houses && !saved.houses->empty());
    EXPECT_FALSE(saved.goldCornsState && !saved.goldCornsState->empty());
    EXPECT_EQ(saved.curExp, 12);
    EXPECT_EQ(saved.curQuestId, -1);
    EXPECT_EQ(saved.maxGoldCorns, 30);

    // With a record read, the menu keeps its hollows, flags, quest and place and takes the rest live.
    PlayerSaveData record;
    record.level = 3;
    record.curHealth = 50;
    record.isDead = true;
    record.lastHouseId = 1;
    record.curQuestId = 4;
    record.haveSavePos = true;
    record.savePosX = 8;
    record.houses = std::vector<HouseData>{{.curFood = 10, .maxFood = 20}, {.curFood = 6, .maxFood = 20}};
    record.goldCornsState = std::vector<bool>{true};
    PutPlayerRecord(record);
    g.Load("Menu");
    // Changed after the record was read, to separate the two sources: hunger must be saved with
    // its live value, while the hollows, the quest and the place must be saved as they were read.
    p.curHungry = 77;
    p.SaveGame();
    saved = SavedPlayer();
    EXPECT_EQ(saved.houses, record.houses);
    EXPECT_EQ(saved.goldCornsState, record.goldCornsState);
    EXPECT_TRUE(saved.isDead);
    EXPECT_EQ(saved.lastHouseId, 1);
    // No quest is running in the menu. Saving the live state here would store -1 and lose the
    // player's quest, so the 4 has to come from the record.
    EXPECT_EQ(saved.curQuestId, 4);
    EXPECT_EQ(saved.savePosX, 8.0f);
    EXPECT_EQ(saved.curHungry, 77);
    EXPECT_EQ(saved.level, 3);
    EXPECT_EQ(saved.totalCornAmount, 16) << "recomputed from the record's hollows";
    // Names and values are two parallel lists paired by index, so a difference in length would
    // leave some skins without their flag.
    EXPECT_EQ(saved.skinStateNames->size(), saved.skinStateValues->size());
}

// The acorn total (the menu's " x {0}") is the food of the hollows as soon as a play scene
// has bound them: the record's hollows, and the scene's own beyond the record.
TEST_F(PlayerSaveTest, TheAcornTotalIsTheHollowsFoodFromThePlaySceneLoadOn) {
    // The record holds two hollows and the scene three. The first two take 10 and 6 from the
    // record in place of 1 and 2, and the third keeps the scene's 3.
    hollowFood = {1, 2, 3};
    PlayerSaveData record;
    record.totalCornAmount = 99;  // what an older run stored: recounted, not trusted
    record.houses = std::vector<HouseData>{{.curFood = 10, .maxFood = 100}, {.curFood = 6, .maxFood = 100}};
    PutPlayerRecord(record);
    g.Load("Menu");
    EXPECT_EQ(player().totalCornAmount, 16) << "the menu counts the record's hollows";
    // Two loads in a row also show that the total is counted anew each time: adding to the
    // previous total would go past 19.
    for (const char* scene : {"Main", "Winter"}) {
        g.Load(scene);
        EXPECT_EQ(player().totalCornAmount, 10 + 6 + 3) << scene;
    }
    player().SaveGame();
    EXPECT_EQ(SavedPlayer().totalCornAmount, 19);
}

TEST_F(PlayerSaveTest, TheRewardedVideosTimerIsSavedLiveAndComesBack) {
    g.Load("Main");
    AdScript& ads = *player().adScript;
    // The value is far too large for 32 bits, so a narrower type anywhere between the field and
    // the file would change it.
    ads.rewardedStartTimer = 638400000000000000;
    ads.rewardedEnable = true;
    player().SaveGame();
    EXPECT_EQ(SavedPlayer().rewardedStartTimer, 638400000000000000);
    EXPECT_TRUE(SavedPlayer().rewardedEnable);
    // The live values are spoiled first. Without this the checks after the load would pass even if
    // nothing had been restored.
    ads.rewardedStartTimer = 1;
    ads.rewardedEnable = false;
    g.Load("Main");
    EXPECT_EQ(ads.rewardedStartTimer, 638400000000000000);
    EXPECT_TRUE(ads.rewardedEnable);
}

TEST_F(PlayerSaveTest, AChangedByteInTheCheckFileSetsBothFilesAsideAndStartsAfresh) {
    PlayerSaveData record;
    record.level = 5;
    PutPlayerRecord(record);
    Bytes check = folder.Get("check.dat");
    // A SHA-1 digest has 20 bytes, so this flips one bit of the last one. The length stays right
    // and only a comparison of the whole digest can notice the change.
    check[19] ^= 0x80;
    folder.Put("check.dat", check);
    LogCapture log;
    g.Load("Menu");
    EXPECT_FALSE(player().haveData);
    EXPECT_EQ(player().level, 1);
    // A refused record still counts as a finished load, so the game goes on with a new player at
    // level 1.
    EXPECT_TRUE(player().dataLoadComplete);
    EXPECT_TRUE(log.Contains("Check sum BAD"));
    EXPECT_NE(Managers::windowManager->errorText.find("Check sum BAD"), std::string::npos);
    // Both files are moved, although only the check file was changed, because neither is of use
    // without the other.
    EXPECT_EQ(folder.KeptAside("data.dat").size(), 1u);
    EXPECT_EQ(folder.KeptAside("check.dat").size(), 1u);
    EXPECT_FALSE(folder.Has("data.dat"));

    // The next save writes a fresh pair beside the kept ones.
    g.Load("Main");
    player().SaveGame();
    EXPECT_EQ(SavedPlayer().level, 1);
    EXPECT_EQ(folder.KeptAside("data.dat").size(), 1u);
}

TEST_F(PlayerSaveTest, WithoutTheCheckNoDigestIsCompared) {
    PlayerSaveData record;
    record.level = 5;
    PutPlayerRecord(record);
    folder.Put("check.dat", Bytes(20, 0));
    // The fixture switched the check on in the start scene, so it has to be switched off before
    // the load that reads the pair.
    player().useCheckSum = false;
    LogCapture log;
    g.Load("Menu");
    EXPECT_TRUE(player().haveData);
    EXPECT_EQ(player().level, 5);
    EXPECT_FALSE(log.Contains("Check sum"));
    // The mismatched file is left exactly as it was: with the check off, loading neither repairs
    // it nor sets it aside.
    EXPECT_EQ(folder.Get("check.dat"), Bytes(20, 0));
}

TEST_F(PlayerSaveTest, PauseAndResumeWriteEachFileTwice) {
    g.Load("Main");
    // The inode number tells a new file put in place under the same name from an old one rewritten
    // in place, which would keep its number.
    const auto inode = [&](const char* name) {
        // The structure starts zeroed, so if stat fails because the file is absent the number
        // stays 0, which the checks below refuse.
        struct stat info {};
        ::stat((folder / name).c_str(), &info);
        return info.st_ino;
    };
    std::vector<ino_t> data, check, managers;
    const auto note = [&] {
        data.push_back(inode("data.dat"));
        check.push_back(inode("check.dat"));
        managers.push_back(inode("ManagersData.dat"));
    };
    g.world.SendApplicationPause(true);
    note();
    // Changed between the two writes, so that finding 9 in the file proves the resume wrote the
    // state anew.
    player().curExp = 9;
    g.world.SendApplicationPause(false);
    note();
    // Each write put a new file in place, and the second holds what changed in between.
    for (const auto* written : {&data, &check, &managers}) {
        EXPECT_NE(written->at(0), 0u);
        EXPECT_NE(written->at(0), written->at(1));
    }
    EXPECT_EQ(SavedPlayer().curExp, 9);
    EXPECT_EQ(folder.Get("data.dat.bak").empty(), false) << "the pair of the pause is kept";
}

TEST_F(PlayerSaveTest, AfterAFailedSaveTheNextLoadKeepsTheNewerRecordInMemory) {
    g.Load("Main");
    PlayerManager& p = player();
    // This good save leaves level 1 on disk. It is the older record that a plain reload would
    // bring back later in the test.
    p.SaveGame();
    p.ExpGain(490);  // level 5
    // Nothing can replace check.dat while a folder stands in its place.
    std::filesystem::remove(folder / "check.dat");
    // A file cannot be renamed onto a directory, so the saves below fail at check.dat.
    std::filesystem::create_directory(folder / "check.dat");
    p.SaveGame();
    // The second failure is there for the check that the message appears only once.
    p.SaveGame();
    const std::string& errors = Managers::windowManager->errorText;
    const size_t told = errors.find("The game could not be saved: ");
    // This has to stop the test: npos + 1 wraps round to 0, so the second search would start at
    // the beginning and its result would mean nothing.
    ASSERT_NE(told, std::string::npos) << errors;
    EXPECT_EQ(errors.find("The game could not be saved: ", told + 1), std::string::npos) << "told once";
    // After a failed save, loading must not go back to the file: level 5 exists only in memory,
    // and reading the older record would throw the progress away.
    g.Load("Main");
    EXPECT_EQ(p.level, 5) << "not the level of the file";

    // With the obstacle gone the next save succeeds, and the load after it finds level 5 in the
    // file as well.
    std::filesystem::remove(folder / "check.dat");
    p.SaveGame();
    EXPECT_EQ(SavedPlayer().level, 5);
    g.Load("Main");
    EXPECT_EQ(p.level, 5);
}

TEST_F(PlayerSaveTest, ADeadSquirrelIsSavedAtItsHollowsEntranceOrTheStartPoint) {
    hollowFood = {0, 0};
    g.Load("Main");
    PlayerManager& p = player();
    GameObject* entrance = GameObject::Create("HouseEnter", &hollows[1]->gameObject());
    entrance->transform().SetPosition(Vector3(3.0f, 4.0f, 5.0f));
    hollows[1]->houseEnter = entrance;
    p.playerStartPos = Vector3(-1.0f, 2.0f, -3.0f);

    // No hollow is current yet, so the start point is the place to be saved. Once a hollow is set
    // further down, its entrance takes precedence.
    p.isDead = true;
    p.SaveHook();
    PlayerSaveData saved = SavedPlayer();
    EXPECT_TRUE(saved.haveSavePos);
    EXPECT_EQ(Vector3(saved.savePosX, saved.savePosY, saved.savePosZ), p.playerStartPos);

    p.house = hollows[1];
    // The first save called the hook directly and this one goes through the quit message, so both
    // ways must apply the same rule for a dead squirrel.
    g.world.SendApplicationQuit();
    saved = SavedPlayer();
    EXPECT_EQ(Vector3(saved.savePosX, saved.savePosY, saved.savePosZ), Vector3(3.0f, 4.0f, 5.0f));
    EXPECT_TRUE(saved.isDead);
}

TEST_F(PlayerSaveTest, ClearSaveDeletesThePairBeforeTheMenuReadsIt) {
    PlayerSaveData record;
    record.level = 6;
    PutPlayerRecord(record);
    // Set after the boot, so it is the next load of the menu that deletes the files. The level 6
    // in them must never reach the player.
    player().clearSave = true;
    g.Load("Menu");
    EXPECT_FALSE(player().haveData);
    EXPECT_EQ(player().level, 1);
    EXPECT_FALSE(folder.Has("data.dat"));
    EXPECT_FALSE(folder.Has("check.dat"));
}

// The running quest is saved by its index with its progress, and restored by the next load.
struct QuestSaveTest : SavingFixture {
    // Fills the quest manager with the catalogue and gives it a spawner, so that a quest can run,
    // be saved and be restored.
    void ExtendManagers(GameObject& managers) override {
        GameObject* quests = managers.FindChild("QuestManager");
        QuestCatalogue::Build(*quests->GetComponent<QuestManager>());
        quests->AddComponent<QuestSpawner>();
    }
    // Valid only after the boot, when the managers exist and the spawner has been attached to the
    // quest manager.
    QuestSpawner& spawner() { return *Managers::questManager->questSpawner; }
};

TEST_F(QuestSaveTest, TheRunningQuestComesBackWithItsProgressAndNoneIsSavedAsMinusOne) {
    g.Load("Main");
    PlayerManager& p = player();
    p.SaveGame();
    EXPECT_EQ(SavedPlayer().curQuestId, -1) << "no quest drawn yet";
    p.house = hollows[0];
    p.level = 3;
    // The arguments are the quest's index, its progress and the progress needed. They reappear in
    // the record as 14, 2 and 4.
    spawner().LoadQuest(14, 2, 4);  // collecting acorns, offered to a squirrel with a home
    ASSERT_TRUE(spawner().curQuest);
    p.SaveGame();
    const PlayerSaveData saved = SavedPlayer();
    EXPECT_EQ(saved.curQuestId, 14);
    EXPECT_EQ(saved.curQuestProgress, 2);
    EXPECT_EQ(saved.neededQuestProgress, 4);

    g.Load("Main");
    ASSERT_TRUE(spawner().curQuest);
    EXPECT_EQ(spawner().curQuestIndex, 14);
    EXPECT_EQ(spawner().curQuest->curQuestProgress, 2);
    EXPECT_EQ(spawner().curQuest->neededQuestProgress, 4);
}

TEST_F(QuestSaveTest, AChangeOfSeasonSavesBeforeItEndsTheQuest) {
    g.Load("Main");
    PlayerManager& p = player();
    p.house = hollows[0];
    p.level = 3;
    spawner().LoadQuest(14, 2, 4);
    SeasonManager& seasons = *Managers::seasonManager;
    // A cooldown equal to the season's length means that the summer has run out, so the change of
    // season is due.
    seasons.curSeason_Cooldown_Mins = seasons.SeasonLength();
    // The order inside this call is what the test pins: if the quest ended before the save, the
    // record would hold -1 and the progress of 2 would be lost.
    seasons.LoadSeasonScene(true);
    EXPECT_FALSE(spawner().curQuest) << "ended with the summer";
    // The winter's load restores it from the record if it fits the winter.
    EXPECT_EQ(SavedPlayer().curQuestId, 14);
    EXPECT_EQ(SavedPlayer().curQuestProgress, 2);
}

// .NET's files, with their true digest, load into the values they hold.
struct DotNetFixturesTest : SavingFixture {
    // PutPlayerBytes computes the digest from these raw bytes, so the fixture passes the check.
    // The boot then reads it, and the test body starts with the values already live.
    void PrepareFiles() override {
        PutPlayerBytes(ReadFixture("data.dat"));
        folder.Put("ManagersData.dat", ReadFixture("ManagersData.dat"));
    }
};

TEST_F(DotNetFixturesTest, LoadIntoTheLiveValuesTheyHold) {
    PlayerManager& p = player();
    ASSERT_TRUE(p.haveData);
    EXPECT_EQ(p.level, 7);
    EXPECT_EQ(p.maxExp, 190);
    EXPECT_EQ(p.maxHealth, 160);
    EXPECT_EQ(p.curHealth, 139) << "160 / 100 x 87";
    EXPECT_EQ(p.curExp, 1234);
    // More than 32 bits can hold, so the total experience has to stay 64 bits wide from the file
    // to the manager.
    EXPECT_EQ(p.totalExp, 5'000'000'000);
    EXPECT_EQ(p.curHungry, 73);
    EXPECT_EQ(p.curSleep, 50);
    EXPECT_TRUE(p.thirsty);
    EXPECT_TRUE(p.haveWife);
    EXPECT_EQ(p.familyHouseId, 2);
    EXPECT_EQ(p.savePos, Vector3(12.5f, -3.25f, 1000.125f));
    EXPECT_EQ(p.curGoldCorns, 3);
    EXPECT_EQ(p.maxGoldCorns, 5);
    EXPECT_EQ(p.skinStore.curSkinSelected, 2);
    // The first pair of a name wins, unnamed flags and names without a flag are skipped.
    EXPECT_EQ(p.skinsState, (std::map<std::string, bool>{{"default", true},
                                                         {"\xD1\x81\xD0\xBA\xD0\xB8\xD0\xBD", false},
                                                         {"\xE6\x97\xA5\xE6\x9C\xAC", true},
                                                         {"skin_ace", true},
                                                         {"skin_ice", false}}));
    EXPECT_EQ(Managers::itemManager->loadedData->isItemExists, (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(Managers::itemManager->curDigged, 17);
    EXPECT_EQ(Managers::itemManager->curIceCorns, 1) << "counted in the menu";
    EXPECT_EQ(Managers::childManager->childStage, 2);
    EXPECT_FLOAT_EQ(Managers::childManager->curScale, 0.75f);
    EXPECT_FLOAT_EQ(Managers::childManager->curStageProgressValue, 0.333f);
    EXPECT_EQ(Managers::seasonManager->curSeason, Season::WINTER);
    EXPECT_EQ(Managers::seasonManager->nextSeason, Season::SUMMER);
    EXPECT_FLOAT_EQ(Managers::seasonManager->curSeason_Cooldown_Mins, 4.5f);

    g.Load("Main");
    // Food below zero is taken over as it stands: the -7 is neither clamped to 0 nor treated as
    // damage.
    EXPECT_EQ(Food(), (std::vector<int>{5, 0, -7}));
    EXPECT_EQ(hollows[1]->nestDurability, 75);
    EXPECT_TRUE(hollows[2]->haveNest);
    EXPECT_TRUE(hollows[0]->playerVisited);
    EXPECT_EQ(p.house.get(), nullptr);
    // The health is worked out again from the stored 87 percent, not from the live 139, so
    // repeated loads do not wear it down.
    EXPECT_EQ(p.curHealth, 139);
}

// The edge sets hold extremes, NaN and null arrays: they load without a fault.
struct EdgeFixturesTest : SavingFixture, testing::WithParamInterface<const char*> {
    void PrepareFiles() override {
        // The parameter names a subfolder of the fixtures. Each set has its own pair of files
        // there under the usual names.
        PutPlayerBytes(ReadFixture(std::string(GetParam()) + "/data.dat"));
        folder.Put("ManagersData.dat", ReadFixture(std::string(GetParam()) + "/ManagersData.dat"));
    }
};

TEST_P(EdgeFixturesTest, LoadWithoutAFault) {
    ASSERT_TRUE(player().haveData);
    EXPECT_EQ(player().level, 7);
    g.Load("Main");
    EXPECT_EQ(player().level, 7);
    // The odd values must also survive being written: the record saved here is decoded again, and
    // a level of 7 shows that it is still readable.
    player().SaveGame();
    EXPECT_EQ(SavedPlayer().level, 7);
    EXPECT_TRUE(saves().dataLoadComplete);
}

INSTANTIATE_TEST_SUITE_P(DotNet, EdgeFixturesTest, testing::Values("edge-empty", "edge-null"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest does not allow dashes in test names, so "edge-empty"
                             // becomes "edgeempty".
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace ho::test
