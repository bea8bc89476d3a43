#pragma once
// The pictures of the main menu, the store and the loading window, drawn in code once per
// run: the two season pictures, the menu's and the store's button symbols (and the rewarded
// video's), the loading screen's backdrop and one advice picture per Advice value (many of
// them the HUD's own icons, so the advice shows the button or the thing it talks about).
#include <vector>

#include "engine/ui/Sprite.h"

namespace ho {

struct WindowPictures {
    std::vector<Sprite> seasons;  // by season value: 0 summer, 1 winter
    Sprite play, quit, homePage, guide, settings;
    Sprite video;                // the rewarded video's offer: a screen showing a play sign
    Sprite skip;                 // the video's skip button
    Sprite achievements, leaderboards;  // the games service's two screens
    Sprite skins;           // the store's: a squirrel's outline
    Sprite previous, next;  // paging through the store
    Sprite loadingBackdrop;      // a forest at dusk, drawn to cover the screen
    Sprite loadingTrees;         // its nearest trees, to lay over it
    std::vector<Sprite> advice;  // by Advice value; Advice::Ads has none

    // Draws them all, on worker threads (the backdrop takes the longest).
    static WindowPictures Make();
    // Made on first use; the main thread only.
    static const WindowPictures& Shared();
};

}  // namespace ho
