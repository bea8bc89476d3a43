#pragma once
// Root of the UI canvas that lives for the whole run: the references to every window and
// to the few HUD controls the rest of the game switches directly (the special button, the
// child special button, the eat and pick buttons, the quest-cancel button, the enemy bar,
// the home icon, the block screen), the name of the scene that was loaded last, and the
// opening of the right window once a scene has loaded.
//
// The special button is the HUD's context action: the world's trigger components set
// specialButtonState together with the picture of the same index and show or hide the
// button; the HUD's press dispatches on the state.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MessengerHandler.h"
#include "game/ui/WindowSettings.h"

namespace ho {

class AchievementToast;
class WindowAchievements;
class WindowGame;
class WindowLeaderboards;
class WindowLoading;
class WindowMenu;
class WindowQuestHelp;
class WindowStore;

class WindowManager final : public Component {
    HO_COMPONENT(WindowManager)
public:
    enum class SpecialButtonState : int32_t {
        DISABLE = 0,  // shares its value with ENTER_HOME: a shown button in state 0 enters
        ENTER_HOME = 0,
        EXIT_HOME = 1,
        SLEEP = 2,
        FAMILY_CREATE = 3,
        DRINK = 4,
        CHILD_CREATE = 5,
        CHILD_EAT = 6,
        SNOW_HEAP = 7,
    };
    enum class ChildSpecialButtonState : int32_t {
        DISABLE = -1,
        CHILD_EAT = 0,  // no one sets it; a press in it does nothing
        CHILD_DRINK = 1,
    };

    Handle<Canvas> canvas;                  // root canvas of all windows; kept alive across scene loads
    Handle<GameObject> windowGameRoot;      // the HUD's object; active while the HUD is open
    Handle<WindowMenu> windowMenu;          // the title screen in "Menu", the pause menu in play
    Handle<WindowGame> windowGame;          // the HUD
    Handle<WindowLoading> windowLoading;    // shown while a season scene loads
    Handle<WindowSettings> windowSettings;  // its curLanguage is the language of every text
    Handle<WindowStore> windowStore;        // the skin store
    // The games service's screens and its note of an unlock.
    Handle<WindowAchievements> windowAchievements;
    Handle<WindowLeaderboards> windowLeaderboards;
    Handle<AchievementToast> achievementToast;
    std::string levelName;                  // the scene loaded last; empty before the first load
    bool levelLoaded = false;               // false from a season-scene request until a scene has loaded
    std::vector<Handle<Text>> windowsText;  // every static window label, in windowTexts order
    Handle<GameObject> specialButton;       // shown and hidden by activating its object
    Handle<GameObject> childSpecialButton;
    SpecialButtonState specialButtonState = SpecialButtonState::DISABLE;
    ChildSpecialButtonState childSpecialButtonState = ChildSpecialButtonState::DISABLE;
    Handle<Button> questCancelButton;
    Handle<GameObject> enemyHealthBarObj;  // the attacked animal's health panel
    Handle<Text> enemyHealthName;
    Handle<Button> eatButton;
    Handle<Button> pickButton;
    Handle<Image> homeImage;    // the on-screen home marker
    Handle<Image> blockScreen;  // full-screen black, faded by its alpha
    // The main menu's error text: what went wrong that the player must know of (a save
    // that could not be read, a data folder that cannot be written). Managers append to it
    // from the start of the run, before the menu exists; the menu shows it.
    std::string errorText;
    // The running quest's help, opened over the HUD.
    Handle<WindowQuestHelp> windowQuestHelp;

    void Reflect(Reflector& r) override;
    // The HUD's language listener lives as long as this object.
    void Awake() override;
    void OnDestroy() override;

    // Keeps the canvas alive and follows scene loads; handles the active scene at once
    // when it is already loaded (it is then handled again by its own notification).
    void Init();
    void OnSceneLoad(Scene& scene, LoadSceneMode mode);
    Routine InitializeAfterLoadEnded();

    // What a trigger does to offer an action: the state, the HUD picture of the same
    // index, and the button shown. The last caller wins.
    void ShowSpecialButton(SpecialButtonState state);
    // Hides the button; the state stays (a later show of the button acts on it).
    void HideSpecialButton();
    bool SpecialButtonShown() const;
    // The child's drink offer: state CHILD_DRINK, child picture 1, button shown.
    void ShowChildSpecialButton(ChildSpecialButtonState state);
    void HideChildSpecialButton();

    // Appends one line to the main menu's error text and writes it to the log as an error.
    // Without a window manager (a test world without UI) only the log gets it.
    static void AppendError(std::string_view line);

    // The HUD and the main menu, or null when the registry or the canvas has none.
    static WindowGame* Hud();
    static WindowMenu* Menu();
    // Whether the scene loaded last is a play scene (neither "Menu" nor "Preload").
    static bool InPlayScene();
    // The HUD's jump button is registered under this name.
    static constexpr const char* JUMP_BUTTON = "jumpButton";
    // Whether the keys the game reads itself for the HUD (jump, the wings) act in this
    // frame: as the HUD's jump button, they do nothing while the HUD is closed or a window
    // covers it. True in a world without a HUD.
    static bool HudTakesKeys();
    // The click of every window's buttons.
    static void PlayMenuClick();

private:
    void OnLanguageChange();
    std::shared_ptr<const MessengerHandler<void()>> languageListener_;
};

}  // namespace ho
