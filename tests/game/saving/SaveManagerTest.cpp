// ManagersData.dat: read once before the menu and handed to the item manager, written on the
// save hooks, set aside when it cannot be read; and the autosave of play.
#include <gtest/gtest.h>

#include "SavingFixture.h"
#include "engine/core/Log.h"
#include "game/family/ChildManager.h"
#include "game/save/Autosave.h"
#include "game/seasons/SeasonManager.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/WindowMenu.h"
#include "game/world/ItemManager.h"

namespace ho::test {
namespace {

// Boots the game with a ManagersData.dat already in the folder and follows its item, child and
// season records to their managers and back into the file. PrepareFiles encodes the records before
// the start scene runs, and the copy kept in written is what later saves are compared with. Saves
// are then triggered by a pause, a quit, a direct call or the autosave, and SavedManagers decodes
// the result. The later fixtures change what the boot finds, such as a built menu or an unreadable
// file.
struct SaveManagerTest : SavingFixture {
    ManagersSaveData written;
    void PrepareFiles() override {
        written.itemManagerData = ItemManagerSaveData{.isItemExists = std::vector<bool>{true, false},
                                                      .isIceCornPicked = std::vector<bool>{true, true, false},
                                                      .curDigged = 3};
        written.childManagerData = ChildManagerSaveData{.childStage = 2, .curScale = 0.5f};
        written.seasonManagerData =
            SeasonManagerSaveData{.curSeason = Season::WINTER, .curSeason_Cooldown_Mins = 7};
        folder.Put("ManagersData.dat", EncodeManagersSaveData(written));
    }
};

TEST_F(SaveManagerTest, TheRecordsReachTheItemManagerBeforeTheMenuAndGoBackOnEverySave) {
    EXPECT_TRUE(saves().dataLoadComplete);
    ItemManager& items = *Managers::itemManager;
    EXPECT_TRUE(items.haveData);
    EXPECT_EQ(items.curIceCorns, 2) << "the menu counted the picked ice acorns";
    // This live change must not reach the file: in the menu the item record is written back as
    // read, so the saved curDigged is still 3.
    items.curDigged = 5;
    g.world.SendApplicationPause(true);
    const ManagersSaveData saved = SavedManagers();
    EXPECT_EQ(saved.itemManagerData, written.itemManagerData)
        << "outside winter the item record stays as read";
    EXPECT_EQ(saved.childManagerData, written.childManagerData);
    EXPECT_EQ(saved.seasonManagerData, written.seasonManagerData);
}

TEST_F(SaveManagerTest, TheChildsRecordGoesToTheChildManagerAndComesBackLive) {
    ChildManager& child = *Managers::childManager;
    EXPECT_TRUE(child.haveData);
    EXPECT_EQ(child.childStage, 2);
    EXPECT_FLOAT_EQ(child.curScale, 0.5f);
    // Unlike the item record, the child's is collected from the live manager even in the menu, so
    // this change has to appear in the file.
    child.curStageProgressValue = 0.25f;
    saves().SaveData();
    const ManagersSaveData saved = SavedManagers();
    ASSERT_TRUE(saved.childManagerData);
    EXPECT_EQ(saved.childManagerData->childStage, 2);
    EXPECT_FLOAT_EQ(saved.childManagerData->curStageProgressValue, 0.25f);
}

TEST_F(SaveManagerTest, ClearSaveDeletesTheFileBeforeItIsRead) {
    saves().clearSave = true;
    // The boot has already read the file, so its traces are cleared by hand before Init runs
    // again. Otherwise the checks below would see what the boot left behind.
    saves().dataLoadComplete = false;
    Managers::itemManager->LoadData(std::nullopt);
    Managers::itemManager->haveData = false;
    saves().Init();
    EXPECT_TRUE(saves().dataLoadComplete);
    EXPECT_FALSE(folder.Has("ManagersData.dat"));
    EXPECT_FALSE(Managers::itemManager->haveData);
}

// The title screen a returning player starts on, with the menu the start scene builds.
struct SavedRecordsOnTheTitleTest : SaveManagerTest {
    void ExtendManagers(GameObject& managers) override {
        // Builds the real canvas with its menu window, so the text the player sees can be checked
        // and not just the manager's counter.
        BuildGameCanvas(*managers.GetComponentInChildren<WindowManager>(), 0);
    }
};

TEST_F(SavedRecordsOnTheTitleTest, TheMenuShowsTheIceAcornsTheRecordCounts) {
    ASSERT_EQ(Managers::windowManager->levelName, "Menu");
    const WindowMenu* menu = WindowManager::Menu();
    // Stops the test here if the menu is missing or hidden, since the next line reads through the
    // pointer.
    ASSERT_TRUE(menu && menu->gameObject().activeSelf());
    EXPECT_EQ(menu->iceCornAmountText->text, " 2/20") << "the menu opened before they were counted";
}

struct UnreadableManagersFileTest : SavingFixture {
    void PrepareFiles() override { folder.Put("ManagersData.dat", Bytes{0, 1, 2, 3}); }
};

TEST_F(UnreadableManagersFileTest, IsSetAsideBeforeASaveCouldReplaceIt) {
    EXPECT_TRUE(saves().dataLoadComplete);
    const std::string& errors = Managers::windowManager->errorText;
    // Only the start of the new name is compared. What follows the last dot is left open, and
    // KeptAside finds the file itself.
    EXPECT_NE(errors.find(" SaveManager LoadData(); kept ManagersData.dat as ManagersData.dat."),
              std::string::npos)
        << errors;
    const auto aside = folder.KeptAside("ManagersData.dat");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(folder.Get(aside[0]), (Bytes{0, 1, 2, 3}));
    EXPECT_FALSE(Managers::itemManager->haveData);
    // Quitting writes a new file under the old name, which would have destroyed the unreadable one
    // had it not been moved first.
    g.world.SendApplicationQuit();
    const ManagersSaveData saved = SavedManagers();
    EXPECT_FALSE(saved.itemManagerData) << "the item manager has none";
    ASSERT_TRUE(saved.childManagerData) << "the child manager's record is always live";
    EXPECT_EQ(saved.childManagerData->childStage, 0);
    ASSERT_TRUE(saved.seasonManagerData) << "so is the season's";
    EXPECT_EQ(saved.seasonManagerData->curSeason, Season::SUMMER);
}

struct AutosaveTest : SavingFixture {
    void SetUp() override {
        // The boot has to come first: saves() looks up the SaveManager object, which the start
        // scene creates.
        SavingFixture::SetUp();
        saves().gameObject().AddComponent<Autosave>();
    }
};

TEST_F(AutosaveTest, PlayIsSavedEveryMinuteOfGameTimeAndTheMenuIsNot) {
    g.Run(61.0);
    EXPECT_FALSE(folder.Has("data.dat")) << "not in the menu";
    g.Load("Main");
    player().ExpGain(30);
    // Together with the 2 s below this makes 61 s of play. Had the 61 s in the menu counted as
    // well, a file would already appear during this run.
    g.Run(59.0);
    EXPECT_FALSE(folder.Has("data.dat"));
    g.Run(2.0);
    ASSERT_TRUE(folder.Has("data.dat"));
    EXPECT_EQ(SavedPlayer().totalExp, 30);
    EXPECT_TRUE(folder.Has("ManagersData.dat"));

    // While a window holds the game paused, no game time passes and nothing is saved.
    player().ExpGain(5);
    g.world.clock().timeScale = 0.0f;
    g.Run(120.0);
    EXPECT_EQ(SavedPlayer().totalExp, 30);
}

}  // namespace
}  // namespace ho::test
