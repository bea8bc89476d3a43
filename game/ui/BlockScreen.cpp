// The HUD's block screen: the black fade over the game's time jumps. A block fades in,
// holds, applies the consequences of its pause (respawn, the hollow's refresh, the
// special button after a child) and fades back; `blockScreenOn` holds from the start to
// the very end, and the quest spawner waits for it.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/cameras/OrbitCamera.h"
#include "game/core/Managers.h"
#include "game/player/PlayerScript.h"
#include "game/seasons/SeasonManager.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"

namespace ho {
namespace {

constexpr float FADE_STEP = 0.01f;    // alpha per step
constexpr double FADE_WAIT = 0.01;    // seconds of game time per step
constexpr double HOLD_SECONDS = 3.0;  // at full black

// dynamicTexts key of a pause type's caption, or -1 when it has none.
int CaptionKey(PlayerManager::ActionPauseType type) {
    switch (type) {
        case PlayerManager::ActionPauseType::SLEEP:
            return 2;
        case PlayerManager::ActionPauseType::TAKE_WIFE:
            return 3;
        case PlayerManager::ActionPauseType::TAKE_CHILD:
            return 4;
        case PlayerManager::ActionPauseType::DIE:
            return 5;
        default:
            return -1;
    }
}

bool SleepOrDeath(PlayerManager::ActionPauseType type) {
    return type == PlayerManager::ActionPauseType::SLEEP || type == PlayerManager::ActionPauseType::DIE;
}

}  // namespace

void WindowGame::BlockScreenByValue(int type) {
    BlockScreen(static_cast<ActionPauseType>(type));
}

void WindowGame::BlockScreen(ActionPauseType type) {
    pauseType = type;
    blockScreenOn = true;
    if (blockScreenText && blockScreenText->gameObject().parent())
        blockScreenText->gameObject().parent()->SetActive(true);
    SetBlockCaption();
    const PlayerManager* pm = Managers::playerManager.get();
    if (type == ActionPauseType::SLEEP && blockAdviceObj && pm && !pm->insideHouse)
        blockAdviceObj->SetActive(true);
    // A second block replaces the first: two fades at once would apply the consequences twice.
    StopRoutine(blockScreenCor_);
    blockScreenCor_ = StartRoutine(BlockScreenOn());
}

// A pause type without a caption keeps the caption the last block showed.
void WindowGame::SetBlockCaption() {
    int key = CaptionKey(pauseType);
    if (blockScreenText && key >= 0)
        blockScreenText->text = std::string(LanguageScript::Get(LanguageScript::dynamicTexts, key));
}

void WindowGame::SetBlockAlpha(float alpha) {
    blockAlpha_ = alpha;
    if (Managers::windowManager && Managers::windowManager->blockScreen)
        Managers::windowManager->blockScreen->color.a = alpha;
}

void WindowGame::ShowBlockScreenImage(bool shown) {
    if (Managers::windowManager && Managers::windowManager->blockScreen)
        Managers::windowManager->blockScreen->gameObject().SetActive(shown);
}

void WindowGame::CameraToOrbitTarget() {
    Camera* camera = Camera::main();
    OrbitCamera* orbit = camera ? camera->GetComponent<OrbitCamera>() : nullptr;
    if (orbit && orbit->target)
        camera->transform().SetPositionAndRotation(orbit->target->position(), orbit->target->rotation());
}

Routine WindowGame::BlockScreenOn() {
    ShowBlockScreenImage(true);
    SetBlockAlpha(0.0f);
    while (blockAlpha_ < 1.0f) {
        SetBlockAlpha(blockAlpha_ + FADE_STEP);
        co_await WaitSeconds(FADE_WAIT);
    }
    co_await WaitSeconds(HOLD_SECONDS);
    blockScreenCor_ = StartRoutine(BlockScreenOff());
}

// Sleeping in a hollow when the season's time is up ends the block at full black and
// loads the other season's scene behind the loading window: there is no fade back.
Routine WindowGame::BlockScreenOff() {
    PlayerManager* pm = Managers::playerManager.get();
    SeasonManager* seasons = Managers::seasonManager.get();
    if (seasons && pm && seasons->CheckSeason() && pauseType == ActionPauseType::SLEEP && pm->insideHouse) {
        pm->sleeping = false;
        if (pm->house)
            pm->house->HouseStateUpdate();
        CameraToOrbitTarget();
        EndBlock();
        seasons->LoadSeasonScene(true);
        co_return;
    }
    ShowBlockScreenImage(true);
    if (blockScreenText && blockScreenText->gameObject().parent())
        blockScreenText->gameObject().parent()->SetActive(false);
    if (pm) {
        if (SleepOrDeath(pauseType) && pm->house)
            pm->house->HouseStateUpdate();
        if ((pm->curHealth <= 0 || pm->isDead) && pm->playerScript)
            pm->playerScript->Respawn();
        if (pauseType == ActionPauseType::TAKE_CHILD && pm->house) {
            if (!pm->house->haveNest && Managers::windowManager) {
                Managers::windowManager->specialButtonState = WindowManager::SpecialButtonState::DISABLE;
                Managers::windowManager->HideSpecialButton();
            }
            pm->house->HouseStateUpdate();
        }
    }
    CameraToOrbitTarget();

    while (blockAlpha_ > 0.0f) {
        SetBlockAlpha(blockAlpha_ - FADE_STEP);
        co_await WaitSeconds(FADE_WAIT);
    }
    if (SleepOrDeath(pauseType) && Managers::playerManager)
        Managers::playerManager->sleeping = false;
    EndBlock();
}

// The caption is hidden too: after a change of season the HUD stays open over the new
// scene, where a "Sleeping" left standing would never go away.
void WindowGame::EndBlock() {
    ShowBlockScreenImage(false);
    if (blockScreenText && blockScreenText->gameObject().parent())
        blockScreenText->gameObject().parent()->SetActive(false);
    if (blockAdviceObj)
        blockAdviceObj->SetActive(false);
    blockScreenOn = false;
}

}  // namespace ho
