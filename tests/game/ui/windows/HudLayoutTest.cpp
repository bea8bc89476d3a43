// The HUD's elements at every interface size, on desktop and phone screens.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../../HudPictures.h"
#include "HudFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/TextLayout.h"
#include "game/services/GamesCatalog.h"
#include "game/ui/AchievementToast.h"
#include "game/ui/DataFolderWarning.h"
#include "game/ui/GamesScreenTexts.h"
#include "game/ui/KeyBindings.h"
#include "game/ui/KeyHint.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/UiKit.h"
#include "game/ui/WindowSettings.h"

namespace ho::test {
namespace {

// Every element the HUD holds at a fixed place, and the notes over it (the level-up banner,
// an unlocked achievement's), by their paths from the canvas. The markers that follow
// things in the world and the covers (the black screen, the child's farewell) lie over the
// HUD on purpose and are not among them.
constexpr const char* ELEMENTS[] = {
    "Vitals",
    "NestPanel",
    "ChildBar",
    "menuButton",
    "QuestPanel",
    "EnemyHealth",
    "AggroPanel",
    "ActionProgress",
    "DataFolderWarning",
    "Joystick",
    "attackButton",
    "jumpButton",
    "eatButton",
    "pickButton",
    "specialButton",
    "childSpecialButton",
    "childCallButton",
    "childUncallButton",
    "childEatButton",
    "LevelUpPanel",
    "AchievementToast/Note",
};

// Any two of them may show at once (a fight goes on when the squirrel flees into a hollow,
// the data folder's warning stays all game, the special button is offered during an
// action, a kill brings experience and may unlock an achievement), but for these pairs,
// which may share a place: the nest's panel shows inside a hollow, the child's bar only
// outside; an achievement's note waits hidden while the level-up banner shows.
constexpr std::pair<std::string_view, std::string_view> NEVER_TOGETHER[] = {
    {"NestPanel", "ChildBar"},
    {"LevelUpPanel", "AchievementToast/Note"},
};

bool ShownTogether(std::string_view a, std::string_view b) {
    for (auto [x, y] : NEVER_TOGETHER)
        if ((a == x && b == y) || (a == y && b == x))
            return false;
    return true;
}

// Landscape screens of a desktop window and of a phone, and a phone held upright.
constexpr glm::ivec2 SCREENS[] = {{1280, 720}, {800, 480}, {2400, 1080}, {1080, 2400}};
constexpr float SIZES[] = {0.0f, 0.5f, 1.0f};

// The HUD with everything it may show switched on, winter's cold row too.
struct HudLayoutTest : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        for (const char* name : ELEMENTS) {
            GameObject* element = FindElement(name);
            ASSERT_NE(element, nullptr) << name;
            element->SetActive(true);
        }
        hud().gameObject().FindChild("Vitals/Cold")->SetActive(true);
    }
    void TearDown() override { KeyBindings::ResetToDefaults(); }
    GameObject* FindElement(const char* name) {
        GameObject* inHud = hud().gameObject().FindChild(name);
        return inHud ? inHud : wm().canvas->gameObject().FindChild(name);
    }
    const GameObject& Element(const char* name) { return *FindElement(name); }

    void ExpectNoTwoShownTogetherCover(const std::string& where) {
        for (size_t i = 0; i < std::size(ELEMENTS); ++i)
            for (size_t j = i + 1; j < std::size(ELEMENTS); ++j)
                if (ShownTogether(ELEMENTS[i], ELEMENTS[j])) {
                    EXPECT_EQ(Covering(Element(ELEMENTS[i]), Element(ELEMENTS[j])), "")
                        << ELEMENTS[i] << " and " << ELEMENTS[j] << where;
                }
    }
    void ExpectEveryElementOnScreen(glm::ivec2 screen, const std::string& where) {
        for (const char* name : ELEMENTS)
            EXPECT_EQ(OffScreen(Element(name), screen), "") << name << where;
    }

    // Runs `check` with the HUD laid out on every screen at every interface size; `where`
    // names the screen and the size.
    template <class Check>
    void OnEveryScreen(Check check) {
        CanvasSystem& canvas = g.world.GetOrAddSystem<CanvasSystem>(g.world);
        WindowSettings& settings = *wm().windowSettings;
        for (glm::ivec2 screen : SCREENS) {
            canvas.SetScreenSize(screen);
            for (float size : SIZES) {
                settings.curUIScale = size;
                settings.ChangeUIScale();
                Ticks(1);
                check(screen, fmt::format(" at {}x{}, interface size {}", screen.x, screen.y, size));
            }
        }
    }
};

TEST_F(HudLayoutTest, NoTwoElementsShownTogetherCoverEachOther) {
    OnEveryScreen([&](glm::ivec2, const std::string& where) { ExpectNoTwoShownTogetherCover(where); });
}

TEST_F(HudLayoutTest, EveryElementStaysWholeOnScreen) {
    OnEveryScreen(
        [&](glm::ivec2 screen, const std::string& where) { ExpectEveryElementOnScreen(screen, where); });
}

// The actions whose keys the HUD's buttons (and the wings' picture) show on their caps.
constexpr KeyBindings::Action HUD_ACTIONS[] = {
    KeyBindings::Action::JUMP,          KeyBindings::Action::WINGS,      KeyBindings::Action::BITE,
    KeyBindings::Action::EAT,           KeyBindings::Action::PICK,       KeyBindings::Action::SPECIAL,
    KeyBindings::Action::CHILD_SPECIAL, KeyBindings::Action::CHILD_CALL, KeyBindings::Action::CHILD_UNCALL,
    KeyBindings::Action::CHILD_FEED,    KeyBindings::Action::PAUSE_MENU, KeyBindings::Action::QUEST_HELP,
    KeyBindings::Action::QUEST_DROP,
};

float LabelWidth(std::string_view label, int fontSize) {
    TextLayout layout;
    TextSettings line;
    line.pixelSize = fontSize;
    line.wrap = false;
    layout.Build(*ui::BoldFont(), label, line);
    return layout.size().x;
}

// The keys a player may bind whose names a cap prints longest ("R Shift", "R Ctrl", "Space"
// and so on), as many as the HUD shows: by the characters a cap is sized for, then by the
// width the letters take.
std::vector<Key> LongestNamedKeys() {
    std::vector<Key> keys;
    for (int k = static_cast<int>(Key::UNKNOWN) + 1; k < static_cast<int>(Key::COUNT); ++k)
        if (!KeyBindings::IsReserved(static_cast<Key>(k)))
            keys.push_back(static_cast<Key>(k));
    auto length = [](Key key) {
        const std::string label = KeyBindings::KeyLabel(key);
        return std::pair{ui::KeyCapWidth(label, 1e6f), LabelWidth(label, 15)};
    };
    std::stable_sort(keys.begin(), keys.end(), [&](Key a, Key b) { return length(a) > length(b); });
    keys.resize(std::size(HUD_ACTIONS));
    return keys;
}

// The player's keys as the preference store holds them, read the way the game reads them at
// its start.
void StoreKeys(const std::vector<Key>& keys, size_t turn) {
    for (size_t i = 0; i < std::size(HUD_ACTIONS); ++i)
        PlayerPrefs::SetString(std::string("Key_") + KeyBindings::Info(HUD_ACTIONS[i]).id,
                               std::string(KeyName(keys[(i + turn) % keys.size()])));
    KeyBindings::Load();
}

// With the longest key names bound, each in turn on every button, every cap holds its name
// on one line and at a legible size, and the caps and chips cover no other element and stay
// on the screen.
TEST_F(HudLayoutTest, TheLongestKeyNamesKeepEveryHintClearOfOtherElementsAndOnScreen) {
    const std::vector<Key> keys = LongestNamedKeys();
    ASSERT_EQ(KeyBindings::KeyLabel(keys.front()), "R Shift");
    for (size_t turn = 0; turn < keys.size(); ++turn) {
        StoreKeys(keys, turn);
        for (size_t i = 0; i < std::size(HUD_ACTIONS); ++i)
            ASSERT_EQ(KeyBindings::KeyOf(HUD_ACTIONS[i]), keys[(i + turn) % keys.size()]);
        Ticks(1);
        std::vector<const KeyHint*> hints;
        hud().gameObject().VisitSubtree(false, [&](const GameObject& o) {
            if (const KeyHint* hint = o.GetComponent<KeyHint>();
                hint && hint->cap && hint->cap->activeSelf()) {
                const Text& label = *hint->capLabel;
                const float width = hint->cap->GetComponent<RectTransform>()->sizeDelta.x;
                EXPECT_GE(label.fontSize, 11) << o.name << " '" << label.text << "'";
                EXPECT_LE(LabelWidth(label.text, label.fontSize) + 4.0f, width)
                    << o.name << " '" << label.text << "' at " << label.fontSize;
                hints.push_back(hint);
            }
            return true;
        });
        EXPECT_EQ(hints.size(), std::size(HUD_ACTIONS));
        const std::string turned = fmt::format(
            ", R Shift on the {}", KeyBindings::Info(HUD_ACTIONS[(keys.size() - turn) % keys.size()]).id);
        OnEveryScreen([&](glm::ivec2 screen, const std::string& where) {
            ExpectNoTwoShownTogetherCover(where + turned);
            ExpectEveryElementOnScreen(screen, where + turned);
            // Nor do two buttons' hints cover each other where the buttons share an element
            // (the quest panel's help and drop buttons).
            auto capAndChip = [](const KeyHint& hint) {
                std::vector<Rect> rects{hint.cap->GetComponent<RectTransform>()->screenRect()};
                if (hint.chip)
                    rects.push_back(hint.chip->GetComponent<RectTransform>()->screenRect());
                return rects;
            };
            for (size_t i = 0; i < hints.size(); ++i)
                for (size_t j = i + 1; j < hints.size(); ++j)
                    for (const Rect& a : capAndChip(*hints[i]))
                        for (const Rect& b : capAndChip(*hints[j]))
                            EXPECT_FALSE(Overlap(a, b)) << Describe(a) << " over " << Describe(b) << ": "
                                                        << hints[i]->gameObject().name << " and "
                                                        << hints[j]->gameObject().name << where << turned;
        });
    }
}

// The captions of the panels beside the vitals and below the quest panel, which are narrow
// at the largest interface size, and the notes low in the middle, which are narrow on every
// screen: every text they may show, in both languages, in as many lines as their boxes hold.
TEST_F(HudLayoutTest, TheCaptionsAndTheNotesHoldTheirTextsInTheirLines) {
    using LS = LanguageScript;
    struct Caption {
        const Text* label;
        std::vector<std::string_view> texts;
        int lines;  // the most it may take; 0: as many as its box holds
    };
    constexpr int LEVEL_UP_TEXT = 11;
    std::array<std::string, 2> levelUps;
    std::vector<Caption> captions;
    const AchievementToast& toast = *wm().achievementToast;
    for (int language : {LS::ENGLISH, LS::RUSSIAN}) {
        const auto& dynamic = LS::dynamicTexts[language];
        captions.push_back({hud().actionProgressText.get(), {dynamic[0], dynamic[1], dynamic[13]}, 1});
        captions.push_back({wm().enemyHealthName.get(), {dynamic.begin() + 6, dynamic.begin() + 11}, 1});
        captions.push_back({hud().aggroText.get(), {LS::windowTexts[language][12]}, 1});
        captions.push_back({hud().levelUpPanel->GetComponentInChildren<Text>(true),
                            {levelUps[language] = LS::Format(dynamic[LEVEL_UP_TEXT], 100)},
                            4});
        captions.push_back({toast.captionText.get(),
                            {GamesScreenTexts::texts[language][GamesScreenTexts::ACHIEVEMENT_UNLOCKED]},
                            1});
        Caption names{toast.nameText.get(), {}, 2};
        for (const AchievementDefinition& achievement : GamesCatalog::Achievements())
            names.texts.emplace_back(achievement.name[language]);
        captions.push_back(names);
    }
    // The data folder's note names a folder of 200 characters, of the widest letters.
    DataFolderWarning& warning = *wm().canvas->GetComponent<DataFolderWarning>();
    std::string cyrillic;
    for (int i = 0; i < 192; ++i)
        cyrillic += "Ж";
    std::vector<std::string> warnings;
    warnings.reserve(4);
    for (int language : {LS::ENGLISH, LS::RUSSIAN})
        for (const std::string& name : {std::string(192, 'W'), cyrillic}) {
            wm().windowSettings->curLanguage = language;
            warning.folder = "/media/" + name + '/';
            warning.Check();
            captions.push_back(
                {warning.warningText.get(), {warnings.emplace_back(warning.warningText->text)}, 0});
        }
    TextLayout layout;
    OnEveryScreen([&](glm::ivec2, const std::string& where) {
        const float pixelsPerUnit = wm().canvas->scaleFactor();
        for (const Caption& caption : captions) {
            ASSERT_NE(caption.label, nullptr);
            const RectTransform& box = *caption.label->GetComponent<RectTransform>();
            TextSettings place;
            place.pixelSize = static_cast<int>(std::lround(caption.label->fontSize * pixelsPerUnit));
            place.box = box.rect().size() * pixelsPerUnit;
            place.alignment = caption.label->alignment;
            place.wrap = caption.label->wrap;
            for (std::string_view text : caption.texts) {
                layout.Build(caption.label->font ? *caption.label->font : *Font::Default(), text, place);
                if (caption.lines > 0) {
                    EXPECT_LE(layout.lineCount(), caption.lines) << '"' << text << '"' << where;
                }
                EXPECT_LE(layout.size().x, place.box.x + 0.5f) << '"' << text << '"' << where;
                EXPECT_LE(layout.size().y, place.box.y + 0.5f) << '"' << text << '"' << where;
            }
        }
    });
}

}  // namespace
}  // namespace ho::test
