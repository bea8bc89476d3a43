/*
 * Builds the achievements window, the leaderboards window and the unlock note under a given
 * canvas. Each builder creates its nodes, stores the texts and images that change later in the
 * component's fields, and registers that component with the WindowManager. Texts start empty, as
 * do the tiles' medals and symbols, because only the layout is decided here. BoardWindow supplies
 * the frame both windows share, and everything is left hidden at the end.
 */
#include "game/ui/GamesWindowsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/services/GPGSIds.h"
#include "game/services/GamesCatalog.h"
#include "game/services/GamesStore.h"
#include "game/ui/AchievementToast.h"
#include "game/ui/GamesPictures.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/HudIcons.h"
#include "game/ui/UiKit.h"
#include "game/ui/WindowAchievements.h"
#include "game/ui/WindowLeaderboards.h"
#include "game/ui/WindowManager.h"

namespace ho {
namespace {

using namespace ui;

const Color WHITE{1, 1, 1, 1};
const Color SHADE{0.0f, 0.0f, 0.0f, 0.55f};
const Color BOARD{0.07f, 0.05f, 0.04f, 0.92f};
const Color TILE{0.20f, 0.16f, 0.11f, 0.85f};
const Color ROW{1.0f, 1.0f, 1.0f, 0.06f};
const Color DIM_TEXT{0.80f, 0.77f, 0.70f, 1.0f};

// AchievementTile derives both the size and the grid steps from these. TILE_GAP is the space
// between rows only; the columns are 10 units apart.
constexpr Vector2 TILE_SIZE{575, 80};
constexpr float TILE_GAP = 6.0f;

// A screen of the games service: its root over a dimmed screen that takes the pointer, the
// window on the root, and the board of `size` with the title across its top and a close
// button (Esc, B) in its corner.
template <class Window>
Window* BoardWindow(const char* name, GameObject* canvas, Vector2 size, const char* closeName,
                    GameObject** board) {
    GameObject* root = Stretched(name, canvas);
    AddImage(Stretched("Shade", root), Sprite{}, SHADE, true);
    *board = Panel("Board", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size, BOARD);
    // The component sits on the root, not on the board, so switching off its GameObject takes the
    // shade away together with the board.
    auto* window = root->AddComponent<Window>();
    window->titleText = AddText(Node("Title", *board, {0, 1}, {0, 1}, {30, -16}, {600, 50}), "", 34, GOLD,
                                TextAnchor::MIDDLE_LEFT, true);
    Button* close = RoundButton(*board, {closeName,
                                         {1, 1},
                                         {-50, -44},
                                         64,
                                         HudIcons::Shared().questCancel,
                                         {"Esc", "B", PAD_B},
                                         {Key::ESCAPE},
                                         {GamepadButton::B}});
    // The on-screen button, Escape and the pad's B all belong to this one button, so they share
    // the BackClose path.
    OnClick(close, Handle<Window>(window), &Window::BackClose);
    return window;
}

// A medal of 66 units, `x` from the left of `parent` and centred on its height, with an
// achievement's symbol over it.
struct MedalImages {
    // The disc and the picture over it are kept apart so that each can be given its own sprite.
    Image* medal;
    Image* symbol;
};
MedalImages Medal(GameObject* parent, float x, const Sprite& medal, float size = 66.0f) {
    GameObject* o = Node("Medal", parent, {0, 0.5f}, {0, 0.5f}, {x, 0}, {size, size});
    // The symbol keeps the proportion of 40 to 66 at other sizes: the note's medal of 56 gets a
    // symbol of about 34.
    const float symbol = size * 40.0f / 66.0f;
    return {AddImage(o, medal, WHITE),
            AddImage(Centered("Symbol", o, {0.5f, 0.5f}, {0, 0}, {symbol, symbol}), Sprite{}, WHITE)};
}

WindowAchievements::Tile AchievementTile(GameObject* board, int index) {
    // Tiles fill the board left to right, then down. Index 3 is column 1, row 1, at x = 30 + 585 =
    // 615 and y = -86 - 86 = -172. The right column ends at 615 + 575 = 1190, which leaves the
    // same 30 units at the edge of the 1220 board as on the left.
    const int column = index % 2, row = index / 2;
    const Vector2 at{30.0f + column * (TILE_SIZE.x + 10.0f), -86.0f - row * (TILE_SIZE.y + TILE_GAP)};
    const std::string name = "Achievement" + std::to_string(index);
    GameObject* tile = Panel(name.c_str(), board, {0, 1}, {0, 1}, at, TILE_SIZE, TILE);
    WindowAchievements::Tile t;
    t.root = tile;
    const MedalImages medal = Medal(tile, 8, Sprite{});
    t.medal = medal.medal;
    t.symbol = medal.symbol;
    t.name = AddText(Node("Name", tile, {0, 1}, {0, 1}, {84, -8}, {300, 26}), "", 19, TEXT,
                     TextAnchor::MIDDLE_LEFT, true);
    t.state = AddText(Node("State", tile, {1, 1}, {1, 1}, {-12, -8}, {190, 26}), "", 16, TEXT,
                      TextAnchor::MIDDLE_RIGHT, true);
    t.description = AddText(Node("Description", tile, {0, 0}, {0, 0}, {84, 13}, {479, 34}), "", 14, DIM_TEXT,
                            TextAnchor::UPPER_LEFT);
    // The bar takes the strip from 6 to 11 units above the tile's bottom, just under the
    // description, which starts at 13. Making either taller would run them together.
    GameObject* bar = Node("Steps", tile, {0, 0}, {0, 0}, {84, 6}, {479, 5});
    AddImage(bar, HudIcons::Rounded({479, 5}, 2.5f), BAR_BACK);
    t.stepsFill = AddImage(Stretched("Fill", bar), HudIcons::Rounded({479, 5}, 2.5f), GOLD);
    // The fill is a child of the bar, so hiding stepsBar hides both, while stepsFill can change on
    // its own.
    t.stepsBar = bar;
    return t;
}

void BuildAchievements(GameObject* canvas, WindowManager& wm) {
    GameObject* board = nullptr;
    auto* window = BoardWindow<WindowAchievements>("WindowAchievements", canvas, {1220, 700},
                                                   "achievementsClose", &board);
    wm.windowAchievements = window;
    // The page buttons hold the window through this handle, as the close button does through its
    // own.
    Handle<WindowAchievements> w = window;
    window->summaryText = AddText(Node("Summary", board, {1, 1}, {1, 1}, {-104, -24}, {420, 40}), "", 20,
                                  TEXT, TextAnchor::MIDDLE_RIGHT);
    // One page of tiles is built, however many achievements there are, so the window has to refill
    // these same tiles when the page turns.
    for (int i = 0; i < WindowAchievements::PER_PAGE; ++i)
        window->tiles.push_back(AchievementTile(board, i));

    const GamesPictures& pictures = GamesPictures::Shared();
    // The two arrows stand 160 units either side of the bottom centre, level with the page number
    // between them. Each one also answers to an arrow key, a shoulder button and the D-pad.
    Button* previous = RoundButton(board, {"achievementsPrevious",
                                           {0.5f, 0},
                                           {-160, 52},
                                           60,
                                           pictures.previous,
                                           {"Left", "LB", PAD_GREY},
                                           {Key::LEFT},
                                           {GamepadButton::LEFT_SHOULDER, GamepadButton::DPAD_LEFT}});
    OnClick(previous, w, &WindowAchievements::PreviousPage);
    Button* next = RoundButton(board, {"achievementsNext",
                                       {0.5f, 0},
                                       {160, 52},
                                       60,
                                       pictures.next,
                                       {"Right", "RB", PAD_GREY},
                                       {Key::RIGHT},
                                       {GamepadButton::RIGHT_SHOULDER, GamepadButton::DPAD_RIGHT}});
    OnClick(next, w, &WindowAchievements::NextPage);
    window->pageText = AddText(Centered("Page", board, {0.5f, 0}, {0, 52}, {200, 40}), "", 22, TEXT,
                               TextAnchor::MIDDLE_CENTER, true);
    // Hidden only once the tiles, buttons and texts are in place.
    window->gameObject().SetActive(false);
}

WindowLeaderboards::Column LeaderboardColumn(GameObject* board, const LeaderboardDefinition& def, int index) {
    const HudIcons& icons = HudIcons::Shared();
    const std::string name = std::string("Leaderboard") + std::to_string(index);
    // Columns are 460 wide and start 480 apart. On the board of 1000 two of them fit, from 30 to
    // 490 and from 510 to 970; a third would start at 990 and run off, so a longer catalogue needs
    // a new layout.
    GameObject* column = Node(name.c_str(), board, {0, 1}, {0, 1}, {30.0f + index * 480.0f, -86}, {460, 500});
    // The string_view compares the characters of the id and not its address. Any leaderboard other
    // than the points one gets the experience icon.
    const bool points = std::string_view(def.id) == GPGSIds::leaderboard_leaderboard_points;
    AddImage(Node("Icon", column, {0, 1}, {0, 1}, {0, 0}, {56, 56}),
             points ? icons.satiety : icons.experience, WHITE);
    WindowLeaderboards::Column c;
    c.name = AddText(Node("Name", column, {0, 1}, {0, 1}, {66, -2}, {394, 30}), "", 22, GOLD,
                     TextAnchor::MIDDLE_LEFT, true);
    c.description = AddText(Node("Description", column, {0, 1}, {0, 1}, {66, -32}, {394, 26}), "", 15,
                            DIM_TEXT, TextAnchor::MIDDLE_LEFT);
    // This line lies over the first score row, which starts at -76, so the two are not meant to be
    // seen together.
    c.empty = AddText(Node("Empty", column, {0, 1}, {0, 1}, {6, -80}, {454, 34}), "", 18, DIM_TEXT,
                      TextAnchor::MIDDLE_LEFT);
    // Rows for the most scores the store keeps are made up front. They are 36 high and 40 apart,
    // so row 2 starts at -156 and 4 units stay free between bands.
    for (size_t r = 0; r < GamesStore::KEPT_SCORES; ++r) {
        const std::string rowName = "Score" + std::to_string(r);
        const float y = -76.0f - static_cast<float>(r) * 40.0f;
        GameObject* row = Node(rowName.c_str(), column, {0, 1}, {0, 1}, {0, y}, {460, 36});
        AddImage(Stretched("Band", row), HudIcons::Rounded({460, 36}, 8.0f), ROW);
        WindowLeaderboards::Row entry;
        // The row's root is kept beside its texts so that a row without a score can be hidden
        // whole, band included.
        entry.root = row;
        entry.rank = AddText(Node("Rank", row, {0, 0.5f}, {0, 0.5f}, {6, 0}, {46, 32}), "", 18, GOLD,
                             TextAnchor::MIDDLE_RIGHT, true);
        entry.score = AddText(Node("Score", row, {0, 0.5f}, {0, 0.5f}, {64, 0}, {220, 32}), "", 20, TEXT,
                              TextAnchor::MIDDLE_LEFT, true);
        entry.date = AddText(Node("Date", row, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {170, 32}), "", 16, DIM_TEXT,
                             TextAnchor::MIDDLE_RIGHT);
        c.rows.push_back(entry);
    }
    return c;
}

void BuildLeaderboards(GameObject* canvas, WindowManager& wm) {
    GameObject* board = nullptr;
    auto* window = BoardWindow<WindowLeaderboards>("WindowLeaderboards", canvas, {1000, 620},
                                                   "leaderboardsClose", &board);
    wm.windowLeaderboards = window;
    int index = 0;
    // The catalogue's order becomes the order from left to right, and also the order of
    // window->columns, so an index means the same leaderboard in both.
    for (const LeaderboardDefinition& def : GamesCatalog::Leaderboards())
        window->columns.push_back(LeaderboardColumn(board, def, index++));
    window->gameObject().SetActive(false);
}

// The note lets the pointer through. It shows where the level-up banner does, in the one
// place the HUD leaves free, and gives way to the banner: the caption across its top, the
// medal and the achievement's name (two lines at most) below.
void BuildToast(GameObject* canvas, WindowManager& wm) {
    GameObject* root = Stretched("AchievementToast", canvas);
    auto* toast = root->AddComponent<AchievementToast>();
    wm.achievementToast = toast;
    const Vector2 size{NOTICE_SIZE.x, 100.0f};
    GameObject* panel = Node("Note", root, {0.5f, 0}, {0.5f, 0.5f}, NOTICE_CENTRE, size);
    AddImage(panel, HudIcons::Rounded(size, 18.0f), BOARD);
    // The group is on the panel, so it covers the background, caption, medal and name at once.
    toast->fade = panel->AddComponent<CanvasGroup>();
    toast->fade->blocksRaycasts = false;
    toast->captionText = AddText(Node("Caption", panel, {0.5f, 1}, {0.5f, 1}, {0, -6}, {size.x - 16, 22}), "",
                                 14, GOLD, TextAnchor::MIDDLE_CENTER, true);
    // The body reaches from 6 to 68 units above the bottom, and the caption takes 72 to 94 of the
    // 100, so they stay 4 units apart. A taller caption needs a taller note.
    GameObject* body = Node("Body", panel, {0, 0}, {0, 0}, {0, 6}, {size.x, 62});
    // Only the symbol is kept, since the disc under it is the unlocked medal for every note.
    toast->symbol = Medal(body, 8, GamesPictures::Shared().unlockedMedal, 56).symbol;
    // The name starts at 70, 6 units past the medal's right edge at 8 + 56 = 64, and its width
    // leaves 8 units free on the right.
    toast->nameText = AddText(Node("Name", body, {0, 0.5f}, {0, 0.5f}, {70, 0}, {size.x - 78, 58}), "", 16,
                              TEXT, TextAnchor::MIDDLE_LEFT, true);
    toast->panel = panel;
    // Only the panel is switched off; the root that carries AchievementToast stays active, unlike
    // the two windows, which are hidden by their roots.
    panel->SetActive(false);
}

}  // namespace

// The three builders do not depend on one another; each adds its own root to the canvas and sets
// its own field of `wm`. Calling this twice would add a second set and leave `wm` pointing at the
// newer one.
void BuildGamesWindows(GameObject* canvas, WindowManager& wm) {
    BuildAchievements(canvas, wm);
    BuildLeaderboards(canvas, wm);
    BuildToast(canvas, wm);
}

}  // namespace ho
