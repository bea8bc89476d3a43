/*
 * Puts the skin store together as a tree of UI objects and hands the parts that change later to
 * their owners. WindowStore receives the images, texts and buttons it works with, while the title,
 * stock and select labels are created empty and stored in WindowManager's windowsText under their
 * label keys. BuildStoreWindow adds the WindowStore component before anything else, because the
 * helpers write into it and their click handlers hold a handle to it. The root is switched off at
 * the end, so the window starts closed.
 */
#include "game/ui/StoreWindowBuilder.h"

#include "engine/core/GameObject.h"
#include "game/ui/HudIcons.h"
#include "game/ui/UiKit.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowPictures.h"
#include "game/ui/WindowStore.h"

namespace ho {
namespace {

using namespace ui;

// windowTexts keys of the store's given labels.
constexpr int TITLE_LABEL = 1;
constexpr int SELECT_LABEL = 5;
constexpr int IN_STOCK_LABEL = 6;

constexpr Vector2 PANEL_SIZE{960, 540};
const Color IN_STOCK{0.28f, 0.62f, 0.26f, 1.0f};

void BuildHeader(GameObject* panel, WindowStore& window) {
    const HudIcons& icons = HudIcons::Shared();
    GameObject* header = Node("Header", panel, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {640, 64});
    // IconCount makes groups 200 wide, so starting them 220 apart leaves 20 units between
    // neighbours.
    window.cornAmountText = IconCount("Acorns", header, 10, icons.satiety);
    window.goldCornAmountText = IconCount("GoldCorns", header, 230, icons.goldCorn);
    window.iceCornAmountText = IconCount("IceCorns", header, 450, icons.iceCorn);
}

// Everything here is placed from `centre`, so the picture, its number and both arrows move
// together. The picture reaches 150 to each side and an arrow's near edge is at 200 - 36 = 164,
// which leaves 14 between them. The right arrow ends at -220 + 236 = 16, just short of the
// description that starts at 30.
void BuildSkinView(GameObject* panel, WindowStore& window, const WindowPictures& pictures) {
    Handle<WindowStore> w = &window;
    const Vector2 centre{-220, -40};
    GameObject* frame = Centered("Picture", panel, {0.5f, 0.5f}, centre, {300, 300});
    window.skinImage = AddImage(frame, Sprite{}, Color{1, 1, 1, 1});
    window.skinNumberText = AddText(Centered("Number", panel, {0.5f, 0.5f}, centre + Vector2{0, -176}, {200, 30}),
                                    "", 20, TEXT, TextAnchor::MIDDLE_CENTER, true);
    // The key and the cap's text given here apply only while KeyBindings has no action named
    // "storePrevious"; with one, the bound key replaces both. The pad button is bound either way.
    Button* previous = RoundButton(panel, {"storePrevious",
                                           {0.5f, 0.5f},
                                           centre + Vector2{-200, 0},
                                           72,
                                           pictures.previous,
                                           {"←", "LB", PAD_GREY},
                                           {Key::LEFT},
                                           {GamepadButton::LEFT_SHOULDER},
                                           HintPlace::BELOW});
    // One handler serves both arrows: true comes from the previous arrow, false from the next one.
    OnClick(previous, w, [](WindowStore& s) { s.NextSkinButton(true); });
    Button* next = RoundButton(panel, {"storeNext",
                                       {0.5f, 0.5f},
                                       centre + Vector2{200, 0},
                                       72,
                                       pictures.next,
                                       {"→", "RB", PAD_GREY},
                                       {Key::RIGHT},
                                       {GamepadButton::RIGHT_SHOULDER},
                                       HintPlace::BELOW});
    OnClick(next, w, [](WindowStore& s) { s.NextSkinButton(false); });
}

void BuildOffer(GameObject* panel, WindowStore& window, WindowManager& wm) {
    Handle<WindowStore> w = &window;
    window.skinDescription =
        AddText(Node("Description", panel, {0.5f, 0.5f}, {0, 1}, {30, 120}, {420, 220}), "", 21, TEXT,
                TextAnchor::UPPER_LEFT);

    // Has the same place and size as the buy button below, so the two must not be shown together.
    // This one starts hidden.
    GameObject* stock = Panel("InStock", panel, {0.5f, 0.5f}, {0, 0.5f}, {30, -150}, {200, 56}, IN_STOCK);
    wm.windowsText[IN_STOCK_LABEL] =
        AddText(Stretched("Label", stock, 4.0f), "", 20, TEXT, TextAnchor::MIDDLE_CENTER, true);
    window.inStockObj = stock;
    stock->SetActive(false);

    Text* price = nullptr;
    Button* buy = TextButton(panel, "skinCornBuyButton", {0.5f, 0.5f}, {0, 0.5f}, {30, -150}, {200, 56}, "", 24,
                             &price);
    // The price sits right of an acorn.
    AddImage(Node("Acorn", &buy->gameObject(), {0, 0.5f}, {0, 0.5f}, {14, 0}, {44, 44}), HudIcons::Shared().satiety,
             Color{1, 1, 1, 1});
    window.skinCornBuyButton = buy;
    window.skinCornBuyText = price;
    OnClick(buy, w, [](WindowStore& s) { s.SkinCornBuyButton(); });

    Text* select = nullptr;
    // The buy button spans 30 to 230 from the panel's centre, so starting at 250 leaves a gap of
    // 20 and ends at 450, inside the panel's half width of 480.
    Button* choose = TextButton(panel, "skinSelectButton", {0.5f, 0.5f}, {0, 0.5f}, {250, -150}, {200, 56}, "",
                                24, &select);
    wm.windowsText[SELECT_LABEL] = select;
    window.skinSelectButton = choose;
    OnClick(choose, w, [](WindowStore& s) { s.SkinSelectButton(""); });
}

}  // namespace

void BuildStoreWindow(GameObject* canvas, WindowManager& wm) {
    const WindowPictures& pictures = WindowPictures::Shared();
    GameObject* root = Stretched("WindowStore", canvas);
    auto* window = root->AddComponent<WindowStore>();
    wm.windowStore = window;
    // The frame comes first because the header, the skin view and the offer are all children of
    // its panel.
    const WindowFrame frame = FrameWindow(root, PANEL_SIZE, "storeBack");
    GameObject* panel = frame.panel;
    wm.windowsText[TITLE_LABEL] = frame.title;
    OnClick(frame.close, Handle<WindowStore>(window), [](WindowStore& s) { s.BackClose(); });
    BuildHeader(panel, *window);
    BuildSkinView(panel, *window, pictures);
    BuildOffer(panel, *window, wm);
    root->SetActive(false);
}

}  // namespace ho
