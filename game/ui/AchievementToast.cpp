/*
 * Shows unlock notes one at a time in a single panel. Show starts a note if none is up and
 * otherwise queues it; Update advances the note's clock, and when the time runs out it clears the
 * note and begins the next in order of arrival. Place derives opacity and position from that clock
 * alone, so a note that had to hide resumes exactly where it stopped.
 */
#include "game/ui/AchievementToast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/ui/GamesPictures.h"
#include "game/ui/GamesScreenTexts.h"

namespace ho {

void AchievementToast::Reflect(Reflector& r) {
    r.Field("fadeSeconds", fadeSeconds);
    r.Field("holdSeconds", holdSeconds);
    r.Field("slideDistance", slideDistance);
    r.Field("panel", panel);
    r.Field("givesWayTo", givesWayTo);
    r.Field("fade", fade);
    r.Field("captionText", captionText);
    r.Field("nameText", nameText);
    r.Field("symbol", symbol);
    r.Field("shownFor", shownFor);
    r.Property<bool>("isShowing", [this] { return isShowing(); });
    r.Property<int>("waiting", [this] { return static_cast<int>(waiting_.size()); });
}

// Only the address is kept, so the achievement must outlive its note and any wait in the queue.
void AchievementToast::Show(const AchievementDefinition& achievement) {
    if (isShowing())
        waiting_.push_back(&achievement);
    else
        Begin(achievement);
}

bool AchievementToast::givingWay() const {
    return std::any_of(givesWayTo.begin(), givesWayTo.end(),
                       [](const Handle<GameObject>& place) { return place && place->activeInHierarchy(); });
}

void AchievementToast::Begin(const AchievementDefinition& achievement) {
    if (!panel)
        return;
    if (captionText)
        captionText->text = std::string(GamesScreenTexts::Get(GamesScreenTexts::ACHIEVEMENT_UNLOCKED));
    if (nameText)
        nameText->text = std::string(GamesScreenTexts::Of(achievement.name));
    if (symbol)
        symbol->sprite = GamesPictures::Shared().Symbol(achievement.icon);
    // Taken only while no note is up, because Place moves the panel away from this position during
    // the slide.
    if (auto* rect = panel->GetComponent<RectTransform>(); rect && !isShowing())
        restingPosition_ = rect->anchoredPosition;
    current_ = &achievement;
    shownFor = 0.0f;
    panel->SetActive(!givingWay());
    Place();
}

void AchievementToast::Update() {
    if (!isShowing() || !panel)
        return;
    panel->SetActive(!givingWay());
    if (givingWay())
        return;
    shownFor += Time::unscaledDeltaTime();
    // With the default times a note lasts 0.35 + 3.5 + 0.35 = 4.2 seconds.
    const float total = 2.0f * fadeSeconds + holdSeconds;
    if (shownFor >= total) {
        // Cleared, and the panel put back, before Begin runs: Begin then reads the true resting
        // position again.
        current_ = nullptr;
        panel->SetActive(false);
        if (auto* rect = panel->GetComponent<RectTransform>())
            rect->anchoredPosition = restingPosition_;
        if (!waiting_.empty()) {
            const AchievementDefinition* next = waiting_.front();
            waiting_.pop_front();
            Begin(*next);
        }
        return;
    }
    Place();
}

// Fades and slides in, holds, fades out, by the time the note has been up.
void AchievementToast::Place() {
    const float total = 2.0f * fadeSeconds + holdSeconds;
    // With the defaults, at 0.175 s `in` is 0.5 and `out` is 1, so alpha is 0.5; the eased slide
    // is already at 0.75, leaving the panel 2.5 units short. A fade time of zero skips the fades
    // and the division.
    const float in = fadeSeconds > 0.0f ? std::min(shownFor / fadeSeconds, 1.0f) : 1.0f;
    const float out = fadeSeconds > 0.0f ? std::min((total - shownFor) / fadeSeconds, 1.0f) : 1.0f;
    if (fade)
        fade->alpha = std::min(in, out);
    if (auto* rect = panel->GetComponent<RectTransform>()) {
        const float eased = 1.0f - (1.0f - in) * (1.0f - in);
        rect->anchoredPosition = restingPosition_ - Vector2{0.0f, (1.0f - eased) * slideDistance};
    }
}

}  // namespace ho
