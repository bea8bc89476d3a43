// The settings across two runs of the game in one data folder: the five of the player's
// record (data.dat) and the computer's own (prefs.json), set in the first run's settings
// window and found applied in the second.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "apps/hollowoak/Game.h"

namespace ho::test {
namespace {

namespace fs = std::filesystem;

struct SettingsAcrossRunsTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("hollowoak-settings-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // A headless run on the title screen with `script`; its exit status.
    int Run(const std::string& script) {
        const fs::path file = dir / "script.txt";
        std::ofstream(file) << script;
        Options o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.script = file.string();
        o.seconds = 30.0;  // a safety net: the script ends the run long before
        return RunGame(o);
    }
};

constexpr const char* SETTINGS = "\"Canvas/WindowSettings/WindowSettings";

TEST_F(SettingsAcrossRunsTest, WhatThePlayerSetsIsBackAndAppliedInTheNextRun) {
    const std::string first = std::string() +  //
        "call " + SETTINGS + ".Open\"\n" +
        "call " + SETTINGS + ".ChangeLanguageButton\" 1\n" +
        "call " + SETTINGS + ".ChangeGraphicButton\" 2\n" +
        "set " + SETTINGS + ".curVeiwDistance\" 0.8\n" +
        "set " + SETTINGS + ".curUIScale\" 0.25\n" +
        "set " + SETTINGS + ".curSound\" 0.4\n" +
        "call " + SETTINGS + ".FrameCapButton\" 4\n" +
        "call " + SETTINGS + ".VSyncButton\"\n" +
        "call " + SETTINGS + ".InvertMouseButton\"\n" +
        "call " + SETTINGS + ".BackClose\"\n";
    ASSERT_EQ(Run(first), 0);
    // The record was written as the first run quit.
    ASSERT_TRUE(fs::exists(dir / "data" / "data.dat"));

    const std::string second = std::string() +  //
        "expect " + SETTINGS + ".curLanguage\" == 1\n" +
        "expect " + SETTINGS + ".curGraphic\" == 2\n" +
        "expect " + SETTINGS + ".curVeiwDistance\" == 0.8\n" +
        "expect " + SETTINGS + ".curUIScale\" == 0.25\n" +
        "expect " + SETTINGS + ".curSound\" == 0.4\n" +
        "expect " + SETTINGS + ".frameCap\" == 0\n" +
        "expect " + SETTINGS + ".vSync\" == false\n" +
        "expect " + SETTINGS + ".invertMouseY\" == true\n" +
        // Applied, not only read: the labels are Russian and the sliders show the values.
        "expect \"Canvas/WindowSettings/Panel/Title/Text.text\" == \"Настройки\"\n" +
        "expect \"Canvas/WindowSettings/Panel/GamePage/ViewDistanceSlider/Slider.value\" == 0.8\n" +
        "expect \"Canvas/WindowSettings/Panel/ScreenPage/VSyncButton/Label/Text.text\" == \"Выкл.\"\n";
    EXPECT_EQ(Run(second), 0);
}

}  // namespace
}  // namespace ho::test
