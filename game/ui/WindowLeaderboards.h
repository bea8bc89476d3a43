#pragma once
// The games service's leaderboards screen: each leaderboard with its name and description
// and the player's scores reported to it, best first, each with the date it was reported,
// in the current language. The service shows it with the scores it holds; like the
// achievements screen it stands in for the main menu while it is up.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/services/GamesStore.h"
#include "game/ui/IWindow.h"

namespace ho {

class WindowLeaderboards final : public Component, public IWindow {
    HO_COMPONENT(WindowLeaderboards)
public:
    // One score of a column.
    struct Row {
        Handle<GameObject> root;  // shown while it holds a score
        Handle<Text> rank;
        Handle<Text> score;
        Handle<Text> date;
    };
    // One leaderboard's column.
    struct Column {
        Handle<Text> name;
        Handle<Text> description;
        Handle<Text> empty;     // shown while it has no score
        std::vector<Row> rows;  // one per score the service keeps
    };

    Handle<Component> callbackWindow;  // the window it stands in for, or none
    Handle<Text> titleText;
    std::vector<Column> columns;                 // one per leaderboard of the service, in its order
    std::vector<LeaderboardState> leaderboards;  // as the service showed them last

    void Reflect(Reflector& r) override;

    // The service's entry: `boards`, over the main menu when that is open.
    void Show(std::vector<LeaderboardState> boards);

    // Window contract, as the achievements screen's.
    void Open(IWindow* callback_window) override;
    void BackClose() override;
    // Writes the leaderboards in the current language.
    void Refresh();
};

}  // namespace ho
