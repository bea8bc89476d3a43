#include "game/quests/QuestSpawner.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/core/SoundIndex.h"
#include "game/core/SoundManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestKind.h"
#include "game/quests/QuestManager.h"
#include "game/services/AnalyticsScript.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"

namespace ho {
namespace {

constexpr float CANCEL_STEP = 0.1f;  // seconds the cancel lock counts per step

void PlaySound(SoundIndex sound) {
    if (Managers::soundManager)
        Managers::soundManager->PlayAudioClip(static_cast<int>(sound));
}

void SetQuestButtonUsable(bool usable) {
    if (WindowGame* hud = WindowManager::Hud(); hud && hud->questHelpOpen)
        hud->questHelpOpen->interactable = usable;
}

GameObject* RewardObject() {
    WindowGame* hud = WindowManager::Hud();
    return hud && hud->questReward ? &hud->questReward->gameObject() : nullptr;
}

}  // namespace

void QuestSpawner::Reflect(Reflector& r) {
    r.Field("curQuest", curQuest);
    r.Field("curQuestIndex", curQuestIndex);
    r.Field("questInterval", questInterval);
    r.Field("questLoaded", questLoaded);
    r.Field("questSpawnChances", questSpawnChances);
    r.Field("questCancelCooldown", questCancelCooldown);
    r.Field("questCancelInterval", questCancelInterval);
    r.Method("Prepare", this, &QuestSpawner::StartPrepare);
    r.Method("LoadQuest", this, &QuestSpawner::LoadQuest);
    r.Method("SendQuestEvent", this, &QuestSpawner::SendQuestEvent);
    r.Method("QuestCompleted", this, &QuestSpawner::QuestCompleted);
}

QuestSpawner* QuestSpawner::Current() {
    return Managers::questManager ? Managers::questManager->questSpawner.get() : nullptr;
}

void QuestSpawner::Send(QuestEvent e, int32_t value1, int32_t value2) {
    if (QuestSpawner* spawner = Current())
        spawner->SendQuestEvent(e, value1, value2);
}

void QuestSpawner::SendQuestEvent(QuestEvent e, int32_t value1, int32_t value2) {
    if (curQuest)
        curQuest->EventAction(e, value1, value2);
}

// ---- starting a quest ------------------------------------------------------------------

void QuestSpawner::StartPrepare() {
    StopRoutine(prepare_);
    prepare_ = StartRoutine(Prepare());
}

IQuest* QuestSpawner::StartQuest(int32_t index) {
    IQuest* pattern = Managers::questManager ? Managers::questManager->Template(index) : nullptr;
    if (!pattern) {
        Log::Error("QuestSpawner: no quest template at {}", index);
        return nullptr;
    }
    // At most one quest runs: one still running (kept across a scene load) gives way, and
    // the last one's reward does not stay beside the new one (a restore skips the pause
    // that hides it).
    if (curQuest)
        curQuest->Cancel();
    StopPanelRoutines();
    if (GameObject* reward = RewardObject())
        reward->SetActive(false);
    IQuest& quest = pattern->CopyTo(*GameObject::Create(pattern->gameObject().name));
    curQuest = &quest;
    curQuestIndex = index;
    return &quest;
}

Routine QuestSpawner::Prepare() {
    co_await WaitSeconds(questInterval);
    if (GameObject* reward = RewardObject(); reward && reward->activeSelf())
        reward->SetActive(false);
    co_await NextFrame();
    // No limit on the attempts: while no kind may be offered, one draw a frame.
    for (;;) {
        QuestManager* quests = Managers::questManager.get();
        const int count = quests ? static_cast<int>(quests->questHelpers.size()) : 0;
        if (count > 0) {
            const int a = Random::Range(0, count);
            const float r = Random::value();
            const float c = static_cast<size_t>(a) < questSpawnChances.size() ? questSpawnChances[a] : 0.0f;
            IQuest* helper = quests->Helper(a);
            if (r < c && helper && helper->IsSatisfies()) {
                if (IQuest* quest = StartQuest(a)) {
                    PlaySound(SoundIndex::QUEST_NEW);
                    quest->Init();
                    // A timed check's first step may already have ended it.
                    if (curQuest == quest)
                        Opened(*quest);
                }
                co_return;
            }
        }
        co_await NextFrame();
    }
}

void QuestSpawner::LoadQuest(int32_t index, int32_t curProgress, int32_t neededProgress) {
    IQuest* helper = Managers::questManager ? Managers::questManager->Helper(index) : nullptr;
    if (!helper || !helper->IsSatisfies()) {
        StartPrepare();
        return;
    }
    StopRoutine(prepare_);
    IQuest* quest = StartQuest(index);
    if (!quest)
        return;
    quest->Init();
    if (curQuest != quest)
        return;
    quest->curQuestProgress = curProgress;
    quest->neededQuestProgress = neededProgress;
    if (WindowGame* hud = WindowManager::Hud()) {
        if (hud->questProgress)
            hud->questProgress->text = QuestKind::ProgressText(curProgress, neededProgress);
        if (hud->questName)
            hud->questName->text = QuestKind::NameText(quest->helpImageId);
    }
    Opened(*quest);
}

void QuestSpawner::Opened(IQuest& quest) {
    SetQuestButtonUsable(true);
    panel_ = StartRoutine(waitBlockScreen(&quest));
}

Routine QuestSpawner::waitBlockScreen(Handle<IQuest> temp) {
    for (WindowGame* hud = WindowManager::Hud(); hud && hud->blockScreenOn; hud = WindowManager::Hud())
        co_await NextFrame();
    // The quest may have ended, or given way to another, while the screen was blocked.
    if (!temp || curQuest != temp.get())
        co_return;
    // Kept with the managers from now on, so it lives across scene loads.
    temp->gameObject().SetParent(&gameObject());
    if (WindowGame* hud = WindowManager::Hud(); hud && hud->IsOpen() && hud->questHelpOpenAnimation)
        hud->questHelpOpenAnimation->Play();
    cancelLock_ = StartRoutine(questCancel());
}

// ---- the cancel lock -------------------------------------------------------------------

// The counter is a float summed in steps of 0.1: with the default 5 seconds it first
// passes the lock after 51 steps, about 5.1 seconds.
Routine QuestSpawner::questCancel() {
    questCancelCooldown = 0.0f;
    SetCancelUsable(false);
    while (questCancelCooldown < questCancelInterval) {
        questCancelCooldown += CANCEL_STEP;
        co_await WaitSeconds(CANCEL_STEP);
    }
    if (curQuest)
        SetCancelUsable(true);
}

void QuestSpawner::SetCancelUsable(bool usable) {
    if (Managers::windowManager && Managers::windowManager->questCancelButton)
        Managers::windowManager->questCancelButton->interactable = usable;
}

void QuestSpawner::StopPanelRoutines() {
    StopRoutine(panel_);
    StopRoutine(cancelLock_);
}

// ---- ending a quest --------------------------------------------------------------------

void QuestSpawner::QuestCompleted(int32_t questXP, bool nextQuest) {
    SetQuestButtonUsable(false);
    if (IQuest* quest = curQuest.get()) {
        WindowGame* hud = WindowManager::Hud();
        Text* reward = hud ? hud->questReward.get() : nullptr;
        if (questXP == -1) {
            if (reward)
                reward->text.clear();
        } else {
            if (AnalyticsScript* stats = AnalyticsScript::Current())
                AnalyticsScript::CountOne(stats->questsCompleted);
            PlaySound(SoundIndex::QUEST_COMPLETE);
            const PlayerManager* pm = Managers::playerManager.get();
            // What ExpGain really added: the skin's multiplier, truncated toward zero.
            const float multiplier = pm ? pm->expMultiplier : 1.0f;
            if (reward) {
                reward->gameObject().SetActive(true);
                reward->text =
                    "+" + std::to_string(static_cast<int>(multiplier * static_cast<float>(questXP)));
            }
            if (pm && pm->playerScript && pm->playerScript->questParticle)
                pm->playerScript->questParticle->Play();
        }
        quest->Cancel();
        if (hud && hud->questHelpOpenAnimation) {
            hud->questHelpOpenAnimation->Sample(0.0f);
            hud->questHelpOpenAnimation->Stop();
        }
    }
    // A quest that has ended cannot be dropped, and the next one starts locked.
    StopPanelRoutines();
    SetCancelUsable(false);
    if (nextQuest)
        StartPrepare();
}

}  // namespace ho
