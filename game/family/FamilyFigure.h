#pragma once
// What every family figure shares (a potential spouse in the forest, the spouse and the
// child in a hollow, the winter family): it is drawn and animated only while the player
// is within the item radius. Once a second, not every frame, it measures its distance to
// the player and switches its renderers and its animator off beyond the radius and on
// again within it.
//
// The body is every mesh renderer of the figure; the icon, for a figure that has one, is
// its first sprite (the heart over a spouse). The check runs whenever the figure is
// switched on: a hollow's spouse is shown and hidden many times, and switching an object
// off ends its routines.
#include <vector>

#include "engine/core/Component.h"

namespace ho {

class Animator;
class MeshRenderer;
class SpriteRenderer;

class FamilyFigure : public Component {
public:
    Handle<MeshRenderer> _mesh;  // the body's first renderer: the figure is drawn while it is on
    Handle<Animator> _animator;  // on the figure's own object
    Handle<SpriteRenderer> iconMesh;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;

    // Whether the body is drawn.
    bool BodyShown() const;

private:
    Routine HideWhileFar();
    void SetShown(bool shown);

    std::vector<Handle<MeshRenderer>> body_;
};

}  // namespace ho
