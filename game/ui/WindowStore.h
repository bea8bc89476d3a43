#pragma once
// The skin store, opened from the main menu over the menu: it pages through the skins one
// at a time with the skin's picture and description, sells those with an acorn price for
// acorn points, and puts an owned skin on the squirrel.
//
// The skin list itself (names, prices, textures, bonus amounts) and the worn and shown
// skins live with the player manager (PlayerManager::skinStore), which needs them in every
// scene, this window or not; which skins are owned is its table skinsState. The store only
// reads that table and marks entries owned. A skin whose name is missing from the table (a
// skin newer than the player's record) can be neither bought nor selected until a grant
// enters it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/IWindow.h"

namespace ho {

struct SkinStore;

class WindowStore final : public Component, public IWindow {
    HO_COMPONENT(WindowStore)
public:
    Handle<Component> callbackWindow;  // the stored caller (normally none)
    Handle<Text> cornAmountText;       // acorn points, " x {0}"
    Handle<Text> goldCornAmountText;   // golden acorns, " {0}/{1}"
    Handle<Text> iceCornAmountText;    // ice acorns, " {0}/{1}"
    Handle<Image> skinImage;
    Handle<Text> skinDescription;
    Handle<Button> skinCornBuyButton;
    Handle<Text> skinCornBuyText;  // the price
    Handle<Button> skinSelectButton;
    Handle<GameObject> inStockObj;    // "IN STOCK", over an owned skin
    Handle<Text> skinNumberText;      // which skin of how many ("3 / 9")
    std::vector<Sprite> skinSprites;  // the store's picture per skin index

    void Reflect(Reflector& r) override;

    // Window contract. Open stores the caller (if given) and shows the store at the skin
    // shown last, over the menu (whose buttons its shade keeps from a press); BackClose opens
    // the stored caller with the store as its caller.
    void Open(IWindow* callback_window) override;
    void BackClose() override;
    void OpenWithoutCaller();

    // Shows the skin before (`prevSkin`) or after the one shown, wrapping round the list.
    void NextSkinButton(bool prevSkin);
    // Buys the shown skin for its acorn price. The price is tested again here, so a call
    // without enough acorn points (the console's, or a button left interactable) buys
    // nothing; so does one for a skin not for sale, owned already or missing from the table.
    void SkinCornBuyButton();
    // Puts the shown skin on: in a play scene at once (the worn skin's bonus comes off
    // first), in "Menu" when the next play scene binds the squirrel. Refused for a skin that
    // is not owned, or is worn already. `skinName` is not used.
    void SkinSelectButton(const std::string& skinName);
    // The header's counts, the shown skin's picture and description, and its buttons: buy
    // shown for an unowned skin with a price, interactive with enough acorn points; select
    // interactive for an owned skin other than the worn one; "IN STOCK" over an owned one.
    void UpdateSkinState();

    // The skin list, or null without a player manager.
    static SkinStore* Store();
};

}  // namespace ho
