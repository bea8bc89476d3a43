#pragma once
// The quest help window, opened from the HUD's quest panel over the paused game: the
// running quest's description and its two pictures, chosen by the quest's helpImageId.
// The HUD stays open beneath it; closing it resumes the game and reopens the HUD.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ui/IWindow.h"

namespace ho {

class WindowQuestHelp final : public Component, public IWindow {
    HO_COMPONENT(WindowQuestHelp)
public:
    Handle<Component> callbackWindow;  // the stored caller (the HUD), or none
    Handle<Text> questHelpDescription;
    Handle<Image> helpImage1;
    Handle<Image> helpImage2;
    // One picture each per quest help index (a quest's helpImageId).
    std::vector<Sprite> questHelpSprites1;
    std::vector<Sprite> questHelpSprites2;
    // Called with the help index before its pictures are shown, so that they can be
    // painted on first need (the builder sets it); none: the lists are complete as set.
    std::function<void(int)> paintPictures;

    void Reflect(Reflector& r) override;

    // Window contract. Open needs a running quest: without one it stays closed and leaves
    // the time scale alone. BackClose is the close button; while closed it does nothing,
    // so a stray call cannot resume a game another window holds paused.
    void Open(IWindow* callback_window) override;
    void BackClose() override;
    // Open with no caller (the console's `call`).
    void OpenWithoutCaller();
    bool IsOpen() const;
};

}  // namespace ho
