// The HUD's elements at every interface size, on desktop and phone screens.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../../HudPictures.h"
#include "HudFixture.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/TextLayout.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowSettings.h"

namespace ho::test {
namespace {

// Every element the HUD holds at a fixed place. The markers that follow things in the world,
// the level-up banner and the covers (the black screen, the child's farewell) lie over the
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
};

// Any two of them may show at once (a fight goes on when the squirrel flees into a hollow,
// the data folder's warning stays all game, the special button is offered during an
// action), but for these pairs, which may share a place: the nest's panel shows inside a
// hollow, the child's bar only outside.
constexpr std::pair<std::string_view, std::string_view> NEVER_TOGETHER[] = {
    {"NestPanel", "ChildBar"},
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
            GameObject* element = hud().gameObject().FindChild(name);
            ASSERT_NE(element, nullptr) << name;
            element->SetActive(true);
        }
        hud().gameObject().FindChild("Vitals/Cold")->SetActive(true);
    }
    const GameObject& Element(const char* name) { return *hud().gameObject().FindChild(name); }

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
    OnEveryScreen([&](glm::ivec2, const std::string& where) {
        for (size_t i = 0; i < std::size(ELEMENTS); ++i)
            for (size_t j = i + 1; j < std::size(ELEMENTS); ++j)
                if (ShownTogether(ELEMENTS[i], ELEMENTS[j])) {
                    EXPECT_EQ(Covering(Element(ELEMENTS[i]), Element(ELEMENTS[j])), "")
                        << ELEMENTS[i] << " and " << ELEMENTS[j] << where;
                }
    });
}

TEST_F(HudLayoutTest, EveryElementStaysWholeOnScreen) {
    OnEveryScreen([&](glm::ivec2 screen, const std::string& where) {
        for (const char* name : ELEMENTS)
            EXPECT_EQ(OffScreen(Element(name), screen), "") << name << where;
    });
}

// The captions of the panels beside the vitals and below the quest panel, which are narrow
// at the largest interface size: every text they may show, in both languages.
TEST_F(HudLayoutTest, TheCaptionsOfTheActionAndTheFightFitOnOneLine) {
    using LS = LanguageScript;
    struct Caption {
        const Text* label;
        std::vector<std::string_view> texts;
    };
    std::vector<Caption> captions;
    for (int language : {LS::ENGLISH, LS::RUSSIAN}) {
        const auto& dynamic = LS::dynamicTexts[language];
        captions.push_back({hud().actionProgressText.get(), {dynamic[0], dynamic[1], dynamic[13]}});
        captions.push_back({wm().enemyHealthName.get(), {dynamic.begin() + 6, dynamic.begin() + 11}});
        captions.push_back({hud().aggroText.get(), {LS::windowTexts[language][12]}});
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
                EXPECT_EQ(layout.lineCount(), 1) << '"' << text << '"' << where;
            }
        }
    });
}

}  // namespace
}  // namespace ho::test
