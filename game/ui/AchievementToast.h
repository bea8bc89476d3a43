#pragma once
// The games service's note that an achievement has been unlocked: a small panel at the top
// of the screen, over the HUD and every window, with the achievement's medal and name. It
// slides in, stays a few seconds and fades; notes that come meanwhile wait their turn. It
// runs on real time, so a note also goes by while the game is paused.
#include <deque>

#include "engine/core/Component.h"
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
    float slideDistance = 40.0f;  // canvas units it slides down while it comes in

    Handle<GameObject> panel;  // shown while a note is up
    Handle<CanvasGroup> fade;
    Handle<Text> captionText;
    Handle<Text> nameText;
    Handle<Image> symbol;
    float shownFor = 0.0f;  // real seconds the current note has been up

    void Reflect(Reflector& r) override;
    void Update() override;

    // Shows a note of `achievement`, at once or after those already waiting.
    void Show(const AchievementDefinition& achievement);
    bool isShowing() const;

private:
    void Begin(const AchievementDefinition& achievement);
    void Place();
    std::deque<const AchievementDefinition*> waiting_;
    Vector2 restingPosition_{0.0f};
};

}  // namespace ho
