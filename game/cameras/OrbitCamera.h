#pragma once
// The main camera of a play scene. Every physics step it eases 30 % of the way toward its
// anchor `target` (which moves and turns with the squirrel), unless ground or a trunk lies
// between the squirrel and the anchor: then it eases toward that hit, pushed 0.3 along the
// anchor's forward each step, and so rests one unit in front of what would hide the
// squirrel. In summer it fades the tree crowns on its line of sight once a second, and
// every frame it works out where the home marker over the current hollow belongs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace ho {

class OrbitCamera final : public Component {
    HO_COMPONENT(OrbitCamera)
public:
    Handle<Transform> target;                    // the anchor that follows the squirrel
    MaterialRef treeMaterial;                    // the crowns' shared material, restored after fading
    std::vector<Handle<GameObject>> lastHitted;  // crowns faded in the last pass
    float treeHitDistance = 60.0f;               // reach of the crown test, world units
    float minCroneAlpha = 0.3f;                  // limits of a faded crown's "_Cutout"
    float maxCroneAlpha = 0.4f;

    // Where the home marker belongs this frame: shown, and at which screen point (pixels
    // from the bottom left, within the screen); the HUD's homeImage follows them.
    bool homeMarkerShown = false;
    Vector2 homeMarkerPosition{0.0f};

    void Reflect(Reflector& r) override;
    void Start() override;
    void FixedUpdate() override;

    // One pass of the crown test: fades the crowns on the line of sight through their own
    // material copies and gives the crowns that left it the shared material back.
    void FadeCrowns();
    // Shows the HUD's home marker while the HUD is open and the squirrel is outside, has a
    // hollow and faces it (less than 90 degrees off), at the hollow's screen point kept
    // within the screen; hides it otherwise.
    void UpdateHomeMarker();

private:
    Routine HomeMarker();
    Routine CrownFading();
    void Follow();
    // `position` moved toward `from` (the squirrel's centre) until nothing solid lies
    // between them, with room to spare.
    Vector3 KeptClear(Vector3 from, Vector3 position, const GameObject* squirrel) const;
    void HideCrownsAroundCamera();
    // Works out homeMarkerPosition; false when the marker is to be hidden.
    bool PlaceHomeMarker();
    static bool IsWinter();

    std::vector<Handle<GameObject>> hiddenCrowns_;  // crowns around the camera, not drawn
};

}  // namespace ho
