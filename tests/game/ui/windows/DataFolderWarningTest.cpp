#include "game/ui/DataFolderWarning.h"

#include <unistd.h>

#include <filesystem>

#include "HudFixture.h"
#include "game/ui/LanguageScript.h"

namespace ho::test {
namespace {

namespace fs = std::filesystem;

struct DataFolderWarningTest : HudFixture {
    fs::path folder = fs::temp_directory_path() / ("hollowoak-warning-" + std::to_string(::getpid()));
    DataFolderWarning* warning = nullptr;

    void SetUp() override {
        HudFixture::SetUp();
        fs::create_directories(folder);
        warning = GameObject::Find("Canvas")->GetComponent<DataFolderWarning>();
        ASSERT_NE(warning, nullptr);
        warning->folder = folder.string();
        warning->Check();
    }
    void TearDown() override { fs::remove_all(folder); }
    bool LineShown() const { return warning->warningPanel->activeInHierarchy(); }
};

// A data folder that goes away mid-game (a removed medium, a folder another user owns): the
// HUD says so within the probe's interval, even while the game is paused, the main menu's
// error text gets the line once, and the line goes once the folder is back.
TEST_F(DataFolderWarningTest, TheHudAndTheMenuSayWhileProgressCannotBeSaved) {
    EXPECT_FALSE(LineShown());
    EXPECT_TRUE(wm().errorText.empty());

    fs::remove_all(folder);
    Time::SetTimeScale(0.0f);
    Seconds(warning->checkInterval_secs + 0.1);
    ASSERT_TRUE(LineShown());
    const std::string notice =
        "Progress is not being saved: the folder " + folder.string() + " cannot be written.";
    EXPECT_EQ(warning->warningText->text, notice);
    EXPECT_EQ(wm().errorText, notice);

    wm().windowSettings->curLanguage = LanguageScript::RUSSIAN;
    Ticks(1);
    EXPECT_EQ(warning->warningText->text,
              "Прогресс не сохраняется: в папку " + folder.string() + " нельзя записать.");
    Seconds(warning->checkInterval_secs + 0.1);
    EXPECT_EQ(wm().errorText, notice) << "told once, not at every probe";

    fs::create_directories(folder);
    Seconds(warning->checkInterval_secs + 0.1);
    EXPECT_FALSE(LineShown());
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace ho::test
