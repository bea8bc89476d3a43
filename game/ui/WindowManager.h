#pragma once
// Root of the UI canvas that lives for the whole run, and the keeper of the name of the
// scene that was loaded last (the scene vocabulary the other managers test).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowSettings.h"

namespace ho {

class WindowManager final : public Component {
    HO_COMPONENT(WindowManager)
public:
    Handle<Canvas> canvas;                  // root canvas of all windows; kept alive across scene loads
    Handle<WindowSettings> windowSettings;  // its curLanguage is the language of every text
    std::string levelName;                  // the scene loaded last; empty before the first load
    std::vector<Handle<Text>> windowsText;  // every static window label, in windowTexts order

    void Reflect(Reflector& r) override;

    // Keeps the canvas alive and follows scene loads; handles the active scene at once
    // when it is already loaded (it is then handled again by its own notification).
    void Init();
    void OnSceneLoad(Scene& scene, LoadSceneMode mode);
};

}  // namespace ho
