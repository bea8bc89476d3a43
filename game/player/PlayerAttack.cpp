// The squirrel's bite and the HUD's enemy bar that follows the fight (PlayerScript).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "game/animals/AIScript.h"
#include "game/core/Managers.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerScript.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"

namespace ho {
namespace {

constexpr int FIRST_ANIMAL_NAME = 6;    // dynamic text of AIid 0; the others follow in order
constexpr double ENEMY_BAR_POLL = 1.0;  // seconds between looks at the fight

void RefreshEnemyBar() {
    if (WindowGame* hud = WindowManager::Hud())
        hud->EnemyBarUpdate();
}

}  // namespace

void PlayerScript::AttackButton() {
    PlayerManager* pm = Managers::playerManager.get();
    // Asleep or lying dead the squirrel does not bite, whatever is pressed.
    if (!CanAct() || pm->sleeping || attackCooldown < pm->attackInterval)
        return;
    StartPause(static_cast<int>(PlayerManager::ActionPauseType::ATTACK));
    // Set before the hit test, so a bite into the air costs the full attackInterval as well.
    attackCooldown = 0.0f;
    if (Managers::soundManager)
        Managers::soundManager->PlayAudioClip(static_cast<int>(
            Random::value() < 0.5f ? SoundIndex::PLAYER_ATTACK1 : SoundIndex::PLAYER_ATTACK2));
    StopMovingPoses();
    SetAnimatorTrigger("Attack");
    SetAnimatorBool("idle", true);

    const Vector3 from = center ? center->position() : transform().position();
    // The box is centred half the range ahead: with an attackRange of 2 its middle lies 1 unit in
    // front of the squirrel.
    const Vector3 boxCenter = from + transform().forward() * (pm->attackRange * 0.5f);
    std::vector<Collider*> hits = Physics::OverlapBox(boxCenter, attackBox, Layers::Mask(Layers::ANIMALS));
    if (hits.empty())
        return;
    // One bite hurts one animal, the first the query returns, however many the box touches.
    GameObject& bitten = hits.front()->gameObject();
    // The product is cut to a whole number: 5 damage at a multiplier of 1.5 takes 7.
    if (auto* receiver = bitten.GetComponent<IDamageable>())
        receiver->Damage(static_cast<int>(pm->attackMultiplier * static_cast<float>(pm->attackDamage)));
    AIScript* animal = bitten.GetComponent<AIScript>();
    if (!animal)
        return;
    // A bar already following this animal keeps its routine. Aggression is switched on first
    // because AIBarState ends as soon as it finds it off.
    if (!EnemyBarShown() || pm->aiTarget.get() != animal) {
        animal->aggressionEnable = true;
        ShowEnemyBar(*animal);
    }
    if (Managers::childManager)
        Managers::childManager->PlayerAttack(*animal);
    RefreshEnemyBar();
}

// The animal already on the bar stays there when a second one attacks.
void PlayerScript::ShowEnemyBarIfHidden(AIScript& attacker) {
    if (EnemyBarShown())
        return;
    ShowEnemyBar(attacker);
    RefreshEnemyBar();
}

bool PlayerScript::EnemyBarShown() {
    const WindowManager* wm = Managers::windowManager.get();
    return wm && wm->enemyHealthBarObj && wm->enemyHealthBarObj->activeSelf();
}

void PlayerScript::ShowEnemyBar(AIScript& target) {
    // The old routine has to stop, or it would hide the bar when its own animal's fight ends. The
    // target is stored before the start because the routine reads it from aiTarget.
    StopRoutine(aiBarRoutine);
    Managers::playerManager->aiTarget = &target;
    aiBarRoutine = StartRoutine(AIBarState());
}

Routine PlayerScript::AIBarState() {
    Handle<AIScript> target = Managers::playerManager ? Managers::playerManager->aiTarget : nullptr;
    WindowManager* wm = Managers::windowManager.get();
    if (!wm || !target)
        co_return;
    if (wm->enemyHealthBarObj)
        wm->enemyHealthBarObj->SetActive(true);
    // The id is an offset from the first animal name, so AIid 2 reads text 8.
    if (wm->enemyHealthName)
        wm->enemyHealthName->text = std::string(LanguageScript::Get(
            LanguageScript::dynamicTexts, FIRST_ANIMAL_NAME + static_cast<int>(target->AIid)));
    for (;;) {
        // Looked up afresh on each pass, as the animal or the manager may have gone during the
        // wait. The bar can therefore outlast the fight by up to a second.
        const PlayerManager* pm = Managers::playerManager.get();
        if (!target || target->curHealth <= 0 || !target->aggressionEnable || !pm || pm->curHealth <= 0)
            break;
        co_await WaitSeconds(ENEMY_BAR_POLL);
    }
    // The pointer taken before the waits may be out of date, so the window manager is fetched
    // again.
    if (WindowManager* windows = Managers::windowManager.get(); windows && windows->enemyHealthBarObj)
        windows->enemyHealthBarObj->SetActive(false);
}

}  // namespace ho
