#pragma once
// What the child wants, on the summer forest's child figure. One need at a time is drawn
// among those the child can have at its stage and shown as an icon over the child; the
// child gets thirsty at intervals; every reported action (it ate, it drank, an animal was
// killed while it was out with the squirrel) grows it, and meeting the shown need grows
// it childNeedMultiplier times as much and counts for the grow quest. It also keeps the
// HUD's child controls shown or hidden by the child's stage, state and the season.
//
// Its three routines start with the figure, so every load of the summer scene begins
// with no need, counters at 0 and a child that is not thirsty.
#include <vector>

#include "engine/core/Component.h"
#include "game/family/ChildNeed.h"

namespace ho {

class ChildNeedsScript final : public Component {
    HO_COMPONENT(ChildNeedsScript)
public:
    // Per need (by ChildNeed value), the chance that a drawn need is taken; 0 never.
    std::vector<float> childNeedChance = std::vector<float>(CHILD_NEED_KINDS, 0.0f);
    ChildNeed curNeed = ChildNeed::NONE;     // the need shown now
    float childNeedPause = 2.0f;             // seconds from a new need to its icon
    float childNeedUpdateInterval = 300.0f;  // seconds after which an unmet need is replaced
    float childNeedUpdateCooldown = 0.0f;    // seconds counted toward that
    bool isChildThirst = false;
    float childThirstInterval = 10.0f;  // seconds from the end of a thirst to the next

    void Reflect(Reflector& r) override;
    void Start() override;

    // Whether the child can have `need` now.
    bool IsSatisfied(ChildNeed need) const;
    // The child did what `need` names: it grows by the need's progress, three times that
    // (childNeedMultiplier) when it was the shown need, which is then met.
    void ReportProgress(ChildNeed need);

private:
    Routine NeedsGen();
    Routine ChildThirst();
    Routine BarsActivity();
    // Whether some need other than `last` may be drawn now: without one the draw waits.
    bool AnyToDraw(ChildNeed last) const;
    bool Drawable(ChildNeed need, ChildNeed last) const;
    float Chance(ChildNeed need) const;
    void ShowHudControls() const;
};

}  // namespace ho
