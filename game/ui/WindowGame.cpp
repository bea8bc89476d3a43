/*
 * Runs the in-game HUD: it turns button presses into calls on the player, the managers or the
 * messenger, and turns the managers' numbers into bars, texts and icons. The bar methods read the
 * current values themselves, so callers just announce a change, and Open calls them again to catch
 * up on what happened while the HUD was hidden. Animated parts run as routines whose handles are
 * kept, so that a new run replaces the old one. Most player buttons first pass ActionsBlocked,
 * which depends on the black screen and on the player's `isDead` and `sleeping` flags.
 */
#include "game/ui/WindowGame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/animals/AIScript.h"
#include "game/core/GameEvent.h"
#include "game/core/Managers.h"
#include "game/core/Messenger.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"
#include "game/family/ChildManager.h"
#include "game/family/ChildNeedsScript.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestKind.h"
#include "game/quests/QuestSpawner.h"
#include "game/seasons/SeasonManager.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowMenu.h"
#include "game/ui/WindowQuestHelp.h"

namespace ho {
namespace {

constexpr float SMOOTH_STEPS = 50.0f;  // steps of a vital or enemy bar's smoothing
// Fifty steps with this wait ask for 50 * 0.01 = half a second for a full run, whatever the
// distance.
constexpr double SMOOTH_WAIT = 0.01;   // seconds between them
constexpr int LEVEL_UP_TEXT = 11;      // dynamicTexts: "You have reached Level {0}!..."
// From clear to opaque takes about 1 / 0.05 = 20 steps, so with the wait below each fade lasts
// about a second.
constexpr float AGGRO_ALPHA_STEP = 0.05f;
constexpr double AGGRO_ALPHA_WAIT = 0.05;

// A maximum of zero gives an empty bar instead of a division by zero. The casts keep the fraction:
// 30 of 120 is 0.25.
float Fraction(int cur, int max) {
    return max != 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f;
}

// A missing image reads as empty, so callers can compare fills without testing the handle first.
float Fill(const Handle<Image>& image) {
    return image ? image->fillAmount : 0.0f;
}

void SetFill(const Handle<Image>& image, float fill) {
    if (image)
        image->fillAmount = fill;
}

// Leaves the animation at a chosen moment instead of wherever it was interrupted. `animation` must
// not be null; the callers test it.
void Rewind(Animation* animation, float time) {
    animation->Sample(time);
    animation->Stop();
}

}  // namespace

// The strings are the names seen from outside and need not match the C++ ones: "Open" leads to
// OpenWithoutCaller, which needs no window argument, and "BlockScreen" to BlockScreenByValue.
// Renaming a method leaves its outside name alone; changing a string does not.
void WindowGame::Reflect(Reflector& r) {
    r.Field("callbackWindow", callbackWindow);
    r.Property<bool>("isOpen", [this] { return IsOpen(); });
    r.Field("curSpecialImage", curSpecialImage);
    r.Field("specialImages", specialImages);
    r.Field("curChildSpecialImage", curChildSpecialImage);
    r.Field("childSpecialImages", childSpecialImages);
    r.Field("pickSprites", pickSprites);
    r.Field("blockScreenOn", blockScreenOn);
    r.Field("blockScreenText", blockScreenText);
    r.Field("blockAdviceObj", blockAdviceObj);
    r.Field("pauseType", pauseType);
    r.Field("actionProgressBar", actionProgressBar);
    r.Field("actionProgressText", actionProgressText);
    r.Field("actionProgressObj", actionProgressObj);
    r.Field("questHelpOpen", questHelpOpen);
    r.Field("questHelpOpenAnimation", questHelpOpenAnimation);
    r.Field("aggroText", aggroText);
    r.Field("aggroTextInterval", aggroTextInterval);
    r.Field("percentBorderAlarm", percentBorderAlarm);
    r.Field("healthBar", healthBar);
    r.Field("healthBarAnim", healthBarAnim);
    r.Field("healthBorderAnim", healthBorderAnim);
    r.Field("hungryBar", hungryBar);
    r.Field("hungryBarAnim", hungryBarAnim);
    r.Field("hungryBorderAnim", hungryBorderAnim);
    r.Field("sleepBar", sleepBar);
    r.Field("sleepBorderAnim", sleepBorderAnim);
    r.Field("levelText", levelText);
    r.Field("enemyHealthBar", enemyHealthBar);
    r.Field("enemyHealthBarAnim", enemyHealthBarAnim);
    r.Field("freezeBar", freezeBar);
    r.Field("expBarUI", expBarUI);
    r.Field("childBarOutside", childBarOutside);
    r.Field("childBarInside", childBarInside);
    r.Field("childIconBillboard", childIconBillboard);
    r.Field("childIconImage", childIconImage);
    r.Field("childNeedSprites", childNeedSprites);
    r.Field("childCallButton", childCallButton);
    r.Field("childUncallButton", childUncallButton);
    r.Field("childEatButton", childEatButton);
    r.Field("childGrowScreenBlock", childGrowScreenBlock);
    r.Field("levelUpAnim", levelUpAnim);
    r.Field("levelUpPanel", levelUpPanel);
    r.Field("questProgress", questProgress);
    r.Field("questName", questName);
    r.Field("questReward", questReward);
    r.Field("houseNestText", houseNestText);
    r.Field("houseNestPanel", houseNestPanel);
    r.Method("Open", this, &WindowGame::OpenWithoutCaller);
    r.Method("BackClose", this, &WindowGame::BackClose);
    r.Method("StopAnimations", this, &WindowGame::StopAnimations);
    r.Method("AttackButton", this, &WindowGame::AttackButton);
    r.Method("AttackPressed", this, &WindowGame::AttackPressed);
    r.Method("EatButton", this, &WindowGame::EatButton);
    r.Method("PickButton", this, &WindowGame::PickButton);
    r.Method("JumpButton", this, &WindowGame::JumpButton);
    r.Method("SpecialButton", this, &WindowGame::SpecialButton);
    r.Method("MenuButton", this, &WindowGame::MenuButton);
    r.Method("QuestCancelButton", this, &WindowGame::QuestCancelButton);
    r.Method("QuestHelpOpen", this, &WindowGame::QuestHelpOpen);
    r.Method("ChildCallButton", this, &WindowGame::ChildCallButton);
    r.Method("ChildEatButton", this, &WindowGame::ChildEatButton);
    r.Method("ChildUncallButton", this, &WindowGame::ChildUncallButton);
    r.Method("ChildSpecialButton", this, &WindowGame::ChildSpecialButton);
    r.Method("ExpButton", this, &WindowGame::ExpButton);
    r.Method("SleepProgressButton", this, &WindowGame::SleepProgressButton);
    r.Method("SeasonProgressButton", this, &WindowGame::SeasonProgressButton);
    r.Method("ChildProgressButton", this, &WindowGame::ChildProgressButton);
    r.Method("HealthBarUpdate", this, &WindowGame::HealthBarUpdate);
    r.Method("HungryBarUpdate", this, &WindowGame::HungryBarUpdate);
    r.Method("SleepBarUpdate", this, &WindowGame::SleepBarUpdate);
    r.Method("EnemyBarUpdate", this, &WindowGame::EnemyBarUpdate);
    r.Method("EXPBarUpdate", this, &WindowGame::EXPBarUpdate);
    r.Method("LevelBarUpdate", this, &WindowGame::LevelBarUpdate);
    r.Method("FreezeBarUpdate", this, &WindowGame::FreezeBarUpdate);
    r.Method("LevelUp", this, &WindowGame::LevelUp);
    r.Method("Aggro", this, &WindowGame::Aggro);
    r.Method("ChildBarUpdate", this, &WindowGame::ChildBarUpdate);
    r.Method("ChildNeedUpdate", this, &WindowGame::ChildNeedUpdate);
    r.Method("ChildRelease", this, &WindowGame::ChildRelease);
    r.Method("ChildReleaseEnd", this, &WindowGame::ChildReleaseEnd);
    r.Method("OnLanguageChange", this, &WindowGame::OnLanguageChange);
    r.Method("BlockScreen", this, &WindowGame::BlockScreenByValue);
}

// Looks at the whole hierarchy, so the HUD also counts as closed when a parent is inactive. The
// animated bar updates test this before they start anything.
bool WindowGame::IsOpen() const {
    return gameObject().activeInHierarchy();
}

// ---- window contract -------------------------------------------------------------------

void WindowGame::Open(IWindow* callback_window) {
    // A caller that is null or no Component leaves the remembered window as it was, so opening
    // without a caller does not forget the way back.
    if (auto* caller = dynamic_cast<Component*>(callback_window))
        callbackWindow = caller;
    // Must come before the bar updates below: those that animate do nothing, or just refresh their
    // border, while the window is closed.
    gameObject().SetActive(true);
    if (blockScreenOn) {
        // The old routine is stopped first, so that a single BlockScreenOff works on the black
        // screen after reopening.
        StopRoutine(blockScreenCor_);
        blockScreenCor_ = StartRoutine(BlockScreenOff());
    }
    HealthBarUpdate();
    HungryBarUpdate();
    SleepBarUpdate();
    EXPBarUpdate();
    LevelBarUpdate();
    // The arguments have no effect here; FreezeBarUpdate ignores both and reads the player's cold
    // itself.
    FreezeBarUpdate(0.0f, true);
    if (Managers::soundManager)
        Managers::soundManager->MainSound(true);
}

void WindowGame::OpenWithoutCaller() {
    Open(nullptr);
}

// The caller is opened before this window goes inactive and is handed this window as its own
// caller. With no caller remembered, the HUD just closes.
void WindowGame::BackClose() {
    if (auto* caller = dynamic_cast<IWindow*>(callbackWindow.get()))
        caller->Open(this);
    StopAnimations();
    gameObject().SetActive(false);
}

// Puts looping or half-finished effects into a resting state before the HUD is left or covered.
// Borders and the quest help animation go back to their start, the level banner to its end, and
// the panels of the banner and the warning are hidden outright.
void WindowGame::StopAnimations() {
    for (const Handle<Animation>& animation :
         {healthBorderAnim, hungryBorderAnim, sleepBorderAnim, questHelpOpenAnimation})
        if (animation && animation->isPlaying())
            Rewind(animation.get(), 0.0f);
    if (levelUpAnim && levelUpAnim->isPlaying())
        Rewind(levelUpAnim.get(), levelUpAnim->clipLength());
    if (levelUpPanel)
        levelUpPanel->SetActive(false);
    // The warning's panel is the text's parent, the same object AggroTextCor switches on.
    if (aggroText && aggroText->gameObject().parent())
        aggroText->gameObject().parent()->SetActive(false);
}

// ---- buttons ---------------------------------------------------------------------------

namespace {

// Gives null without a player manager or once the player script is gone, so each button tests the
// result before using it.
PlayerScript* Squirrel() {
    return Managers::playerManager ? Managers::playerManager->playerScript.get() : nullptr;
}

}  // namespace

// The player's actions check their own guards (an action pause, the ground underfoot), but
// some, such as sleeping or leaving a hollow, would still run behind the black screen of a
// sleep or a death, where the player can neither see nor mean them.
bool WindowGame::ActionsBlocked() const {
    // Without a player manager the black screen alone decides.
    const PlayerManager* pm = Managers::playerManager.get();
    return blockScreenOn || (pm && (pm->isDead || pm->sleeping));
}

void WindowGame::AttackButton() {
    if (PlayerScript* squirrel = Squirrel(); squirrel && !ActionsBlocked())
        squirrel->AttackButton();
}

// Unlike the other attack method, this one does not return early when actions are blocked: it
// writes false instead. A button held down when the screen goes black is thus let go by the next
// call, be it a press or a release.
void WindowGame::AttackPressed(bool isPressed) {
    if (PlayerScript* squirrel = Squirrel())
        squirrel->attackButtonPressed = isPressed && !ActionsBlocked();
}

void WindowGame::EatButton() {
    if (PlayerScript* squirrel = Squirrel(); squirrel && !ActionsBlocked())
        squirrel->EatButton();
}

void WindowGame::PickButton() {
    if (PlayerScript* squirrel = Squirrel(); squirrel && !ActionsBlocked())
        squirrel->PickButton();
}

void WindowGame::JumpButton() {
    if (Managers::playerManager && Managers::playerManager->playerMove && !ActionsBlocked())
        Managers::playerManager->playerMove->JumpButton();
}

// One button with many meanings: the state kept by WindowManager picks the action at the moment of
// the press. States without a case here do nothing.
void WindowGame::SpecialButton() {
    WindowManager* wm = Managers::windowManager.get();
    if (!wm || ActionsBlocked())
        return;
    // May be null; the cases that need the player test it, while the child's meal goes through the
    // messenger and works without it.
    PlayerScript* squirrel = Squirrel();
    using State = WindowManager::SpecialButtonState;
    switch (wm->specialButtonState) {
        case State::ENTER_HOME:
            if (squirrel)
                squirrel->EnterHouseButton();
            break;
        case State::EXIT_HOME:
            if (squirrel)
                squirrel->ExitHouseButton();
            break;
        case State::SLEEP:
            if (squirrel)
                squirrel->SleepButton();
            break;
        case State::FAMILY_CREATE:
            if (squirrel)
                squirrel->FamilyCreateButton();
            break;
        case State::DRINK:
            if (squirrel)
                squirrel->DrinkingButton();
            break;
        case State::CHILD_CREATE:
            if (squirrel)
                squirrel->ChildCreateButton();
            break;
        case State::SNOW_HEAP:
            if (squirrel)
                squirrel->SnowHeapButton();
            break;
        case State::CHILD_EAT:
            // The event goes out first, then the button is hidden and its state disabled, so that
            // a further press falls through to the default case and does not feed again.
            Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON);
            wm->HideSpecialButton();
            wm->specialButtonState = State::DISABLE;  // the child-eat picture stays on the hidden button
            break;
        default:
            break;
    }
}

// The HUD passes itself to the menu as the caller, so the menu has a window to go back to; Open
// then starts the main sound again. Animations are stopped while the HUD is still active, before
// it is hidden.
void WindowGame::MenuButton() {
    if (Managers::soundManager) {
        Managers::soundManager->MainSound(false);
        Managers::soundManager->PlayAudioClip(static_cast<int>(SoundIndex::MENU_CLICK));
    }
    StopAnimations();
    if (WindowMenu* menu = WindowManager::Menu())
        menu->Open(this);
    gameObject().SetActive(false);
}

// The button is locked before the quest is ended, so it cannot be clicked again for the same
// quest, and the progress line is emptied rather than left with the old count.
void WindowGame::QuestCancelButton() {
    if (Managers::windowManager && Managers::windowManager->questCancelButton)
        Managers::windowManager->questCancelButton->interactable = false;
    if (questProgress)
        questProgress->text.clear();
    if (QuestSpawner* spawner = QuestSpawner::Current())
        spawner->QuestCompleted(-1, true);
}

// Over the HUD, which stays open beneath; its way back opens the HUD again, which starts
// the music again. Without a running quest (its button is then locked) nothing happens,
// so the music is not left off.
void WindowGame::QuestHelpOpen() {
    WindowQuestHelp* help =
        Managers::windowManager ? Managers::windowManager->windowQuestHelp.get() : nullptr;
    const QuestSpawner* spawner = QuestSpawner::Current();
    // All three are tested before the sound is touched, so an early return leaves everything as it
    // was.
    if (!help || !spawner || !spawner->curQuest)
        return;
    if (Managers::soundManager) {
        Managers::soundManager->MainSound(false);
        Managers::soundManager->PlayAudioClip(static_cast<int>(SoundIndex::MENU_CLICK));
    }
    StopAnimations();
    help->Open(this);
}

// The child's buttons send events instead of calling the child, so this window needs no handle to
// it. While actions are blocked the event is dropped, not kept for later.
void WindowGame::ChildCallButton() {
    if (!ActionsBlocked())
        Messenger<>::Broadcast(GameEvent::CHILD_CALL_BUTTON);
}

// Sends the same event as the special button in its CHILD_EAT state, but leaves that button and
// its state alone.
void WindowGame::ChildEatButton() {
    if (!ActionsBlocked())
        Messenger<>::Broadcast(GameEvent::CHILD_EAT_BUTTON);
}

void WindowGame::ChildUncallButton() {
    if (!ActionsBlocked())
        Messenger<>::Broadcast(GameEvent::CHILD_UNCALL_BUTTON);
}

void WindowGame::ChildSpecialButton() {
    if (!ActionsBlocked())
        Messenger<>::Broadcast(GameEvent::CHILD_SPECIAL_BUTTON);
}

// Gives a fixed 100 experience directly through the player manager. Like the progress methods
// below, it does not ask ActionsBlocked.
void WindowGame::ExpButton() {
    if (Managers::playerManager)
        Managers::playerManager->ExpGain(100);
}

// The value is added as it comes, without limits, and a negative one takes time off the counter.
void WindowGame::SeasonProgressButton(float value) {
    if (Managers::seasonManager)
        Managers::seasonManager->curSeason_Cooldown_Mins += value;
}

void WindowGame::ChildProgressButton(float value) {
    if (Managers::childManager)
        Managers::childManager->AddStageProgress(value, false);
}

void WindowGame::SleepProgressButton(int value) {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    // Keeps sleep within 0 and its maximum: 90 + 20 of 100 stops at 100, and 10 - 20 stops at 0.
    // The field is written directly, so the bar has to be refreshed by hand afterwards.
    pm->curSleep = std::clamp(pm->curSleep + value, 0, pm->maxSleep);
    SleepBarUpdate();
}

// ---- bars ------------------------------------------------------------------------------

void WindowGame::UpdateBorder(Animation* border, float endFill) const {
    // The border plays while the fill is at or below the alarm level, the level itself included.
    // With an alarm level of 0.25, 20 of 100 starts it and 30 of 100 rewinds it.
    if (!border)
        return;
    if (percentBorderAlarm >= endFill) {
        // A border already playing is left to run; starting it on each update would throw it back
        // to its first frame.
        if (!border->isPlaying())
            border->Play();
    } else {
        Rewind(border, 0.0f);
    }
}

void WindowGame::SmoothBar(const Handle<Image>& main, const Handle<Image>& anim, RoutineHandle& smoother,
                           float endFill) {
    // Two smoothers on the same images would pull them in different directions, so the running one
    // is stopped first. The new one starts from the fill now on screen, which may be halfway
    // through the last change, so the bar does not jump back. `smoother` must be the handle that
    // belongs to these images.
    StopRoutine(smoother);
    smoother = StartRoutine(BarUpdateSmoother(main, anim, Fill(main), endFill, SMOOTH_STEPS));
}

// The border follows the value even while the HUD is closed, but the smoothing needs it open; Open
// calls this again to bring the bar up to date.
void WindowGame::HealthBarUpdate() {
    const PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    float endFill = Fraction(pm->curHealth, pm->maxHealth);
    UpdateBorder(healthBorderAnim.get(), endFill);
    if (IsOpen())
        SmoothBar(healthBar, healthBarAnim, healthBarSmoother, endFill);
}

// Works as HealthBarUpdate does, with its own images and its own smoother handle, so hunger and
// health can move at the same time.
void WindowGame::HungryBarUpdate() {
    const PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    float endFill = Fraction(pm->curHungry, pm->maxHungry);
    UpdateBorder(hungryBorderAnim.get(), endFill);
    if (IsOpen())
        SmoothBar(hungryBar, hungryBarAnim, hungryBarSmoother, endFill);
}

// Sets the fill at once, with no routine, and so needs no test for an open window.
void WindowGame::SleepBarUpdate() {
    const PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    float endFill = Fraction(pm->curSleep, pm->maxSleep);
    UpdateBorder(sleepBorderAnim.get(), endFill);
    SetFill(sleepBar, endFill);
}

// Shows the health of the player's current target; without one the bar stays as it last was.
void WindowGame::EnemyBarUpdate() {
    const PlayerManager* pm = Managers::playerManager.get();
    const AIScript* target = pm ? pm->aiTarget.get() : nullptr;
    if (!target)
        return;
    float endFill = Fraction(target->curHealth, target->maxHealth);
    // A rise is shown at once and only losses are smoothed. If the bar stands at 0.2 and the
    // target has 50 of 50, it jumps to 1.0, and the smoother then starts with equal ends and just
    // sets both images.
    if (Fill(enemyHealthBar) < endFill)
        SetFill(enemyHealthBar, endFill);
    if (IsOpen())
        SmoothBar(enemyHealthBar, enemyHealthBarAnim, enemyHealthBarSmoother, endFill);
}

// Each loop also stops after one step more than the smoothing has: a difference too small
// to move a float fill would otherwise keep the routine going for ever.
Routine WindowGame::BarUpdateSmoother(Handle<Image> main, Handle<Image> anim, float startFill, float endFill,
                                      float speed) {
    // The handles are parameters by value because the routine lives on after the call that started
    // it. They are tested again on each pass, since an image may go away during a wait.
    const int maxSteps = static_cast<int>(speed) + 1;
    if (startFill < endFill) {
        // On a rise the `anim` image marks the goal at once and the main one climbs to it. From
        // 0.2 to 0.7 the step is 0.5 / 50 = 0.01.
        SetFill(anim, endFill);
        SetFill(main, startFill);
        const float step = (endFill - startFill) / speed;
        // Goes on while at least one whole step is left, so the main fill does not run past the
        // goal.
        for (int i = 0; i < maxSteps && main && Fill(anim) >= Fill(main) + step; ++i) {
            SetFill(main, Fill(main) + step);
            co_await WaitSeconds(SMOOTH_WAIT);
        }
        // Closes the remainder of less than a step and any rounding left by the repeated
        // additions.
        SetFill(main, Fill(anim));
    } else if (startFill > endFill) {
        // On a loss the roles are swapped: the main image shows the new value at once and the
        // `anim` image drains down to it, which leaves the lost part visible for a moment.
        SetFill(main, endFill);
        SetFill(anim, startFill);
        const float step = (startFill - endFill) / speed;
        for (int i = 0; i < maxSteps && anim && Fill(main) <= Fill(anim) - step; ++i) {
            SetFill(anim, Fill(anim) - step);
            co_await WaitSeconds(SMOOTH_WAIT);
        }
        SetFill(anim, Fill(main));
    } else {
        // Nothing to animate, but `anim` may still trail from a smoother that was just stopped, so
        // both images are set.
        SetFill(main, endFill);
        SetFill(anim, endFill);
    }
}

// Has no way of being told about a new level; it infers one from the shown fill being above the
// new fraction.
void WindowGame::EXPBarUpdate() {
    const PlayerManager* pm = Managers::playerManager.get();
    if (!pm || !IsOpen())
        return;
    const float endVal = Fraction(pm->curExp, pm->maxExp);
    // A full bar is taken as the end of the previous level and emptied first, so the new fraction
    // is reached by filling up from 0.
    if (Fill(expBarUI.mainFillImage) >= 1.0f) {
        SetFill(expBarUI.mainFillImage, 0.0f);
        SetFill(expBarUI.animFillImage, 0.0f);
    }
    // From 0.3 to 0.5 the bar simply runs forward. From 0.8 to 0.1 it falls through to the run by
    // way of full.
    if (Fill(expBarUI.mainFillImage) <= endVal) {
        expBarUI.SetValueSlowlyBackground(endVal, {}, {}, 1.5f);
        return;
    }
    // A level was gained: run to full, start again from empty, run to the new fraction.
    auto wrap = [this, endVal](const std::any&) {
        // Runs when the bar has reached full. `endVal` was copied into the lambda, so the second
        // run aims at the fraction known when the update was called.
        SetFill(expBarUI.mainFillImage, 0.0f);
        SetFill(expBarUI.animFillImage, 0.0f);
        expBarUI.SetValueSlowlyBackground(endVal, {}, {}, 0.7f);
    };
    expBarUI.SetValueSlowlyBackground(1.0f, wrap, {}, 0.7f);
}

void WindowGame::LevelBarUpdate() {
    if (levelText && Managers::playerManager)
        levelText->text = std::to_string(Managers::playerManager->level);
}

// Both parameters are unnamed and unused; the cold is read from the player's own stats.
void WindowGame::FreezeBarUpdate(float, bool) {
    const PlayerManager* pm = Managers::playerManager.get();
    if (!pm || !IsOpen())
        return;
    // The bar belongs to winter. A missing season manager counts as another season and switches it
    // off as well.
    if (!Managers::seasonManager || Managers::seasonManager->curSeason != Season::WINTER) {
        freezeBar.IsEnable(false);
        return;
    }
    const FreezeStats& cold = pm->freezeStats;
    freezeBar.IsEnable(true);
    // A maximum of zero shows an empty bar instead of dividing by it. The alarm below is given the
    // raw amount, not this fraction.
    freezeBar.SetValueInstant(cold.maxFreeze != 0.0f ? cold.curFreeze / cold.maxFreeze : 0.0f);
    freezeBar.UpdateAlarmAnimation(cold.curFreeze, 0.0f);
}

// ---- banner, warning, child ------------------------------------------------------------

void WindowGame::LevelUp() {
    // A level gained while the HUD is closed shows no banner, and none is kept for later.
    if (!IsOpen() || !levelUpPanel || !Managers::playerManager)
        return;
    // The text is written before the panel is shown, so the banner does not appear with the
    // previous level in it.
    if (Text* label = levelUpPanel->GetComponentInChildren<Text>(true))
        label->text = LanguageScript::Format(LanguageScript::Get(LanguageScript::dynamicTexts, LEVEL_UP_TEXT),
                                             Managers::playerManager->level);
    levelUpPanel->SetActive(true);
    if (levelUpAnim) {
        // Goes back to the first frame, so a banner still running from an earlier level starts
        // over.
        levelUpAnim->Sample(0.0f);
        levelUpAnim->Play();
    }
    StartRoutine(LevelUpState());
}

// Polls the clip once a frame and hides the panel when it ends. StopAnimations stops the clip,
// which ends this wait too.
Routine WindowGame::LevelUpState() {
    while (levelUpAnim && levelUpAnim->isPlaying())
        co_await NextFrame();
    if (levelUpPanel)
        levelUpPanel->SetActive(false);
}

// A new warning replaces the running one and starts again from transparent, so two routines do not
// fight over the text's alpha.
void WindowGame::Aggro() {
    StopRoutine(curAggroText);
    curAggroText = StartRoutine(AggroTextCor());
}

Routine WindowGame::AggroTextCor() {
    if (!aggroText)
        co_return;
    // The panel is kept as a handle because the waits below span many frames, in which it may go
    // away.
    Handle<GameObject> panel = aggroText->gameObject().parent();
    if (panel)
        panel->SetActive(true);
    Color red{1.0f, 0.0f, 0.0f, 0.0f};
    aggroText->color = red;
    // The text is tested again after the waits, here and in the fade below, because it may be
    // destroyed while the routine sleeps.
    while (aggroText && aggroText->color.a < 1.0f) {
        aggroText->color.a += AGGRO_ALPHA_STEP;
        co_await WaitSeconds(AGGRO_ALPHA_WAIT);
    }
    if (!aggroText)
        co_return;
    // Repeated additions can end slightly past 1, so the colour is set to exactly opaque before
    // the hold.
    aggroText->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    // Holds in whole seconds, rounded up: an interval of 2.5 waits for seconds 0, 1 and 2, three
    // in all. Zero or less skips the hold.
    for (int seconds = 0; static_cast<float>(seconds) < aggroTextInterval; ++seconds)
        co_await WaitSeconds(1.0);
    while (aggroText && aggroText->color.a > 0.0f) {
        aggroText->color.a -= AGGRO_ALPHA_STEP;
        co_await WaitSeconds(AGGRO_ALPHA_WAIT);
    }
    if (!aggroText)
        co_return;
    if (panel)
        panel->SetActive(false);
    // The fade can end slightly below 0, so the alpha is set to exactly transparent.
    aggroText->color.a = 0.0f;
}

// The need icon comes back where the bar's animation ends.
void WindowGame::ChildBarUpdate(bool needSatisfied) {
    // Picks the bar by stage and place: stage 1 uses the inside bar, stage 2 the inside or the
    // outside one depending on whether the player is in the house, and other stages leave both
    // alone. `needSatisfied` does not affect the choice; it is just handed on when the method
    // calls itself.
    const ChildManager* cm = Managers::childManager.get();
    const PlayerManager* pm = Managers::playerManager.get();
    if (!cm || !pm)
        return;
    const float progress = cm->StageFraction();
    const UI_Bar::EndAction needIconBack = [this](const std::any&) { ChildNeedUpdate(); };
    if (cm->childStage == 1) {
        childBarInside.IsEnable(true);
        if (childIconImage)
            childIconImage->SetEnabled(false);
        // The shown fill being above the real progress, say 0.9 against 0.1, is the sign of a new
        // stage.
        if (Fill(childBarInside.mainFillImage) > progress) {
            // A new stage began: run to full, start again from empty.
            auto wrap = [this, needSatisfied](const std::any&) {
                // Emptying the bar before the repeated call is what ends the chain: 0 is not above
                // the progress, so that call takes the forward branch, with the progress read
                // afresh.
                childBarInside.SetValueInstant(0.0f);
                ChildBarUpdate(needSatisfied);
            };
            childBarInside.SetValueSlowlyBackground(1.0f, wrap, {}, 2.0f);
        } else {
            childBarInside.SetValueSlowlyBackground(
                progress,
                [this](const std::any&) {
                    // The bar makes room before the icon comes back in ChildNeedUpdate.
                    childBarInside.IsEnable(false);
                    ChildNeedUpdate();
                },
                {}, 2.0f);
        }
    } else if (cm->childStage == 2 && pm->insideHouse) {
        childBarInside.IsEnable(true);
        // Here a drop is not played as a run: the bar is set to full at once and the need icon is
        // shown without waiting.
        if (Fill(childBarInside.mainFillImage) > progress) {
            childBarInside.SetValueInstant(1.0f);
            ChildNeedUpdate();
        } else {
            if (childIconImage)
                childIconImage->SetEnabled(false);
            childBarInside.SetValueSlowlyBackground(progress, needIconBack, {}, 2.0f);
        }
    } else if (cm->childStage == 2) {
        const float fill = Fill(childBarOutside.mainFillImage);
        // A disabled outside bar takes the value without a run, so it is right when it is next
        // shown; an enabled one moves there and then brings the need icon back.
        if (!childBarOutside.IsEnable()) {
            if (fill <= progress)
                childBarOutside.SetValueInstant(progress);
        } else if (fill <= progress) {
            childBarOutside.SetValueSlowly(progress, needIconBack, {}, 1.0f);
        }
    }
}

// With no current need the icon is left as it is, not hidden. The need's number is the index into
// childNeedSprites; one beyond the list keeps the previous picture but still shows the icon.
void WindowGame::ChildNeedUpdate() {
    const ChildManager* cm = Managers::childManager.get();
    const ChildNeedsScript* needs = cm ? cm->needsScript.get() : nullptr;
    if (!needs || needs->curNeed == ChildNeed::NONE || !childIconImage)
        return;
    const auto need = static_cast<size_t>(needs->curNeed);
    if (need < childNeedSprites.size())
        childIconImage->sprite = childNeedSprites[need];
    childIconImage->SetEnabled(true);
}

// Marking the player as asleep makes ActionsBlocked true, so the player's buttons stay dead while
// the screen is covered. ChildReleaseEnd has to follow, as nothing else in this class clears the
// flag.
void WindowGame::ChildRelease() {
    if (Managers::playerManager)
        Managers::playerManager->sleeping = true;
    if (childGrowScreenBlock)
        childGrowScreenBlock->SetActive(true);
}

// Undoes ChildRelease in reverse order: the cover goes first, then the player can act again.
void WindowGame::ChildReleaseEnd() {
    if (childGrowScreenBlock)
        childGrowScreenBlock->SetActive(false);
    if (Managers::playerManager)
        Managers::playerManager->sleeping = false;
}

// Rewrites the texts that are on show now. A hidden level banner is skipped, since LevelUp formats
// its text anew each time it appears.
void WindowGame::OnLanguageChange() {
    if (levelUpPanel && levelUpPanel->activeSelf() && Managers::playerManager)
        if (Text* label = levelUpPanel->GetComponentInChildren<Text>(true))
            label->text =
                LanguageScript::Format(LanguageScript::Get(LanguageScript::dynamicTexts, LEVEL_UP_TEXT),
                                       Managers::playerManager->level);
    if (blockScreenOn)
        SetBlockCaption();
    const QuestSpawner* spawner = QuestSpawner::Current();
    // Without a spawner or a running quest the quest labels are left untouched, so an emptied
    // progress line stays empty.
    if (const IQuest* quest = spawner ? spawner->curQuest.get() : nullptr) {
        if (questProgress)
            questProgress->text =
                QuestKind::ProgressText(quest->curQuestProgress, quest->neededQuestProgress);
        if (questName)
            questName->text = QuestKind::NameText(quest->helpImageId);
    }
}

}  // namespace ho
