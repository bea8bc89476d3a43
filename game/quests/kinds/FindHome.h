#pragma once
// Finding a home: offered while the player has no current hollow, done on entering one.
// While it runs, the HUD marks every hollow ahead of the squirrel with one marker of the
// HUD's "HomeImages" panel (marker i for hollow i).
#include <vector>

#include "engine/ui/Image.h"
#include "game/quests/QuestKind.h"

namespace ho {

class FindHome final : public QuestKind {
    HO_QUEST(FindHome)
public:
    std::vector<Handle<Image>> homeImages;  // found when the HUD first shows
    Handle<GameObject> homeImagesPanel;

    FindHome() : QuestKind(0) {}
    void Reflect(Reflector& r) override;
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int32_t value1, int32_t value2) override;
    // The markers go away with the quest.
    void Cancel() override;

private:
    Routine MarkHollows();
    void PlaceMarkers();
};

}  // namespace ho
