#include "game/ui/HudBuilder.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/family/NearWifeIcon.h"
#include "game/player/JoystickScript.h"
#include "game/ui/AchievementToast.h"
#include "game/ui/CanvasInitializer.h"
#include "game/ui/DataFolderWarning.h"
#include "game/ui/GamesWindowsBuilder.h"
#include "game/ui/HudIcons.h"
#include "game/ui/KeyBindings.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/MenuWindowsBuilder.h"
#include "game/ui/QuestHelpWindowBuilder.h"
#include "game/ui/ScreenKeys.h"
#include "game/ui/UiKit.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowLoading.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowSettings.h"

namespace ho {
namespace {

using namespace ui;

// windowTexts keys of the HUD's static labels.
constexpr int AGGRO_LABEL = 12;
constexpr int SLEEP_ADVICE_LABEL = 13;
constexpr int CHILD_GROWN_LABEL = 14;
constexpr float BAR_WIDTH = 250.0f;
// The HUD fits its smallest canvas, 1024 x 576 units: the largest interface size on a 16:9
// screen, which the canvas expands beyond on every other shape. Across its top that leaves,
// between the vitals and the quest panel, a column 216 units wide for what tells of the
// squirrel's own doings (its hollow's nest or its child, the action under way); the fight's
// panels sit centred below the quest panel.
constexpr float BESIDE_VITALS = 336.0f;  // the column's left edge, from the left
constexpr float BESIDE_VITALS_WIDTH = 216.0f;
constexpr float BELOW_QUEST = 166.0f;  // the fight's panels' top, from the top

// A looping alpha pulse on the object's first graphic: a bar's low-value border.
Animation* AddBorderPulse(GameObject* o) {
    auto* animation = o->AddComponent<Animation>();
    AnimationClip clip;
    clip.name = "border";
    clip.length = 0.8f;
    clip.loop = true;
    // Each pair is a time and an alpha: 0 at the start, 1 at 0.4 s, 0 again at 0.8 s. The last key
    // sits at the clip's length and equals the first, so the loop has no visible jump.
    clip.curves.push_back({AnimatedProperty::ALPHA, {{0.0f, 0.0f}, {0.4f, 1.0f}, {0.8f, 0.0f}}});
    animation->clips.push_back(clip);
    return animation;
}

// Plain pointers to parts that live in the scene, returned so that a builder can store them in its
// window. The root is the object to hide: the bar itself from Bar, the whole row from VitalRow.
struct BarParts {
    GameObject* root;
    Image* fill;
    Image* trailing;
    Animation* border;
};

// A rounded bar: dark back, trailing fill, front fill, and a pulsing border around it.
BarParts Bar(const char* name, GameObject* parent, Vector2 pos, Vector2 size, Color fill, Color trailing) {
    BarParts bar{};
    // Half the height gives fully round ends, and the other shapes stay concentric with it. For a
    // 250 x 24 bar the radius is 12, the fills are 244 x 18 with radius 9 inside a margin of 3,
    // and the border is 258 x 32 with radius 16 outside a margin of 4. Margin, size and radius
    // must change together.
    const float radius = size.y * 0.5f;
    bar.root = Node(name, parent, {0, 1}, {0, 1}, pos, size);
    AddImage(bar.root, HudIcons::Rounded(size, radius), BAR_BACK);
    Sprite inner = HudIcons::Rounded(size - Vector2{6.0f}, radius - 3.0f);
    // The trailing fill is created before the front fill so that the front one covers it and the
    // trailing one shows just where it is longer.
    bar.trailing = AddImage(Stretched("Trailing", bar.root, 3.0f), inner, trailing);
    bar.fill = AddImage(Stretched("Fill", bar.root, 3.0f), inner, fill);
    GameObject* border = Stretched("Border", bar.root, -4.0f);
    // The border's alpha starts at 0, so it stays unseen until something raises it, such as the
    // pulse clip.
    AddImage(border, HudIcons::Rounded(size + Vector2{8.0f}, radius + 4.0f, 4.0f),
             Color{1.0f, 0.18f, 0.12f, 0.0f});
    bar.border = AddBorderPulse(border);
    return bar;
}

// One vital row: its icon and its bar, `row` rows below the top.
BarParts VitalRow(const char* name, GameObject* parent, float top, const Sprite& icon, Color fill,
                  Color trailing) {
    // `top` is an offset in canvas units, not a row number: the callers pass -62, -106, -150 and
    // -194, which puts the 40-high rows 44 apart.
    GameObject* row = Node(name, parent, {0, 1}, {0, 1}, {0, top}, {BAR_WIDTH + 56, 40});
    // A dark disc keeps the white icons (rest, cold) readable over snow.
    AddImage(Node("IconBack", row, {0, 1}, {0, 1}, {0, 2}, {48, 44}), HudIcons::Rounded({48, 44}, 22.0f),
             PANEL);
    AddImage(Node("Icon", row, {0, 1}, {0, 1}, {6, 0}, {40, 40}), icon, Color{1, 1, 1, 1});
    BarParts bar = Bar("Bar", row, {52, -8}, {BAR_WIDTH, 24}, fill, trailing);
    // Replaces the bar with the row as root, so that hiding the root takes the icon along.
    // BuildVitals relies on this to hide the cold row.
    bar.root = row;
    return bar;
}

// The listener holds a handle rather than a pointer, so a click that arrives after the HUD is gone
// finds null and does nothing. `action` is a WindowGame method without arguments.
template <class F>
void OnClick(Button* button, Handle<WindowGame> hud, F action) {
    button->onClick.AddListener([hud, action] {
        if (WindowGame* h = hud.get())
            (h->*action)();
    });
}

void BuildVitals(GameObject* hud, WindowGame& game, const HudIcons& icons) {
    GameObject* column = Node("Vitals", hud, {0, 1}, {0, 1}, {18, -14}, {BAR_WIDTH + 60, 260});

    GameObject* level = Node("Level", column, {0, 1}, {0, 1}, {0, 0}, {56, 56});
    AddImage(level, icons.experience, Color{1, 1, 1, 1});
    game.levelText = AddText(Stretched("LevelText", level), "1", 20, Color{0.25f, 0.12f, 0.02f, 1},
                             TextAnchor::MIDDLE_CENTER, true);
    BarParts exp = Bar("ExpBar", column, {60, -20}, {BAR_WIDTH - 8, 18}, Color{1.0f, 0.80f, 0.25f, 1},
                       Color{1.0f, 0.95f, 0.70f, 1});
    exp.trailing->SetEnabled(false);
    game.expBarUI.MainBarObject = exp.root;
    game.expBarUI.mainFillImage = exp.fill;
    game.expBarUI.animFillImage = exp.trailing;

    BarParts health = VitalRow("Health", column, -62, icons.health, Color{0.90f, 0.22f, 0.22f, 1},
                               Color{1.0f, 0.72f, 0.62f, 1});
    game.healthBar = health.fill;
    game.healthBarAnim = health.trailing;
    game.healthBorderAnim = health.border;
    BarParts hunger = VitalRow("Satiety", column, -106, icons.satiety, Color{0.95f, 0.60f, 0.18f, 1},
                               Color{1.0f, 0.88f, 0.62f, 1});
    game.hungryBar = hunger.fill;
    game.hungryBarAnim = hunger.trailing;
    game.hungryBorderAnim = hunger.border;
    BarParts rest = VitalRow("Rest", column, -150, icons.rest, Color{0.42f, 0.55f, 0.95f, 1},
                             Color{0.75f, 0.82f, 1.0f, 1});
    rest.trailing->SetEnabled(false);
    game.sleepBar = rest.fill;
    game.sleepBorderAnim = rest.border;
    BarParts cold = VitalRow("Cold", column, -194, icons.cold, Color{0.55f, 0.88f, 1.0f, 1},
                             Color{0.85f, 0.96f, 1.0f, 1});
    cold.trailing->SetEnabled(false);
    game.freezeBar.MainBarObject = cold.root;
    game.freezeBar.mainFillImage = cold.fill;
    game.freezeBar.animFillImage = cold.trailing;
    game.freezeBar.alarmAnimation = cold.border;
    game.freezeBar.alarmValue = 250.0f;  // a quarter of the full warmth of 1000
    cold.root->SetActive(false);

    // The nest's panel (inside a hollow) and the child's bar (outside) never show at once:
    // they share the top of the column beside the vitals.
    GameObject* nest =
        Panel("NestPanel", hud, {0, 1}, {0, 1}, {BESIDE_VITALS, -14}, {BESIDE_VITALS_WIDTH, 52});
    AddImage(Node("Icon", nest, {0, 0.5f}, {0, 0.5f}, {8, 0}, {44, 44}), icons.nest, Color{1, 1, 1, 1});
    game.houseNestText = AddText(Node("NestText", nest, {0, 0.5f}, {0, 0.5f}, {62, 0}, {146, 40}), "", 22,
                                 TEXT, TextAnchor::MIDDLE_LEFT, true);
    game.houseNestPanel = nest;
    nest->SetActive(false);

    GameObject* child =
        Node("ChildBar", hud, {0, 1}, {0, 1}, {BESIDE_VITALS, -20}, {BESIDE_VITALS_WIDTH, 40});
    AddImage(Node("Icon", child, {0, 1}, {0, 1}, {0, 0}, {40, 40}), icons.childCall, Color{1, 1, 1, 1});
    BarParts childBar = Bar("Bar", child, {48, -10}, {BESIDE_VITALS_WIDTH - 52, 20},
                            Color{0.55f, 0.85f, 0.35f, 1}, Color{0.85f, 1.0f, 0.70f, 1});
    childBar.trailing->SetEnabled(false);
    game.childBarOutside.MainBarObject = child;
    game.childBarOutside.mainFillImage = childBar.fill;
    game.childBarOutside.animFillImage = childBar.trailing;
    child->SetActive(false);
}

void BuildTopRight(GameObject* hud, WindowGame& game, WindowManager& wm, const HudIcons& icons) {
    Handle<WindowGame> h = &game;
    // A long key name on the menu's cap grows towards the quest panel, which leaves it room
    // for a cap 54 wide; on the quest panel, the cap of the drop button grows towards the
    // help button's chip.
    Button* menu = RoundButton(hud, {"menuButton",
                                     {1, 1},
                                     {-52, -50},
                                     68,
                                     icons.menu,
                                     {nullptr, "☰", PAD_GREY, 54},
                                     {},
                                     {GamepadButton::START},
                                     HintPlace::BELOW});
    OnClick(menu, h, &WindowGame::MenuButton);

    GameObject* quest = Panel("QuestPanel", hud, {1, 1}, {1, 1}, {-100, -14}, {360, 118});
    game.questName = AddText(Node("QuestName", quest, {0, 1}, {0, 1}, {16, -10}, {250, 30}), "", 21, GOLD,
                             TextAnchor::UPPER_LEFT, true);
    game.questProgress = AddText(Node("QuestProgress", quest, {1, 1}, {1, 1}, {-16, -10}, {90, 30}), "", 21,
                                 TEXT, TextAnchor::UPPER_RIGHT, true);
    game.questReward = AddText(Node("QuestReward", quest, {0, 0}, {0, 0}, {16, 12}, {250, 28}), "", 18, TEXT,
                               TextAnchor::LOWER_LEFT);
    Button* help = RoundButton(quest, {"questHelpOpen",
                                       {1, 0},
                                       {-120, 36},
                                       56,
                                       icons.questHelp,
                                       {nullptr, "◫", PAD_GREY},
                                       {},
                                       {GamepadButton::BACK},
                                       HintPlace::BELOW});
    game.questHelpOpen = help;
    OnClick(help, h, &WindowGame::QuestHelpOpen);
    auto* attention = help->gameObject().AddComponent<Animation>();
    attention->clips.push_back(AnimationClip::ScalePulse("attention", 0.6f, 1.2f, true));
    game.questHelpOpenAnimation = attention;
    Button* cancel = RoundButton(quest, {"questCancelButton",
                                         {1, 0},
                                         {-38, 36},
                                         46,
                                         icons.questCancel,
                                         {nullptr, "R3", PAD_GREY, 56},
                                         {},
                                         {GamepadButton::RIGHT_STICK},
                                         HintPlace::BELOW});
    OnClick(cancel, h, &WindowGame::QuestCancelButton);
    wm.questCancelButton = cancel;
    // Both wait for a quest: the quest spawner makes them usable.
    help->interactable = false;
    cancel->interactable = false;
}

// One marker per hollow (marker i for hollow i), shown while the player looks for a home.
void BuildHomeMarkers(GameObject* hud, const HudIcons& icons, int count) {
    GameObject* panel = Stretched("HomeImages", hud);
    for (int i = 0; i < count; ++i) {
        std::string name = "HomeImage" + std::to_string(i);
        Image* marker = AddImage(Centered(name.c_str(), panel, {0.5f, 0.5f}, {0, 0}, {52, 52}), icons.home,
                                 Color{1.0f, 0.92f, 0.6f, 0.85f});
        marker->SetEnabled(false);
    }
}

void BuildTopCentre(GameObject* hud, WindowGame& game, WindowManager& wm) {
    GameObject* enemy = Panel("EnemyHealth", hud, {0.5f, 1}, {0.5f, 1}, {0, -BELOW_QUEST}, {320, 70});
    wm.enemyHealthName = AddText(Node("EnemyName", enemy, {0.5f, 1}, {0.5f, 1}, {0, -6}, {300, 28}), "", 20,
                                 TEXT, TextAnchor::UPPER_CENTER, true);
    BarParts bar =
        Bar("Bar", enemy, {20, -38}, {280, 20}, Color{0.85f, 0.15f, 0.15f, 1}, Color{1.0f, 0.75f, 0.55f, 1});
    game.enemyHealthBar = bar.fill;
    game.enemyHealthBarAnim = bar.trailing;
    wm.enemyHealthBarObj = enemy;
    enemy->SetActive(false);

    GameObject* aggro = Panel("AggroPanel", hud, {0.5f, 1}, {0.5f, 1}, {0, -BELOW_QUEST - 78}, {260, 58},
                              Color{0, 0, 0, 0.45f});
    game.aggroText =
        AddText(Stretched("AggroText", aggro), "", 32, Color{1, 0, 0, 0}, TextAnchor::MIDDLE_CENTER, true);
    aggro->SetActive(false);
    wm.windowsText[AGGRO_LABEL] = game.aggroText;
}

// It grows in with a slight overshoot, which the room around the notes' place allows for.
void BuildLevelUpBanner(GameObject* hud, WindowGame& game) {
    const Vector2 size = NOTICE_SIZE - Vector2{4.0f};
    GameObject* level = Panel("LevelUpPanel", hud, {0.5f, 0}, {0.5f, 0.5f}, NOTICE_CENTRE, size,
                              Color{0.08f, 0.06f, 0.03f, 0.82f});
    level->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    AddText(Stretched("LevelUpText", level, 6.0f), "", 17, GOLD, TextAnchor::MIDDLE_CENTER, true);
    AddImage(Stretched("Frame", level, -2.0f), HudIcons::Rounded(size + Vector2{4.0f}, 20.0f, 4.0f), GOLD);
    auto* banner = level->AddComponent<Animation>();
    AnimationClip clip;
    clip.name = "levelUp";
    clip.length = 3.5f;
    clip.curves.push_back(
        {AnimatedProperty::ALPHA, {{0.0f, 0.0f}, {0.3f, 1.0f}, {3.0f, 1.0f}, {3.5f, 0.0f}}});
    clip.curves.push_back({AnimatedProperty::SCALE, {{0.0f, 0.7f}, {0.3f, 1.03f}, {0.45f, 1.0f}}});
    banner->clips.push_back(clip);
    game.levelUpAnim = banner;
    game.levelUpPanel = level;
    level->SetActive(false);
}

void BuildActionProgress(GameObject* hud, WindowGame& game) {
    // In the column beside the vitals, below the nest's panel or the child's bar.
    GameObject* panel =
        Panel("ActionProgress", hud, {0, 1}, {0, 1}, {BESIDE_VITALS, -78}, {BESIDE_VITALS_WIDTH, 66});
    game.actionProgressText = AddText(Node("Label", panel, {0.5f, 1}, {0.5f, 1}, {0, -6}, {200, 28}), "", 20,
                                      TEXT, TextAnchor::UPPER_CENTER, true);
    GameObject* back = Node("Bar", panel, {0.5f, 0}, {0.5f, 0}, {0, 10}, {192, 20});
    AddImage(back, HudIcons::Rounded({192, 20}, 10.0f), BAR_BACK);
    game.actionProgressBar = AddImage(Stretched("Fill", back, 3.0f), HudIcons::Rounded({186, 14}, 7.0f),
                                      Color{0.55f, 0.85f, 0.35f, 1});
    game.actionProgressBar->fillAmount = 0.0f;
    game.actionProgressObj = panel;
    panel->SetActive(false);
}

void BuildActionButtons(GameObject* hud, WindowGame& game, WindowManager& wm, const HudIcons& icons) {
    Handle<WindowGame> h = &game;
    const Vector2 corner{1, 0};
    Button* attack = RoundButton(hud, {"attackButton",
                                       corner,
                                       {-132, 132},
                                       156,
                                       icons.attack,
                                       {nullptr, "B", PAD_B},
                                       {},
                                       {GamepadButton::B}});
    // Held, it bites once per attack interval; a tap bites once.
    attack->onPress.AddListener([h] {
        if (h)
            h->AttackPressed(true);
    });
    attack->onRelease.AddListener([h] {
        if (h)
            h->AttackPressed(false);
    });
    OnClick(attack, h, &WindowGame::AttackButton);
    Button* jump =
        RoundButton(hud, {"jumpButton", corner, {-304, 84}, 116, icons.jump, {nullptr, "A", PAD_A}, {}, {}});
    OnClick(jump, h, &WindowGame::JumpButton);
    // The built-in "Jump" and the movement's "Wings" read their keys themselves: the hints only
    // show them. Registered without keys, the button tells the movement when they act.
    BindButton(jump, WindowManager::JUMP_BUTTON, {}, {});
    GameObject* wings = Centered("WingsHint", &jump->gameObject(), {0.5f, 0.5f}, {-96, -20}, {40, 40});
    AddImage(Stretched("Back", wings, -6.0f), HudIcons::Rounded({52, 52}, 26.0f), PANEL);
    AddImage(wings, icons.wings, Color{1, 1, 1, 0.95f});
    AddHints(wings, {nullptr, "X", PAD_X}, 20.0f, HintPlace::LEFT, "Wings");
    wm.eatButton = RoundButton(hud, {"eatButton",
                                     corner,
                                     {-292, 236},
                                     100,
                                     icons.eat,
                                     {nullptr, "LB", PAD_GREY},
                                     {},
                                     {GamepadButton::LEFT_SHOULDER}});
    wm.pickButton = RoundButton(hud, {"pickButton",
                                      corner,
                                      {-166, 300},
                                      100,
                                      icons.pick[0],
                                      {nullptr, "RB", PAD_GREY},
                                      {},
                                      {GamepadButton::RIGHT_SHOULDER}});
    OnClick(wm.eatButton.get(), h, &WindowGame::EatButton);
    OnClick(wm.pickButton.get(), h, &WindowGame::PickButton);
    game.pickSprites = icons.pick;

    Image* specialIcon = nullptr;
    Button* special = RoundButton(hud,
                                  {"specialButton",
                                   corner,
                                   {-446, 176},
                                   124,
                                   icons.special[0],
                                   {nullptr, "Y", PAD_Y},
                                   {},
                                   {GamepadButton::Y}},
                                  &specialIcon);
    OnClick(special, h, &WindowGame::SpecialButton);
    game.curSpecialImage = specialIcon;
    game.specialImages = icons.special;
    wm.specialButton = &special->gameObject();
    special->gameObject().SetActive(false);

    // Above the eat button, right of the fight's panels and below the quest panel's buttons.
    Image* childSpecialIcon = nullptr;
    Button* childSpecial = RoundButton(hud,
                                       {"childSpecialButton",
                                        corner,
                                        {-296, 350},
                                        86,
                                        icons.childSpecial[1],
                                        {nullptr, "▶", PAD_GREY},
                                        {},
                                        {GamepadButton::DPAD_RIGHT}},
                                       &childSpecialIcon);
    OnClick(childSpecial, h, &WindowGame::ChildSpecialButton);
    game.curChildSpecialImage = childSpecialIcon;
    game.childSpecialImages = icons.childSpecial;
    wm.childSpecialButton = &childSpecial->gameObject();
    childSpecial->gameObject().SetActive(false);

    // The child's buttons stand in a column at the right edge, between the bite button and
    // the menu button, right of the pick button's hints and of the quest panel: at the
    // largest interface size (a canvas 576 units high) that leaves room for three of this size.
    constexpr float CHILD_BUTTON = 62;
    Button* call = RoundButton(hud, {"childCallButton",
                                     corner,
                                     {-60, 250},
                                     CHILD_BUTTON,
                                     icons.childCall,
                                     {nullptr, "▲", PAD_GREY},
                                     {},
                                     {GamepadButton::DPAD_UP}});
    OnClick(call, h, &WindowGame::ChildCallButton);
    Button* uncall = RoundButton(hud, {"childUncallButton",
                                       corner,
                                       {-60, 336},
                                       CHILD_BUTTON,
                                       icons.childUncall,
                                       {nullptr, "▼", PAD_GREY},
                                       {},
                                       {GamepadButton::DPAD_DOWN}});
    OnClick(uncall, h, &WindowGame::ChildUncallButton);
    Button* eat = RoundButton(hud, {"childEatButton",
                                    corner,
                                    {-60, 422},
                                    CHILD_BUTTON,
                                    icons.childEat,
                                    {nullptr, "◀", PAD_GREY},
                                    {},
                                    {GamepadButton::DPAD_LEFT}});
    OnClick(eat, h, &WindowGame::ChildEatButton);
    for (Button* b : {call, uncall, eat})
        b->gameObject().SetActive(false);
    game.childCallButton = call;
    game.childUncallButton = uncall;
    game.childEatButton = eat;
    game.childNeedSprites = icons.childNeeds;
}

// The marker over the nearest potential spouse: its tip is the point it marks.
void BuildSpouseMarker(GameObject* hud, const HudIcons& icons) {
    GameObject* marker = Node("NearWifeIcon", hud, {0.5f, 0.5f}, {0.5f, 0.0f}, {0, 0}, {52, 52});
    AddImage(marker, icons.spouse, Color{1, 1, 1, 0.9f})->SetEnabled(false);
    marker->AddComponent<NearWifeIcon>();
}

void BuildJoystick(GameObject* hud, const HudIcons& icons) {
    // Pivoted at its centre: the joystick measures the finger's offset from its pivot.
    GameObject* stick = Centered("Joystick", hud, {0, 0}, {169, 169}, {250, 250});
    AddImage(stick, icons.stickBase, Color{1, 1, 1, 1}, true);
    GameObject* knob = Centered("Knob", stick, {0.5f, 0.5f}, {0, 0}, {100, 100});
    AddImage(knob, icons.knob, Color{1, 1, 1, 1});
    stick->AddComponent<JoystickScript>()->PointerTransform = knob->GetComponent<RectTransform>();
}

void BuildCovers(GameObject* hud, WindowGame& game, WindowManager& wm, const HudIcons& icons) {
    Handle<WindowGame> h = &game;
    GameObject* black = Stretched("BlockScreen", hud);
    wm.blockScreen = AddImage(black, Sprite{}, Color{0, 0, 0, 0}, true);
    black->SetActive(false);
    GameObject* caption = Centered("BlockCaption", hud, {0.5f, 0.5f}, {0, 0}, {900, 90});
    game.blockScreenText = AddText(Stretched("Text", caption), "", 46, TEXT, TextAnchor::MIDDLE_CENTER, true);
    caption->SetActive(false);
    GameObject* advice = Centered("BlockAdvice", hud, {0.5f, 0}, {0, 110}, {900, 90});
    Text* adviceText = AddText(Stretched("Text", advice), "", 24, GOLD, TextAnchor::MIDDLE_CENTER);
    wm.windowsText[SLEEP_ADVICE_LABEL] = adviceText;
    game.blockAdviceObj = advice;
    advice->SetActive(false);

    GameObject* grown = Stretched("ChildGrown", hud);
    AddImage(grown, Sprite{}, Color{0.03f, 0.03f, 0.02f, 0.9f}, true);
    Text* grownText = AddText(Centered("Text", grown, {0.5f, 0.5f}, {0, 60}, {900, 260}), "", 28, TEXT,
                              TextAnchor::MIDDLE_CENTER);
    wm.windowsText[CHILD_GROWN_LABEL] = grownText;
    Button* ok = RoundButton(grown, {"childReleaseEnd", {0.5f, 0.5f}, {0, -150}, 96, icons.ok, {}, {}, {}});
    OnClick(ok, h, &WindowGame::ChildReleaseEnd);
    game.childGrowScreenBlock = grown;
    grown->SetActive(false);
}

// The note that progress is not being saved, at the bottom between the joystick and the
// wings hint: a narrow column there, so the note runs to several lines. The probe behind
// it lives on the canvas, which every scene keeps.
void BuildDataFolderWarning(GameObject* root, GameObject* hud) {
    GameObject* panel = Panel("DataFolderWarning", hud, {0.5f, 0}, {0.5f, 0}, {-116, 12}, {184, 136},
                              Color{0.45f, 0.06f, 0.04f, 0.85f});
    auto* warning = root->AddComponent<DataFolderWarning>();
    warning->warningPanel = panel;
    warning->warningText =
        AddText(Stretched("Text", panel, 8.0f), "", 14, TEXT, TextAnchor::MIDDLE_CENTER, true);
    panel->SetActive(false);
}

}  // namespace

void BuildGameCanvas(WindowManager& wm, int homeMarkers) {
    const HudIcons& icons = HudIcons::Shared();
    // The player's keys, before any button is bound to one.
    KeyBindings::Load();
    GameObject* root = GameObject::Create("Canvas");
    auto* rt = root->AddComponent<RectTransform>();
    (void)rt;
    wm.canvas = root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::SCALE_WITH_SCREEN_SIZE;
    scaler->referenceResolution = {1280.0f, 720.0f};
    // Never smaller than the reference, which the HUD is laid out for.
    scaler->screenMatchMode = ScreenMatchMode::EXPAND;
    root->AddComponent<CanvasGroup>();
    root->AddComponent<ScreenKeys>();

    GameObject* hud = Stretched("WindowGame", root);
    auto* game = hud->AddComponent<WindowGame>();
    wm.windowGameRoot = hud;
    wm.windowGame = game;
    wm.windowsText.assign(LanguageScript::windowTexts[0].size(), nullptr);

    BuildHomeMarkers(hud, icons, homeMarkers);
    BuildJoystick(hud, icons);
    BuildVitals(hud, *game, icons);
    BuildTopRight(hud, *game, wm, icons);
    BuildTopCentre(hud, *game, wm);
    BuildLevelUpBanner(hud, *game);
    BuildActionProgress(hud, *game);
    BuildActionButtons(hud, *game, wm, icons);
    GameObject* home = Centered("HomeMarker", hud, {0.5f, 0.5f}, {0, 0}, {60, 60});
    wm.homeImage = AddImage(home, icons.home, Color{1, 1, 1, 0.9f});
    wm.homeImage->SetEnabled(false);
    BuildSpouseMarker(hud, icons);
    BuildDataFolderWarning(root, hud);
    BuildCovers(hud, *game, wm, icons);
    hud->SetActive(false);
    BuildQuestHelpWindow(root, wm);
    BuildMenuWindows(root, wm);
    BuildGamesWindows(root, wm);
    wm.achievementToast->givesWayTo = {game->levelUpPanel, wm.windowLoading->loadingScreen};

    // Every label in the language detected, until the player's record says otherwise.
    const int language = wm.windowSettings->curLanguage;
    for (size_t i = 0; i < wm.windowsText.size(); ++i)
        if (Text* label = wm.windowsText[i].get())
            label->text =
                std::string(LanguageScript::Get(LanguageScript::windowTexts, language, static_cast<int>(i)));
    wm.windowSettings->ChangeLanguage();
    // The keys of the actions whose buttons the game reads itself (jump, wings, flyover, the
    // screen's and the console's), now that the canvas has brought the input module.
    if (InputSystem* input = Input::system())
        KeyBindings::Apply(*input);
    root->AddComponent<CanvasInitializer>();
}

}  // namespace ho
