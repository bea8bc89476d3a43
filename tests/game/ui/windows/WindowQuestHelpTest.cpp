// The quest help window over the HUD: the running quest's description and pictures by its
// help index, the game paused and the music off while it is open; the quest panel's keys
// and pad buttons; and no HUD key acting behind the window.
#include <functional>
#include <vector>

#include "../../quests/QuestFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/core/SoundManager.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/QuestHelpPictures.h"
#include "game/ui/WindowMenu.h"
#include "game/ui/WindowQuestHelp.h"
#include "game/ui/WindowSettings.h"

namespace ho::test {
namespace {

constexpr int HUNT_MOUSE = 11;      // quest index, help index 11
constexpr int WINTER_PREPARE = 18;  // quest index 18, help index 19

struct WindowQuestHelpTest : QuestFixture {
    void SetUp() override {
        QuestFixture::SetUp();
        SoundManager& sound = *Managers::soundManager;
        AudioClipRef music = AudioClip::Create("music", 1, 48000, std::vector<float>(48000, 0.1f));
        sound.seasonClips = {music, music};
        sound.MainSound(true);
        Home(0);
    }
    WindowQuestHelp& help() { return *wm().windowQuestHelp; }
    bool MusicPlays() { return Managers::soundManager->audioSource->isPlaying(); }
    PlayerMove& move() { return *squirrel->GetComponent<PlayerMove>(); }
    InputSystem& input() { return *Input::system(); }
    void Press(Key key) {
        input().InjectKeyPress(key);
        Frames(1);
    }
    void Press(GamepadButton button) {
        input().InjectGamepadButton(button, true);
        Frames(1);
        input().InjectGamepadButton(button, false);
        Frames(1);
    }
    // As the spawner leaves the panel once the cancel lock has passed.
    void PanelUsable() {
        hud().questHelpOpen->interactable = true;
        wm().questCancelButton->interactable = true;
    }
};

TEST_F(WindowQuestHelpTest, TheQuestButtonShowsTheRunningQuestsHelpOverThePausedHudAndClosingResumes) {
    struct Case {
        int quest;
        int language;
        int helpIndex;
    };
    for (Case c :
         {Case{HUNT_MOUSE, LanguageScript::ENGLISH, 11}, Case{WINTER_PREPARE, LanguageScript::RUSSIAN, 19}}) {
        SCOPED_TRACE(c.quest);
        wm().windowSettings->curLanguage = c.language;
        Run(c.quest);
        ASSERT_EQ(quest()->helpImageId, c.helpIndex);

        hud().QuestHelpOpen();
        ASSERT_TRUE(help().IsOpen());
        EXPECT_TRUE(hud().IsOpen()) << "the HUD stays beneath";
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(MusicPlays());
        EXPECT_EQ(help().callbackWindow.get(), &hud());
        EXPECT_EQ(help().questHelpDescription->text,
                  LanguageScript::questDescriptions[c.language][c.helpIndex]);
        const QuestHelpPictures& pictures = QuestHelpPictures::Shared();
        EXPECT_EQ(help().helpImage1->sprite.texture, pictures.first[c.helpIndex].texture);
        EXPECT_EQ(help().helpImage2->sprite.texture, pictures.second[c.helpIndex].texture);
        EXPECT_EQ(help().helpImage1->sprite.texture->width, QuestHelpPictures::SIZE) << "painted to be shown";
        EXPECT_EQ(help().helpImage2->sprite.texture->width, QuestHelpPictures::SIZE);

        help().BackClose();
        EXPECT_FALSE(help().IsOpen());
        EXPECT_TRUE(hud().IsOpen());
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(MusicPlays()) << "the HUD's opening starts the music again";
        EXPECT_EQ(hud().callbackWindow.get(), &help());
    }
}

TEST_F(WindowQuestHelpTest, WithoutARunningQuestNothingOpensAndTheMusicPlaysOn) {
    ASSERT_FALSE(quest());
    hud().QuestHelpOpen();
    help().Open(nullptr);
    EXPECT_FALSE(help().IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(MusicPlays());

    hud().MenuButton();  // paused by the menu: a stray close of the help must not resume
    help().BackClose();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

// H and the pad's Back open the help and close it again; Esc, Enter, B and A close it too.
TEST_F(WindowQuestHelpTest, TheQuestPanelsKeysAndPadButtonsOpenTheHelpAndDropTheQuest) {
    Run(HUNT_MOUSE);
    PanelUsable();
    struct Toggle {
        const char* what;
        std::function<void()> open, close;
    };
    const Toggle toggles[] = {
        {"H and H", [&] { Press(Key::H); }, [&] { Press(Key::H); }},
        {"Back and Back", [&] { Press(GamepadButton::BACK); }, [&] { Press(GamepadButton::BACK); }},
        {"H and Esc", [&] { Press(Key::H); }, [&] { Press(Key::ESCAPE); }},
        {"Back and B", [&] { Press(GamepadButton::BACK); }, [&] { Press(GamepadButton::B); }},
    };
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.what);
        t.open();
        EXPECT_TRUE(help().IsOpen());
        t.close();
        EXPECT_FALSE(help().IsOpen());
        EXPECT_FALSE(wm().windowMenu->gameObject().activeSelf()) << "Esc closes only the help";
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }

    Press(GamepadButton::RIGHT_STICK);
    EXPECT_FALSE(quest()) << "R3 drops the quest";
    Run(HUNT_MOUSE);
    PanelUsable();
    Press(Key::DELETE);
    EXPECT_FALSE(quest()) << "so does Delete";
}

TEST_F(WindowQuestHelpTest, NoHudKeyActsBehindTheOpenHelp) {
    Run(HUNT_MOUSE);
    PanelUsable();
    Press(Key::H);
    ASSERT_TRUE(help().IsOpen());
    Press(Key::DELETE);
    Press(GamepadButton::RIGHT_STICK);
    EXPECT_TRUE(quest()) << "the quest is not dropped behind the help";
    Press(Key::SPACE);
    EXPECT_FALSE(move().jumping) << "nor does the squirrel jump";
    EXPECT_TRUE(help().IsOpen());
    EXPECT_FALSE(wm().windowMenu->gameObject().activeSelf());

    Press(GamepadButton::A);  // closes the help: the same press must not jump as well
    EXPECT_FALSE(help().IsOpen());
    EXPECT_FALSE(move().jumping);
    Press(Key::SPACE);
    EXPECT_TRUE(move().jumping) << "the HUD has the keys back";
}

}  // namespace
}  // namespace ho::test
