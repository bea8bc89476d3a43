/*
 * Implements the shared life of a quest kind: a template's fields are copied into a new instance,
 * Begin sets its numbers and writes the HUD, and Complete pays out and hands over to the spawner,
 * which in turn calls Cancel on the instance. The HUD is looked up at each write, so text set
 * while it is absent is dropped.
 */
#include "game/quests/QuestKind.h"

#include <fmt/format.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/WindowGame.h"
#include "game/ui/WindowManager.h"

namespace ho {
namespace {

void SetText(Handle<Text> WindowGame::*label, std::string text) {
    if (WindowGame* hud = WindowManager::Hud(); hud && (hud->*label))
        (hud->*label)->text = std::move(text);
}

// Every field a component declares, in declaration order.
struct FieldList final : Reflector {
    std::vector<std::pair<std::string, std::unique_ptr<FieldRef>>> fields;
    void OnField(std::string_view name, std::unique_ptr<FieldRef> ref) override {
        fields.emplace_back(std::string(name), std::move(ref));
    }
};

// References are recognised by the prefix of their reflected type name, so a change of that
// wording would let run-time bindings be copied too.
bool IsReference(const FieldRef& field) {
    return field.TypeName().starts_with("reference");
}

}  // namespace

QuestKind::QuestKind(int32_t imageId) : imageId_(imageId) {
    helpImageId = imageId;
}

void QuestKind::Reflect(Reflector& r) {
    r.Field("completed", completed);
    r.Field("helpImageId", helpImageId);
    r.Field("curQuestProgress", curQuestProgress);
    r.Field("neededQuestProgress", neededQuestProgress);
    // IsSatisfies is pure in IQuest and not overridden here, so it is registered through the base
    // and dispatched to the concrete kind.
    r.Method("IsSatisfies", static_cast<IQuest*>(this), &IQuest::IsSatisfies);
}

std::string QuestKind::ProgressText(int32_t current, int32_t needed) {
    return fmt::format("{}/{}", current, needed);
}

std::string QuestKind::PercentText(int32_t percent) {
    return fmt::format("{}/100", percent);
}

std::string QuestKind::NameText(int32_t helpImageId) {
    return std::string(LanguageScript::Get(LanguageScript::questNames, helpImageId));
}

void QuestKind::Begin(int32_t progress, int32_t goal) {
    completed = false;
    // Restored from the constructor's id before ShowName reads it, so a different helpImageId
    // copied from the template does not last.
    helpImageId = imageId_;
    curQuestProgress = progress;
    neededQuestProgress = goal;
    ShowProgress();
    ShowName();
}

void QuestKind::ShowProgress() const {
    SetText(&WindowGame::questProgress, ProgressText(curQuestProgress, neededQuestProgress));
}

void QuestKind::ShowPercent(int32_t percent) const {
    SetText(&WindowGame::questProgress, PercentText(percent));
}

void QuestKind::ShowName() const {
    SetText(&WindowGame::questName, NameText(helpImageId));
}

void QuestKind::Complete(int32_t reward) {
    SetText(&WindowGame::questProgress, {});
    // The experience is granted here; QuestCompleted only displays the amount, so granting there
    // as well would pay twice.
    if (Managers::playerManager)
        Managers::playerManager->ExpGain(reward);
    completed = true;
    if (QuestSpawner* spawner = QuestSpawner::Current())
        spawner->QuestCompleted(reward, true);
}

void QuestKind::CompleteAtGoal(int32_t reward) {
    // The HUD is not redrawn for this, since Complete empties the progress text at once.
    curQuestProgress = neededQuestProgress;
    Complete(reward);
}

void QuestKind::Cancel() {
    // A check that cancels its own quest runs on to its next wait, where it ends.
    StopAllRoutines();
    // A quest that is no longer the current one must not clear its successor.
    if (QuestSpawner* spawner = QuestSpawner::Current(); spawner && spawner->curQuest.get() == this)
        spawner->curQuest.Reset();
    GameObject::Destroy(&gameObject());
}

IQuest& QuestKind::CopyTuningTo(IQuest& copy) const {
    FieldList from, to;
    // Reflect is not const because it exposes the fields for writing; this instance's are only
    // read.
    const_cast<QuestKind&>(*this).Reflect(from);
    copy.Reflect(to);
    // Same kind, same declarations: the lists pair up. References are bound at run time.
    for (size_t i = 0; i < from.fields.size() && i < to.fields.size(); ++i)
        if (!IsReference(*from.fields[i].second))
            to.fields[i].second->Set(from.fields[i].second->Get());
    return copy;
}

}  // namespace ho
