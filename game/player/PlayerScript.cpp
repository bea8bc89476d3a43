#include "game/player/PlayerScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Managers.h"
#include "game/player/PlayerMove.h"
#include "game/seasons/SeasonManager.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"
#include "game/world/House.h"

namespace ho {
namespace {

// The vitals advance by this much per step, whatever time really passed.
constexpr float VITALS_STEP = 0.1f;

}  // namespace

void PlayerScript::Reflect(Reflector& r) {
    r.Field("hungryIncCooldown", hungryIncCooldown);
    r.Field("sleepIncCooldown", sleepIncCooldown);
    r.Field("freezeIncCooldown", freezeIncCooldown);
    r.Field("drinkWaterCooldown", drinkWaterCooldown);
    r.Field("curActionCooldown", curActionCooldown);
    r.Field("curActionInterval", curActionInterval);
    r.Method("Damage", this, &PlayerScript::Damage);
    r.Method("SleepButton", this, &PlayerScript::SleepButton);
    r.Method("Respawn", this, &PlayerScript::Respawn);
    r.Method("StartPause", this, &PlayerScript::StartPause);
}

void PlayerScript::Start() {
    StartRoutine(BodyState());
}

bool PlayerScript::InWinterScene() {
    return Managers::windowManager && Managers::seasonManager &&
           Managers::windowManager->levelName == Managers::seasonManager->seasonScenes[1];
}

bool PlayerScript::OnGround() const {
    const PlayerMove* move = GetComponent<PlayerMove>();
    return move && move->hitGround;
}

// ---- vitals ---------------------------------------------------------------------------

Routine PlayerScript::BodyState() {
    if (InWinterScene())
        UpdateFreezeTexture();
    while (Managers::playerManager) {
        if (!Managers::playerManager->sleeping)
            VitalsStep(*Managers::playerManager);
        co_await WaitSeconds(VITALS_STEP);
    }
}

void PlayerScript::VitalsStep(PlayerManager& pm) {
    WindowGame* hud = WindowManager::Hud();
    if (hungryIncCooldown >= pm.hungryIncInterval) {
        hungryIncCooldown = 0.0f;
        if (pm.curHungry <= 0) {
            Damage(pm.healthLostValue, false);
        } else {
            pm.curHungry = std::clamp(pm.curHungry - pm.hungryIncValue, 0, pm.maxHungry);
            if (hud)
                hud->HungryBarUpdate();
        }
    } else {
        hungryIncCooldown += VITALS_STEP;
    }

    if (sleepIncCooldown >= pm.sleepIncInterval) {
        sleepIncCooldown = 0.0f;
        if (pm.curSleep > 0)
            pm.curSleep = std::max(pm.curSleep - pm.sleepIncValue, 0);
        else if (OnGround() && !pm.actionPause)
            SleepButton();
        if (hud)
            hud->SleepBarUpdate();
    } else {
        sleepIncCooldown += VITALS_STEP;
    }

    if (drinkWaterCooldown < pm.drinkWaterInterval)
        drinkWaterCooldown += VITALS_STEP;
    else
        pm.thirsty = true;

    if (!Managers::seasonManager || Managers::seasonManager->curSeason != Season::WINTER)
        return;
    FreezeStats& cold = pm.freezeStats;
    if (pm.insideHouse) {
        UpdateFreezeTexture();
        cold.curFreeze = std::clamp(cold.curFreeze + cold.warmIncValue, 0.0f, cold.maxFreeze);
        if (hud)
            hud->FreezeBarUpdate(0.0f, true);
    } else if (freezeIncCooldown >= cold.freezeIncInterval) {
        freezeIncCooldown = 0.0f;
        cold.curFreeze =
            std::clamp(cold.curFreeze + cold.freezeIncValue + pm.freezeResist, 0.0f, cold.maxFreeze);
        if (hud)
            hud->FreezeBarUpdate(0.0f, true);
        if (cold.curFreeze <= 0.0f)
            Damage(cold.healthLostValue, false);
        UpdateFreezeTexture();
    } else {
        freezeIncCooldown += VITALS_STEP;
    }
}

// ---- frost ----------------------------------------------------------------------------

bool PlayerScript::CheckFreezeTextureIndex() {
    if (!Managers::playerManager || !Managers::seasonManager ||
        Managers::seasonManager->curSeason != Season::WINTER)
        return false;
    FreezeStats& cold = Managers::playerManager->freezeStats;
    const std::vector<float>& thresholds = cold.freezeTextureEnableValues;
    const float coldness = 1.0f - cold.curFreeze / cold.maxFreeze;
    const size_t n = thresholds.size();
    for (size_t i = 0; i < n; ++i) {
        bool last = i + 1 == n;
        if ((last && coldness >= thresholds[i]) || (!last && coldness < thresholds[i + 1])) {
            int stage = static_cast<int>(i);
            if (stage == cold.curFreezeTextureIndex)
                return false;
            cold.curFreezeTextureIndex = stage;
            return true;
        }
    }
    return false;
}

void PlayerScript::UpdateFreezeTexture() {
    bool changed = CheckFreezeTextureIndex();
    PlayerManager* pm = Managers::playerManager.get();
    std::vector<MeshRenderer*> body = pm ? pm->BodyRenderers() : std::vector<MeshRenderer*>{};
    MeshRenderer* wings = pm ? pm->WingsRenderer() : nullptr;
    if (body.empty() || !wings)
        return;
    const FreezeStats& cold = pm->freezeStats;
    auto stageTexture = [&](const std::vector<TextureRef>& textures) -> TextureRef {
        int stage = cold.curFreezeTextureIndex;
        return stage >= 0 && static_cast<size_t>(stage) < textures.size() ? textures[stage] : nullptr;
    };
    TextureRef bodyFrost = stageTexture(cold.freezeBodyTextures);
    TextureRef wingsFrost = stageTexture(cold.freezeWingsTextures);
    // A new scene's squirrel starts without frost although the stage is unchanged: it
    // takes the overlays then too, not only when the stage moves.
    bool stale = body.front()->material().GetTexture("_DecalTex") != bodyFrost ||
                 wings->material().GetTexture("_DecalTex") != wingsFrost;
    if (!changed && !stale)
        return;
    for (MeshRenderer* r : body)
        r->material().SetTexture("_DecalTex", bodyFrost);
    wings->material().SetTexture("_DecalTex", wingsFrost);
}

// ---- actions the vitals lead to --------------------------------------------------------

void PlayerScript::Damage(int amount, bool) {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    pm->curHealth = std::clamp(pm->curHealth - amount, 0, pm->maxHealth);
    WindowGame* hud = WindowManager::Hud();
    if (hud)
        hud->HealthBarUpdate();
    if (pm->curHealth > 0)
        return;
    StartPause(static_cast<int>(PlayerManager::ActionPauseType::DIE));
    pm->curHealth = 0;
    pm->sleeping = true;
    if (!pm->isDead && hud)
        hud->BlockScreen(PlayerManager::ActionPauseType::DIE);
    pm->isDead = true;
    if (pm->house && pm->haveWife)
        pm->familyHouseId = pm->house->houseId;
}

void PlayerScript::SleepButton() {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm || pm->actionPause)
        return;
    House* h = pm->house.get();
    WindowGame* hud = WindowManager::Hud();
    if (pm->insideHouse && h && h->haveNest) {
        pm->curSleep = std::clamp(pm->curSleep + pm->sleepInsideNest, 0, pm->maxSleep);
        if (hud) {
            hud->HealthBarUpdate();
            hud->HungryBarUpdate();
        }
        pm->ExpGain(pm->expForSleep);
        h->nestDurability = std::clamp(h->nestDurability - pm->houseDurabilityPerSleep, 0, 100);
        if (h->nestDurability == 0) {
            h->haveNest = false;
            h->curNest = 0;
        }
    } else if (pm->insideHouse && h) {
        pm->curSleep = std::clamp(pm->curSleep + pm->sleepInsideHouse, 0, pm->maxSleep);
    } else {
        if (InWinterScene()) {
            FreezeStats& cold = pm->freezeStats;
            cold.curFreeze =
                pm->freezeResist == 0.0f ? 0.0f : std::max(cold.curFreeze - cold.maxFreeze / 2.0f, 0.0f);
            UpdateFreezeTexture();
            if (hud)
                hud->FreezeBarUpdate(0.0f, true);
        }
        pm->curSleep = std::clamp(pm->curSleep + pm->sleepOutside, 0, pm->maxSleep);
    }
    pm->sleeping = true;
    if (hud)
        hud->BlockScreen(PlayerManager::ActionPauseType::SLEEP);
    if (Managers::windowManager)
        Managers::windowManager->HideSpecialButton();
    if (h && pm->haveWife)
        pm->familyHouseId = h->houseId;
    if (hud)
        hud->SleepBarUpdate();
}

void PlayerScript::Respawn() {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    // With a current hollow the squirrel wakes inside it once entering a hollow exists.
    if (!pm->house)
        transform().SetPosition(pm->playerStartPos);
    pm->curHealth = pm->maxHealth / 2;
    pm->curHungry = pm->maxHungry / 3;
    if (pm->curSleep < 100)
        pm->curSleep = 100;
    if (WindowGame* hud = WindowManager::Hud()) {
        hud->HealthBarUpdate();
        hud->HungryBarUpdate();
        hud->SleepBarUpdate();
    }
    pm->isDead = false;
}

void PlayerScript::StartPause(int pause) {
    PlayerManager* pm = Managers::playerManager.get();
    if (!pm)
        return;
    curActionCooldown = 0.0f;
    curActionInterval = static_cast<float>(pause) / 1000.0f;
    pm->actionPause = true;
    StopRoutine(actionPauseCor_);
    actionPauseCor_ = StartRoutine(ActionPause(static_cast<PlayerManager::ActionPauseType>(pause)));
}

namespace {

// The HUD's progress caption (dynamicTexts key) of a timed action, or -1 for none.
int ProgressCaption(PlayerManager::ActionPauseType type) {
    switch (type) {
        case PlayerManager::ActionPauseType::EAT:
            return 0;
        case PlayerManager::ActionPauseType::DRINKING:
            return 1;
        case PlayerManager::ActionPauseType::DIGGING:
            return 13;
        default:
            return -1;
    }
}

void ShowProgress(bool shown) {
    WindowGame* hud = WindowManager::Hud();
    if (hud && hud->actionProgressObj)
        hud->actionProgressObj->SetActive(shown);
}

void SetProgress(float fraction) {
    WindowGame* hud = WindowManager::Hud();
    if (hud && hud->actionProgressBar)
        hud->actionProgressBar->fillAmount = fraction;
}

}  // namespace

Routine PlayerScript::ActionPause(PlayerManager::ActionPauseType type) {
    const int caption = ProgressCaption(type);
    if (caption >= 0) {
        ShowProgress(true);
        SetProgress(0.0f);
        WindowGame* hud = WindowManager::Hud();
        if (hud && hud->actionProgressText)
            hud->actionProgressText->text =
                std::string(LanguageScript::Get(LanguageScript::dynamicTexts, caption));
    } else if (type == PlayerManager::ActionPauseType::DIE) {
        ShowProgress(false);
    }
    if (type == PlayerManager::ActionPauseType::DIGGING)
        curActionInterval = Managers::playerManager->diggingSpeed;
    while (Managers::playerManager && curActionCooldown < curActionInterval &&
           !Managers::playerManager->isDead) {
        if (caption >= 0)
            SetProgress(curActionCooldown / curActionInterval);
        float frame = Time::deltaTime();
        curActionCooldown += frame;
        co_await WaitSeconds(frame);
    }
    if (caption >= 0)
        ShowProgress(false);
    if (Managers::playerManager)
        Managers::playerManager->actionPause = false;
}

}  // namespace ho
