#include "game/ui/DataFolderWarning.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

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

size_t Characters(std::string_view utf8) {
    return static_cast<size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A folder's path of 200 characters, Latin or Cyrillic, ending in a separator as the data
// folder's does.
std::string LongPath(std::string_view segment) {
    std::string path = "/media";
    while (Characters(path) < 200)
        (path += '/') += segment;
    while (Characters(path) > 199)
        path.erase(path.size() - (static_cast<unsigned char>(path.back()) >= 0x80 ? 2 : 1));
    return path + '/';
}

// A long path has no spaces to wrap at: the HUD's narrow note names the folder by its end,
// from a separator, cut between characters; the main menu and the log keep the whole path.
TEST_F(DataFolderWarningTest, ALongFolderPathShowsItsEndOnTheHudAndWholeInTheMenu) {
    for (const std::string& path : {LongPath("squirrel-saves"), LongPath("сохранения-белки")}) {
        ASSERT_EQ(Characters(path), 200u);
        warning->folder = folder.string();
        warning->Check();  // writable again, so the menu is told anew
        wm().errorText.clear();
        warning->folder = path;
        warning->Check();
        ASSERT_TRUE(LineShown()) << path;
        const std::string& text = warning->warningText->text;
        const std::string before = "Progress is not being saved: the folder …/";
        const std::string after = " cannot be written.";
        ASSERT_EQ(text.substr(0, before.size()), before) << text;
        ASSERT_EQ(text.substr(text.size() - after.size()), after) << text;
        const std::string shown =
            text.substr(before.size() - 1, text.size() - after.size() - before.size() + 1);
        EXPECT_EQ(path.substr(path.size() - shown.size()), shown) << "the path's end";
        EXPECT_LE(Characters(shown), 39u) << shown;
        EXPECT_GE(Characters(shown), 20u) << shown;
        EXPECT_NE(wm().errorText.find(path), std::string::npos) << "the whole path in the menu";
    }
    warning->folder = folder.string();
    warning->Check();
    EXPECT_FALSE(LineShown());
}

}  // namespace
}  // namespace ho::test
