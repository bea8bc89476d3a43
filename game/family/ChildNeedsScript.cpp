/*
 * Draws the child's needs, rewards the actions that meet them and keeps the HUD's child controls
 * in step with the child. NeedsGen picks a need that IsSatisfied allows, stores it in curNeed and
 * has the HUD show it; ReportProgress compares a reported action with curNeed, clears it on a
 * match and passes the progress to the child manager. ChildThirst and ReportProgress share
 * isChildThirst: the first sets it, a reported drink clears it, and while it is set the drink need
 * can be drawn. BarsActivity separately reapplies the visibility of bars, buttons and icon, so
 * state changes made elsewhere need no notification here.
 */
#include "game/family/ChildNeedsScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Managers.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestSpawner.h"
#include "game/seasons/SeasonManager.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"

namespace ho {
namespace {

constexpr float TICK = 0.1f;         // seconds between two passes of the needs and the HUD
constexpr double STAGE_POLL = 1.0;   // seconds between two looks for a child
constexpr double THIRST_POLL = 0.5;  // seconds between two looks at a thirst

int Index(ChildNeed need) {
    return static_cast<int>(need);
}

// The child is away or hidden: its need is not shown over it.
bool NeedHidden(ChildState state) {
    return state == ChildState::BACK_SITTING || state == ChildState::DISAPPEARING ||
           state == ChildState::DISABLED || state == ChildState::SUMMON;
}

void SetShown(const Handle<Button>& button, bool shown) {
    if (button)
        button->gameObject().SetActive(shown);
}

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

void ChildNeedsScript::Reflect(Reflector& r) {
    r.Field("childNeedChance", childNeedChance);
    r.Field("curNeed", curNeed);
    r.Field("childNeedPause", childNeedPause);
    r.Field("childNeedUpdateInterval", childNeedUpdateInterval);
    r.Field("childNeedUpdateCooldown", childNeedUpdateCooldown);
    r.Field("isChildThirst", isChildThirst);
    r.Field("childThirstInterval", childThirstInterval);
    r.Method("ReportProgress", this, &ChildNeedsScript::ReportProgress);
}

void ChildNeedsScript::Start() {
    StartRoutine(NeedsGen());
    StartRoutine(ChildThirst());
    StartRoutine(BarsActivity());
}

// Tells whether the need is possible, not whether it has been met. At stage 0 nothing is possible,
// at stage 1 only the three foods, and at stage 2 also the attacks and, during a thirst, the
// drink.
bool ChildNeedsScript::IsSatisfied(ChildNeed need) const {
    const int stage = Managers::childManager ? Managers::childManager->childStage : 0;
    switch (need) {
        case ChildNeed::EAT_ACORN:
        case ChildNeed::EAT_BERRY:
        case ChildNeed::EAT_MUSHROOM:
            return stage >= 1;
        case ChildNeed::ATTACK_MOUSE:
        case ChildNeed::ATTACK_SNAKE:
        case ChildNeed::ATTACK_BADGER:
            return stage == 2;
        case ChildNeed::DRINK:
            return stage == 2 && isChildThirst;
        case ChildNeed::SLEEP:
        case ChildNeed::NONE:
            break;
    }
    return false;
}

void ChildNeedsScript::ReportProgress(ChildNeed need) {
    ChildManager* cm = Managers::childManager.get();
    if (!cm || need == ChildNeed::NONE)
        return;
    // Any drink ends the thirst, whether or not it was the shown need; ChildThirst notices at its
    // next poll and starts counting toward the next one.
    if (need == ChildNeed::DRINK)
        isChildThirst = false;
    const bool shown = need == curNeed;
    float multiplier = 1.0f;
    if (shown) {
        if (Managers::soundManager)
            Managers::soundManager->PlayAudioClip(static_cast<int>(SoundIndex::CHILD_NEED));
        QuestSpawner::Send(QuestEvent::CHILD_GROW_ACTION);
        multiplier = cm->childNeedMultiplier;
        // With no current need, NeedsGen may draw again on its next pass instead of waiting out
        // the update interval.
        curNeed = ChildNeed::NONE;
    }
    // NONE (-1) has already returned above, so the index cannot wrap round; a kind beyond the end
    // of the list simply earns 0.
    const size_t i = static_cast<size_t>(Index(need));
    const float base = i < cm->progressForNeeds.size() ? cm->progressForNeeds[i] : 0.0f;
    // The product is cut to a whole number after multiplying: a base of 2.5 gives 7 for the shown
    // need at multiplier 3 (7.5 cut), and 2 otherwise.
    cm->AddStageProgress(static_cast<float>(static_cast<int>(multiplier * base)), shown);
}

// ---- choosing needs ---------------------------------------------------------------------

float ChildNeedsScript::Chance(ChildNeed need) const {
    const size_t i = static_cast<size_t>(Index(need));
    return need != ChildNeed::NONE && i < childNeedChance.size() ? childNeedChance[i] : 0.0f;
}

bool ChildNeedsScript::Drawable(ChildNeed need, ChildNeed last) const {
    // The test for a chance above 0 matters beyond AnyToDraw: NeedsGen accepts a random value
    // equal to the chance, so a value of 0 would otherwise let through a need meant never to come.
    return need != last && Chance(need) > 0.0f && IsSatisfied(need);
}

bool ChildNeedsScript::AnyToDraw(ChildNeed last) const {
    for (int i = 0; i < CHILD_NEED_KINDS; ++i)
        if (Drawable(static_cast<ChildNeed>(i), last))
            return true;
    return false;
}

// One draw a frame until one is taken: a need is drawn uniformly and taken with its
// chance, if the child can have it and it is not the last one. Where no need could be
// taken (every possible one has chance 0, or the only one is the last) nothing is drawn,
// and the next pass tries again.
Routine ChildNeedsScript::NeedsGen() {
    ChildNeed last = ChildNeed::NONE;
    for (;;) {
        const ChildManager* cm = Managers::childManager.get();
        if (!cm || cm->childStage == 0) {
            co_await WaitSeconds(STAGE_POLL);
            continue;
        }
        WindowGame* hud = WindowManager::Hud();
        // An unmet need is replaced once the interval is over, but only if another can be drawn;
        // until then it stays current.
        const bool due = curNeed == ChildNeed::NONE || childNeedUpdateCooldown >= childNeedUpdateInterval;
        if (due && hud && hud->childIconImage && AnyToDraw(last)) {
            childNeedUpdateCooldown = 0.0f;
            hud->childIconImage->SetEnabled(false);
            ChildNeed drawn = ChildNeed::NONE;
            // Asked again for every draw because frames pass in between: if the stage or the
            // thirst changes so that nothing is left to draw, the loop ends instead of spinning
            // forever. curNeed then keeps its earlier value.
            while (drawn == ChildNeed::NONE && AnyToDraw(last)) {
                const auto need = static_cast<ChildNeed>(Random::Range(0, CHILD_NEED_KINDS));
                co_await NextFrame();
                // Drawable is tested after the frame's wait, so the need is judged by the child's
                // stage and thirst as they are now, not as they were when it was drawn.
                if (Random::value() <= Chance(need) && Drawable(need, last))
                    drawn = need;
            }
            if (drawn != ChildNeed::NONE) {
                curNeed = last = drawn;
                // The need already counts during this pause: an action reported before the icon
                // appears still earns the multiplier.
                co_await WaitSeconds(childNeedPause);
            }
        }
        // Both pointers are fetched anew because the waits above may have outlasted the objects;
        // curNeed is checked again below since it may have been met meanwhile.
        hud = WindowManager::Hud();
        cm = Managers::childManager.get();
        if (curNeed != ChildNeed::NONE && hud && hud->childIconImage && cm &&
            !hud->childBarInside.IsEnable() && !NeedHidden(cm->state))
            hud->ChildNeedUpdate();
        // Counts passes, not measured time: 300 s at 0.1 s a pass is about 3000 passes, and the
        // pause after a new need is not included.
        if (childNeedUpdateCooldown < childNeedUpdateInterval)
            childNeedUpdateCooldown += TICK;
        co_await WaitSeconds(TICK);
    }
}

// Thirst ends only with a drink; the next one comes 10 to 10.5 s later.
Routine ChildNeedsScript::ChildThirst() {
    // Runs whatever the stage, so a child that reaches stage 2 may already be thirsty; IsSatisfied
    // keeps the drink from being drawn before that.
    for (;;) {
        if (!isChildThirst) {
            co_await WaitSeconds(childThirstInterval);
            isChildThirst = true;
        }
        while (isChildThirst)
            co_await WaitSeconds(THIRST_POLL);
    }
}

// ---- the HUD's child controls -----------------------------------------------------------

Routine ChildNeedsScript::BarsActivity() {
    for (;;) {
        ShowHudControls();
        co_await WaitSeconds(TICK);
    }
}

void ChildNeedsScript::ShowHudControls() const {
    const ChildManager* cm = Managers::childManager.get();
    const PlayerManager* pm = Managers::playerManager.get();
    WindowGame* hud = WindowManager::Hud();
    if (!cm || !pm || !hud)
        return;
    // Without a season manager the season counts as not winter, and the controls stay available.
    const bool winter = Managers::seasonManager && Managers::seasonManager->curSeason == Season::WINTER;
    const int stage = cm->childStage;
    if (stage <= 0 || stage > 2 || winter) {
        ChildManager::HideChildBarsAndButtons();
        return;
    }
    const ChildState state = cm->state;
    // A small child has only its need icon, shown while it sits in the nest; the bars and buttons
    // are left as they are.
    if (stage == 1) {
        SetShown(hud->childIconBillboard, state == ChildState::NEST_SITTING);
        return;
    }
    // In a hollow an older child has only the inside bar, and only while in the nest. NeedsGen
    // reads that bar's state and leaves the icon alone while it is on.
    if (pm->insideHouse) {
        hud->childBarInside.IsEnable(state == ChildState::NEST_SITTING);
        hud->childBarOutside.IsEnable(false);
        SetShown(hud->childCallButton, false);
        SetShown(hud->childUncallButton, false);
        SetShown(hud->childIconBillboard, false);
        return;
    }
    hud->childBarInside.IsEnable(false);
    // The figure's shrink and regrow switches childButtonsEnable off, so the child cannot be
    // called or sent away halfway through. The icon and the outside bar keep their last state
    // until it is on again.
    if (!pm->playerScript || !pm->playerScript->childButtonsEnable) {
        SetShown(hud->childCallButton, false);
        SetShown(hud->childUncallButton, false);
        return;
    }
    SetShown(hud->childIconBillboard, !NeedHidden(state));
    const bool away = state == ChildState::DISABLED;
    // Outside, the nest state lasts only until the figure's own routine disables it; meanwhile
    // neither button is offered. Afterwards call appears for a child that is away, uncall and the
    // outside bar for one that is out.
    const bool home = state == ChildState::NEST_SITTING;
    SetShown(hud->childCallButton, away);
    SetShown(hud->childUncallButton, !away && !home);
    hud->childBarOutside.IsEnable(!away && !home);
}

}  // namespace ho
