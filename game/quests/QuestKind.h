#pragma once
// What every quest kind shares: starting with a progress and a goal, writing them and the
// kind's name to the HUD's quest panel, paying the reward and reporting to the spawner,
// and the common cancel. A kind declares itself with HO_QUEST(Name) in place of
// HO_COMPONENT, which also gives it its copy.
#include <cstdint>
#include <string>

#include "game/quests/IQuest.h"

namespace ho {

class QuestSpawner;

#define HO_QUEST(Name)                                              \
public:                                                             \
    ::ho::IQuest& CopyTo(::ho::GameObject& object) const override { \
        return CopyTuningTo(*object.AddComponent<Name>());          \
    }                                                               \
    HO_COMPONENT(Name)

class QuestKind : public IQuest {
public:
    void Reflect(Reflector& r) override;
    void Cancel() override;

    // The HUD's progress text as the shared pattern writes it, such as "2/5".
    static std::string ProgressText(int32_t current, int32_t needed);
    // A share of the goal as the percentage kinds write it: "28/100".
    static std::string PercentText(int32_t percent);
    // The quest's title in the current language.
    static std::string NameText(int32_t helpImageId);

protected:
    // `imageId` is the kind's helpImageId: its name, description and help pictures.
    explicit QuestKind(int32_t imageId);

    // Starts afresh with `progress` of `goal` and shows both with the kind's name.
    void Begin(int32_t progress, int32_t goal);
    void ShowProgress() const;
    void ShowPercent(int32_t percent) const;
    void ShowName() const;
    // Empties the progress text, grants `reward`, and reports completion to the spawner,
    // which removes this instance: a caller does nothing with it afterwards (a timed
    // check returns).
    void Complete(int32_t reward);
    // The same after the progress was set to the goal (single-step kinds).
    void CompleteAtGoal(int32_t reward);
    // Copies this instance's settable fields into `copy`, a new instance of the same kind.
    IQuest& CopyTuningTo(IQuest& copy) const;

private:
    int32_t imageId_;
};

}  // namespace ho
