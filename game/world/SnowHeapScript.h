#pragma once
// A heap of winter snow over one buried item or ice acorn, which shares the heap's parent.
// Invisible and untouchable until something is put under it (Activate); the squirrel
// digs it away (Disable): what lay beneath comes out, and the heap sinks into the ground
// by twice its scale over the player's digging time and is gone.
//
// A dug heap is not remembered: the next load of the winter scene covers whatever still
// lies there again.
#include <vector>

#include "engine/core/Component.h"

namespace ho {

class Collider;
class MeshRenderer;

class SnowHeapScript final : public Component {
    HO_COMPONENT(SnowHeapScript)
public:
    std::vector<Handle<Collider>>
        _colliders;                // of the heap and its children; one is the trigger stepped into
    Handle<MeshRenderer> _mesh;    // the first renderer of the heap or its children
    Handle<GameObject> diggedObj;  // what lies beneath

    void Reflect(Reflector& r) override;
    // Hides itself as soon as it exists, before anything can be put under it.
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Covers `buried`: an item's whole object goes away until the heap is dug; an ice
    // acorn stays, hidden and untouchable as it already is.
    void Activate(GameObject& buried);
    // Digs the heap away (the player's dig action has counted it).
    void Disable();

    // The heap over a buried object: the first among the children of its parent.
    static SnowHeapScript* Over(const GameObject& buried);

private:
    Routine Digging();
    void SetCollidersOn(bool on);
};

}  // namespace ho
