/*
 * Polls two rebindable actions on each update and flips the matching screen state.
 */
#include "game/ui/ScreenKeys.h"

#include "engine/core/DisplayMode.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "game/core/Managers.h"
#include "game/ui/KeyBindings.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowSettings.h"

namespace ho {

void ScreenKeys::Update() {
    if (Input::GetButtonDown(KeyBindings::FULL_SCREEN_BUTTON)) {
        // The target comes from the display's current mode, so both branches below set the same
        // state. The settings window is preferred, as it also keeps the player's choice.
        const bool fullScreen = !DisplayMode::fullScreen();
        if (Managers::windowManager && Managers::windowManager->windowSettings)
            Managers::windowManager->windowSettings->SetFullScreen(fullScreen);
        else
            DisplayMode::SetFullScreen(fullScreen);
    }
    if (Input::GetButtonDown(KeyBindings::DEBUG_VIEW_BUTTON)) {
        RenderSystem& render = RenderSystem::Of(world());
        render.debugView = !render.debugView;
    }
}

}  // namespace ho
