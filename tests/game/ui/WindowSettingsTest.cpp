/*
 * Builds a window manager with a settings window and checks how a language is detected, chosen and
 * carried to labels, buttons and listeners. A button press sets the current language, tells the
 * listeners and then rewrites the labels; lookups find that language through
 * Managers::windowManager. The manager pointer, the event table and the system language override
 * are shared by the whole process, so SetUp and TearDown have to clear what a test leaves in them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvent.h"
#include "game/core/Managers.h"
#include "game/core/Messenger.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowSettings.h"

namespace ho::test {
namespace {

using LS = LanguageScript;

// A window manager with a settings window, two language buttons and `labels` labels.
struct SettingsFixture : ::testing::Test {
    World world;
    WindowManager* manager = nullptr;
    WindowSettings* settings = nullptr;
    std::vector<Text*> labels;

    void Build(size_t labelCount) {
        manager = GameObject::Create("WindowManager")->AddComponent<WindowManager>();
        // LanguageScript reads the current language through this static, so it must be set before
        // a lookup is made.
        Managers::windowManager = manager;
        settings = GameObject::Create("WindowSettings")->AddComponent<WindowSettings>();
        manager->windowSettings = settings;
        // The position in `languageButtons` is the language number, English 0 and Russian 1, so
        // this order must match the constants.
        for (const char* name : {"English", "Russian"}) {
            GameObject* button = GameObject::Create(name, &settings->gameObject());
            button->AddComponent<Image>();
            settings->languageButtons.push_back(button->AddComponent<Button>());
        }
        for (size_t i = 0; i < labelCount; ++i) {
            labels.push_back(GameObject::Create("label")->AddComponent<Text>());
            labels.back()->text = "scene text";
            // The position in `windowsText` is the key of the text the label receives. Fifteen
            // labels match the fifteen texts, so the usual case logs no warning.
            manager->windowsText.push_back(labels.back());
        }
    }
    // Listeners left by earlier Worlds would point at destroyed objects.
    void SetUp() override {
        MessengerInternal::eventTable.clear();
        Build(15);
    }
    // Runs while the World still exists; the static pointer must be dropped before its object is
    // destroyed, and the override before another test asks for the system language.
    void TearDown() override {
        MessengerInternal::eventTable.clear();
        Managers::windowManager.Reset();
        SystemLanguage::SetOverride(std::nullopt);
    }
    Color ButtonColor(int i) const { return settings->languageButtons[i]->target()->color; }
};

TEST_F(SettingsFixture, DetectionGivesRussianToRussianUkrainianAndBelarusianSystems) {
    struct Case {
        const char* system;
        int expected;
    };
    const Case cases[] = {{"ru", LS::RUSSIAN}, {"uk", LS::RUSSIAN}, {"be", LS::RUSSIAN},
                          {"en", LS::ENGLISH}, {"de", LS::ENGLISH}, {"pl", LS::ENGLISH}};
    for (const Case& c : cases) {
        // Starts from the other language (1 - 0 = 1 and 1 - 1 = 0), so a detection that wrote
        // nothing would fail.
        settings->curLanguage = 1 - c.expected;
        SystemLanguage::SetOverride(c.system);
        settings->DetectLanguage();
        EXPECT_EQ(settings->curLanguage, c.expected) << c.system;
    }
}

// Notes the language and the text of one label at the moment of the call, which is how the test
// can tell what had already changed by then.
struct LanguageListener {
    std::vector<int> seen;
    std::vector<std::string> labelsSeen;
    const Text* label = nullptr;
    void OnLanguageChange() {
        seen.push_back(LS::CurLanguage());
        labelsSeen.push_back(label->text);
    }
};

TEST_F(SettingsFixture, ALanguageButtonTellsListenersAndRewritesEveryLabel) {
    LanguageListener listener{{}, {}, labels[7]};
    // Kept in a variable because the same callback is needed again to remove the listener.
    auto handler = Messenger<>::Callback::Of(&listener, &LanguageListener::OnLanguageChange);
    Messenger<>::AddListener(GameEvent::LANGUAGE_CHANGE, handler);

    settings->ChangeLanguageButton(LS::RUSSIAN);
    EXPECT_EQ(settings->curLanguage, LS::RUSSIAN);
    // Listeners run before the labels are rewritten, with the new language already set.
    EXPECT_EQ(listener.seen, std::vector<int>{LS::RUSSIAN});
    EXPECT_EQ(listener.labelsSeen, std::vector<std::string>{"scene text"});
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->text, LS::windowTexts[LS::RUSSIAN][i]) << i;
    EXPECT_EQ(labels[8]->text, "Язык");
    EXPECT_EQ(ButtonColor(LS::RUSSIAN), settings->pressedColor);
    // White is the colour of a button that is not chosen, so a press has to reset the other button
    // as well as tint its own.
    EXPECT_EQ(ButtonColor(LS::ENGLISH), Color(1.0f));

    settings->ChangeLanguageButton(LS::ENGLISH);
    // The spelling is that of the game's given text, which has to stay exactly as it is.
    EXPECT_EQ(labels[12]->text, "Agression!");
    EXPECT_EQ(ButtonColor(LS::ENGLISH), settings->pressedColor);
    EXPECT_EQ(ButtonColor(LS::RUSSIAN), Color(1.0f));
    EXPECT_EQ(listener.seen, (std::vector<int>{LS::RUSSIAN, LS::ENGLISH}));

    // A language that does not exist changes nothing and tells nobody.
    LogCapture log;
    // Two is one past the last language, the first number that must be refused.
    settings->ChangeLanguageButton(2);
    EXPECT_EQ(settings->curLanguage, LS::ENGLISH);
    EXPECT_EQ(listener.seen.size(), 2u);
    EXPECT_TRUE(log.Contains("Language 2 does not exist"));

    // The listener is a local object, so it is taken out of the table before it goes out of scope.
    Messenger<>::RemoveListener(GameEvent::LANGUAGE_CHANGE, handler);
}

TEST_F(SettingsFixture, LookupsFollowTheCurrentLanguage) {
    settings->curLanguage = LS::RUSSIAN;
    // Without a language argument, Get takes the one the settings window holds at the time of the
    // call, so no refresh is needed after a change.
    EXPECT_EQ(LS::Get(LS::dynamicTexts, 6 + 3), "Волк");
    settings->curLanguage = LS::ENGLISH;
    EXPECT_EQ(LS::Get(LS::dynamicTexts, 6 + 3), "Wolf");
    // Without the settings window every lookup reads English.
    manager->windowSettings.Reset();
    EXPECT_EQ(LS::CurLanguage(), LS::ENGLISH);
}

TEST_F(SettingsFixture, MoreLabelsThanTextsLeavesTheExtraOnesAlone) {
    for (int i = 0; i < 2; ++i) {
        labels.push_back(GameObject::Create("extra")->AddComponent<Text>());
        labels.back()->text = "extra";
        manager->windowsText.push_back(labels.back());
    }
    // The list keeps its length, so the entry still counts towards the 17 labels in the warning,
    // and the labels after it keep their keys.
    manager->windowsText[3] = nullptr;  // a label that was never set in the scene
    LogCapture log;
    // Sets the language directly and rewrites the labels without a button press, so no listener is
    // involved.
    settings->curLanguage = LS::RUSSIAN;
    settings->ChangeLanguage();
    EXPECT_EQ(labels[14]->text, LS::windowTexts[LS::RUSSIAN][14]);
    // The label object still exists but is no longer in the list, so its old text shows that
    // nothing reached it.
    EXPECT_EQ(labels[3]->text, "scene text");
    EXPECT_EQ(labels[15]->text, "extra");
    EXPECT_EQ(labels[16]->text, "extra");
    EXPECT_TRUE(log.Contains("17 window labels but only 15 label texts"));
}

}  // namespace
}  // namespace ho::test
