#pragma once
// The games service's achievements screen: every achievement of the service with its
// medal, name, description and state (locked, the steps done of those needed, unlocked
// with its date), twelve to a page, in the current language. The service shows it with the
// states it holds; it stands in for the main menu while it is up and gives it back when
// it closes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/GamesStore.h"
#include "game/ui/IWindow.h"

namespace ho {

class WindowAchievements final : public Component, public IWindow {
    HO_COMPONENT(WindowAchievements)
public:
    static constexpr int PER_PAGE = 12;

    // One place of a page.
    struct Tile {
        Handle<GameObject> root;
        Handle<Image> medal;
        Handle<Image> symbol;
        Handle<Text> name;
        Handle<Text> description;
        Handle<Text> state;
        Handle<GameObject> stepsBar;  // shown for an incremental achievement
        Handle<Image> stepsFill;
    };

    Handle<Component> callbackWindow;  // the window it stands in for, or none
    Handle<Text> titleText;
    Handle<Text> summaryText;  // how many are unlocked
    Handle<Text> pageText;
    std::vector<Tile> tiles;                     // PER_PAGE of them
    std::vector<AchievementState> achievements;  // as the service showed them last
    int page = 0;

    void Reflect(Reflector& r) override;

    // The service's entry: the first page of `states`, over the main menu when that is
    // open.
    void Show(std::vector<AchievementState> states);

    // Window contract. Open hides the caller's window while this one is up; BackClose
    // gives it back.
    void Open(IWindow* callback_window) override;
    void BackClose() override;
    void NextPage();
    void PreviousPage();
    int PageCount() const;
    // Writes the current page in the current language.
    void Refresh();

    // The state line of one achievement, in the current language.
    static std::string StateText(const AchievementState& state);
};

}  // namespace ho
