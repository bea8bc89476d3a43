#pragma once
// The in-game HUD: the window over a play scene. Its buttons forward to the player, the
// child (through the messenger) and the windows; its bars are pushed by the code that
// changes the values they show, through the update operations below. It also owns the
// block screen, the black fade over the game's time jumps (sleeping, dying, taking a
// spouse, creating a child), whose operations live in BlockScreen.cpp.
//
// Every timed routine here waits in game time on the HUD's object, so it stands still at
// time scale 0 and ends when the HUD closes; Open refreshes every bar, so nothing is lost.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerManager.h"
#include "game/ui/IWindow.h"
#include "game/ui/UI_Bar.h"

namespace ho {

class WindowGame final : public Component, public IWindow {
    HO_COMPONENT(WindowGame)
public:
    using ActionPauseType = PlayerManager::ActionPauseType;

    Handle<Component> callbackWindow;  // the stored caller (a window), or none

    // Pictures of the special and child special buttons, by state value; the pick
    // button's (0 pick up, 1 drop).
    Handle<Image> curSpecialImage;
    std::vector<Sprite> specialImages;
    Handle<Image> curChildSpecialImage;
    std::vector<Sprite> childSpecialImages;
    std::vector<Sprite> pickSprites;

    // Block screen.
    bool blockScreenOn = false;    // from BlockScreen until the fade-out has ended
    Handle<Text> blockScreenText;  // the caption; its parent is the caption panel
    Handle<GameObject> blockAdviceObj;
    ActionPauseType pauseType = ActionPauseType::SLEEP;

    // Progress panel of timed actions (eating, drinking, digging).
    Handle<Image> actionProgressBar;
    Handle<Text> actionProgressText;
    Handle<GameObject> actionProgressObj;

    Handle<Button> questHelpOpen;
    Handle<Animation> questHelpOpenAnimation;

    Handle<Text> aggroText;          // the warning; its parent is the warning panel
    float aggroTextInterval = 3.0f;  // seconds fully visible
    RoutineHandle curAggroText;

    float percentBorderAlarm = 0.15f;  // a vital bar's border pulses at or below this fill

    Handle<Image> healthBar, healthBarAnim;  // front fill and trailing fill
    Handle<Animation> healthBorderAnim;
    RoutineHandle healthBarSmoother;
    Handle<Image> hungryBar, hungryBarAnim;
    Handle<Animation> hungryBorderAnim;
    RoutineHandle hungryBarSmoother;
    Handle<Image> sleepBar;
    Handle<Animation> sleepBorderAnim;
    Handle<Text> levelText;
    Handle<Image> enemyHealthBar, enemyHealthBarAnim;
    RoutineHandle enemyHealthBarSmoother;

    UI_Bar freezeBar;  // winter only
    UI_Bar expBarUI;
    UI_Bar childBarOutside;
    UI_Bar childBarInside;  // on the billboard above the child

    Handle<GameObject> childIconBillboard;
    Handle<Image> childIconImage;
    std::vector<Sprite> childNeedSprites;
    Handle<Button> childCallButton, childUncallButton, childEatButton;
    Handle<GameObject> childGrowScreenBlock;

    Handle<Animation> levelUpAnim;
    Handle<GameObject> levelUpPanel;  // its first label receives the message

    Handle<Text> questProgress, questName, questReward;
    Handle<Text> houseNestText;
    Handle<GameObject> houseNestPanel;

    void Reflect(Reflector& r) override;

    // Window contract.
    void Open(IWindow* callback_window) override;
    void BackClose() override;
    // Open with no caller (the console's `call`).
    void OpenWithoutCaller();
    // Border pulses and the quest-help attention back to their first frame, the level-up
    // banner to its last; the banner and the warning hidden.
    void StopAnimations();

    // Buttons.
    void AttackButton();
    // The attack button held (true) or let go: a held button bites once per attack interval.
    void AttackPressed(bool isPressed);
    void EatButton();
    void PickButton();
    void JumpButton();
    void SpecialButton();
    void MenuButton();
    void QuestCancelButton();
    void QuestHelpOpen();
    void ChildCallButton();
    void ChildEatButton();
    void ChildUncallButton();
    void ChildSpecialButton();

    // Test controls.
    void ExpButton();
    void SleepProgressButton(int value);
    // Adds `value` season minutes to the current season's time.
    void SeasonProgressButton(float value);
    // Grows the child by `value`.
    void ChildProgressButton(float value);

    // Bars.
    void HealthBarUpdate();
    void HungryBarUpdate();
    void SleepBarUpdate();
    // The health of the animal the enemy bar shows (the player manager's aiTarget): a rise
    // (a new target) shows at once, a fall is smoothed.
    void EnemyBarUpdate();
    void EXPBarUpdate();
    void LevelBarUpdate();
    // Both arguments are ignored: the cold bar always shows the value at once.
    void FreezeBarUpdate(float speed, bool isInstant);
    static Routine BarUpdateSmoother(Handle<Image> main, Handle<Image> anim, float startFill, float endFill,
                                     float speed);

    void LevelUp();
    void Aggro();
    // The child's stage progress on the inside bar (stage 1; stage 2 inside a hollow) or
    // the outside bar (stage 2 outside), animated from the fill it shows.
    void ChildBarUpdate(bool needSatisfied);
    // Shows the picture of the child's current need on the need icon, if it has one.
    void ChildNeedUpdate();
    void ChildRelease();
    void ChildReleaseEnd();
    // The shown texts that come from the language tables follow the new language.
    void OnLanguageChange();

    // Block screen (BlockScreen.cpp).
    void BlockScreen(ActionPauseType type);
    // The same with the pause type's value (the console's `call`).
    void BlockScreenByValue(int type);
    Routine BlockScreenOn();
    Routine BlockScreenOff();

    // Whether the HUD is open (its object active).
    bool IsOpen() const;
    // No action button acts while the squirrel lies dead or asleep, or a block screen is up.
    bool ActionsBlocked() const;

private:
    void UpdateBorder(Animation* border, float endFill) const;
    void SmoothBar(const Handle<Image>& main, const Handle<Image>& anim, RoutineHandle& smoother,
                   float endFill);
    Routine LevelUpState();
    Routine AggroTextCor();
    void SetBlockCaption();
    void SetBlockAlpha(float alpha);
    void ShowBlockScreenImage(bool shown);
    void EndBlock();
    static void CameraToOrbitTarget();

    RoutineHandle blockScreenCor_;  // the block's fade in progress; one block at a time
    float blockAlpha_ = 0.0f;
};

}  // namespace ho
