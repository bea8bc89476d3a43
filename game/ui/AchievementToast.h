#pragma once
// The games service's note that an achievement has been unlocked: a small panel low in the
// middle of the screen, over the HUD and every window, with the achievement's medal and
// name. It slides in, stays a few seconds and fades; notes that come meanwhile wait their
// turn. It runs on real time, so a note also goes by while the game is paused. It shares
// its place with the level-up banner, which a kill or a level reached often brings at the
// same moment, and with the loading screen's advice, behind which a season change unlocks
// one (`givesWayTo`): while either shows, the note is hidden and its time stands still,
// and it goes on once they are gone.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/GamesCatalog.h"

namespace ho {

class AchievementToast final : public Component {
    HO_COMPONENT(AchievementToast)
public:
    float fadeSeconds = 0.35f;    // real seconds to come in, and to go
    float holdSeconds = 3.5f;     // real seconds fully shown
    float slideDistance = 10.0f;  // canvas units it slides up while it comes in

    Handle<GameObject> panel;                    // shown while a note is up
    std::vector<Handle<GameObject>> givesWayTo;  // while one of these shows, the note waits hidden
    Handle<CanvasGroup> fade;
    Handle<Text> captionText;
    Handle<Text> nameText;
    Handle<Image> symbol;
    float shownFor = 0.0f;  // real seconds the current note has been up

    void Reflect(Reflector& r) override;
    void Update() override;

    // Shows a note of `achievement`, at once or after those already waiting.
    void Show(const AchievementDefinition& achievement);
    // A note is up, on screen or waiting hidden for the banner it gives way to.
    bool isShowing() const { return current_ != nullptr; }
    bool givingWay() const;

private:
    void Begin(const AchievementDefinition& achievement);
    void Place();
    const AchievementDefinition* current_ = nullptr;
    std::deque<const AchievementDefinition*> waiting_;
    Vector2 restingPosition_{0.0f};
};

}  // namespace ho
