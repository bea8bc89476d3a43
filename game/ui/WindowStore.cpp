/*
 * Shows one skin at a time and lets the player buy it or put it on. The window keeps no skin state
 * of its own: the skin on show and the one worn live in the player's SkinStore, and ownership and
 * acorn points in the player manager. Each button changes that state and then calls
 * UpdateSkinState, which works out the texts, picture and buttons afresh from it. Without a player
 * manager the buttons only click and the refresh does nothing.
 */
#include "game/ui/WindowStore.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/SkinStore.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowManager.h"
#include "game/world/ItemManager.h"

namespace ho {
namespace {

void SetText(const Handle<Text>& label, std::string text) {
    if (label)
        label->text = std::move(text);
}

// Visible and usable are set apart, so that a skin the player cannot afford still shows its price
// on a dead button.
void Show(Button* button, bool shown, bool interactive) {
    if (!button)
        return;
    button->gameObject().SetActive(shown);
    button->interactable = interactive;
}

// What the ownership table says of a skin.
enum class Ownership { MISSING, OWNED, NOT_OWNED };

// A skin missing from the table is kept distinct from one not owned: it can be neither bought nor
// put on.
Ownership OwnershipOf(const PlayerManager& player, const std::string& name) {
    auto it = player.skinsState.find(name);
    if (it == player.skinsState.end())
        return Ownership::MISSING;
    return it->second ? Ownership::OWNED : Ownership::NOT_OWNED;
}

// An index outside the list gives 0, which the callers treat as not for sale.
int PriceOf(const SkinStore& store, int index) {
    return index >= 0 && static_cast<size_t>(index) < store.skinCornPrices.size() ? store.skinCornPrices[index] : 0;
}

std::string NameOf(const SkinStore& store, int index) {
    return index >= 0 && static_cast<size_t>(index) < store.skinNames.size() ? store.skinNames[index] : std::string();
}

}  // namespace

void WindowStore::Reflect(Reflector& r) {
    r.Field("callbackWindow", callbackWindow);
    r.Property<bool>("isOpen", [this] { return gameObject().activeSelf(); });
    // Goes through Store each time because the player manager may be absent: reading then gives 0
    // and writing is dropped. Writing does not redraw the window; UpdateSkinState does.
    r.Property<int>(
        "curSkinShowed", [] { return Store() ? Store()->curSkinShowed : 0; },
        [](const int& v) {
            if (SkinStore* store = Store())
                store->curSkinShowed = v;
        });
    // Has no setter, since changing the worn skin may also mean swapping it on the squirrel, which
    // SkinSelectButton does.
    r.Property<int>("curSkinSelected", [] { return Store() ? Store()->curSkinSelected : 0; });
    r.Field("cornAmountText", cornAmountText);
    r.Field("goldCornAmountText", goldCornAmountText);
    r.Field("iceCornAmountText", iceCornAmountText);
    r.Field("skinImage", skinImage);
    r.Field("skinDescription", skinDescription);
    r.Field("skinCornBuyButton", skinCornBuyButton);
    r.Field("skinCornBuyText", skinCornBuyText);
    r.Field("skinSelectButton", skinSelectButton);
    r.Field("inStockObj", inStockObj);
    r.Method("Open", this, &WindowStore::OpenWithoutCaller);
    r.Method("BackClose", this, &WindowStore::BackClose);
    r.Method("NextSkinButton", this, &WindowStore::NextSkinButton);
    r.Method("SkinCornBuyButton", this, &WindowStore::SkinCornBuyButton);
    r.Method("SkinSelectButton", this, &WindowStore::SkinSelectButton);
    r.Method("UpdateSkinState", this, &WindowStore::UpdateSkinState);
}

// The pointer leads into the player manager and is good only as long as that lives, so it is
// fetched anew rather than kept.
SkinStore* WindowStore::Store() {
    return Managers::playerManager ? &Managers::playerManager->skinStore : nullptr;
}

// ---- window contract -------------------------------------------------------------------

void WindowStore::Open(IWindow* callback_window) {
    if (auto* caller = dynamic_cast<Component*>(callback_window))
        callbackWindow = caller;
    gameObject().SetActive(true);
    // Points and ownership may have changed while the window was closed, so everything is worked
    // out again on opening.
    UpdateSkinState();
}

void WindowStore::OpenWithoutCaller() {
    Open(nullptr);
}

void WindowStore::BackClose() {
    if (auto* caller = dynamic_cast<IWindow*>(callbackWindow.get()))
        caller->Open(this);
    gameObject().SetActive(false);
}

// ---- buttons ---------------------------------------------------------------------------

void WindowStore::NextSkinButton(bool prevSkin) {
    WindowManager::PlayMenuClick();
    SkinStore* store = Store();
    const int count = store ? static_cast<int>(store->skinNames.size()) : 0;
    // With no skins the wrap below would produce an index of -1.
    if (count == 0)
        return;
    // Wraps at both ends: with 5 skins, next from 4 gives 0 and previous from 0 gives 4.
    if (prevSkin)
        store->curSkinShowed = store->curSkinShowed <= 0 ? count - 1 : store->curSkinShowed - 1;
    else
        store->curSkinShowed = store->curSkinShowed >= count - 1 ? 0 : store->curSkinShowed + 1;
    UpdateSkinState();
}

void WindowStore::SkinCornBuyButton() {
    WindowManager::PlayMenuClick();
    PlayerManager* player = Managers::playerManager.get();
    if (!player)
        return;
    SkinStore& store = player->skinStore;
    const int shown = store.curSkinShowed;
    const std::string name = NameOf(store, shown);
    const int price = PriceOf(store, shown);
    // Brings the total up to date before it is compared with the price.
    player->UpdateTotalCorn();
    // The button's state is not relied on, as this method can also be called by name. With a price
    // of 50, 50 points are enough and 49 are refused.
    if (OwnershipOf(*player, name) != Ownership::NOT_OWNED || price <= 0 || player->totalCornAmount < price) {
        Log::Warn("Skin {} is not for sale to this squirrel ({} acorn points, price {})", shown,
                  player->totalCornAmount, price);
        return;
    }
    player->SpendCorn(price);
    // Buying only marks the skin as owned; putting it on takes a separate press of the select
    // button.
    player->skinsState[name] = true;
    UpdateSkinState();  // the header's acorn points too
}

void WindowStore::SkinSelectButton(const std::string&) {
    WindowManager::PlayMenuClick();
    PlayerManager* player = Managers::playerManager.get();
    if (!player)
        return;
    SkinStore& store = player->skinStore;
    // The skin put on is the one on show; the string argument is not read.
    const int shown = store.curSkinShowed;
    if (OwnershipOf(*player, NameOf(store, shown)) != Ownership::OWNED || shown == store.curSkinSelected) {
        Log::Warn("Skin {} cannot be put on: it is not owned, or worn already", shown);
        return;
    }
    // Only in the play scene are the skins swapped on the player. Elsewhere just the choice is
    // recorded.
    if (WindowManager::InPlayScene()) {
        // The old skin comes off first, and curSkinSelected may change only afterwards because it
        // still names that old skin here.
        player->EquipSkin(store.curSkinSelected, false);
        player->EquipSkin(shown, true);
    }
    store.curSkinSelected = shown;
    UpdateSkinState();
}

// ---- what it shows ---------------------------------------------------------------------

void WindowStore::UpdateSkinState() {
    PlayerManager* player = Managers::playerManager.get();
    if (!player)
        return;
    // Comes first because both the points shown and the buy button's state depend on the total.
    player->UpdateTotalCorn();
    SetText(cornAmountText, fmt::format(" x {}", player->totalCornAmount));
    SetText(goldCornAmountText, fmt::format(" {}/{}", player->curGoldCorns, player->maxGoldCorns));
    if (const ItemManager* items = Managers::itemManager.get())
        SetText(iceCornAmountText, fmt::format(" {}/{}", items->curIceCorns, items->maxIceCorns));

    const SkinStore& store = player->skinStore;
    const int shown = store.curSkinShowed;
    // An index without a picture leaves the previous one in place.
    if (skinImage && shown >= 0 && static_cast<size_t>(shown) < skinSprites.size())
        skinImage->sprite = skinSprites[static_cast<size_t>(shown)];
    SetText(skinDescription, std::string(LanguageScript::Get(LanguageScript::skinDescriptions, shown)));
    // The index counts from 0 and the label from 1, so the first of 5 skins reads "1 / 5".
    SetText(skinNumberText, fmt::format("{} / {}", shown + 1, store.skinNames.size()));

    const Ownership ownership = OwnershipOf(*player, NameOf(store, shown));
    const int price = PriceOf(store, shown);
    const bool forSale = ownership == Ownership::NOT_OWNED && price > 0;
    // Hidden for a skin that is owned, missing from the table or without a price; shown but not
    // usable while the points fall short.
    Show(skinCornBuyButton.get(), forSale, forSale && player->totalCornAmount >= price);
    if (ownership == Ownership::NOT_OWNED)
        SetText(skinCornBuyText, std::to_string(price));
    if (inStockObj)
        inStockObj->SetActive(ownership == Ownership::OWNED);
    // Stays visible for any skin, but can be pressed only for one that is owned and not worn, the
    // same condition SkinSelectButton checks.
    Show(skinSelectButton.get(), true, ownership == Ownership::OWNED && shown != store.curSkinSelected);
}

}  // namespace ho
