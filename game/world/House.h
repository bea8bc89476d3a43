#pragma once
// A hollow: a home in a tree, below the scene object "Houses". It holds the state the
// player manager stores, spends and restores (food heap, nest, visit), the rules of the
// heap and the nest, and its outside entrance trigger (the box on the hollow's own object).
//
// Its parts are found among its children by name when the scene leaves them unset:
// "HouseExit", "HouseEnter", "FoodHeap", "Nest" (its look when built: "NestBuilt"),
// "Wife" and "Kid".
#include <string>

#include "engine/core/Component.h"

namespace ho {

class ItemScript;
class MeshRenderer;

class House final : public Component {
    HO_COMPONENT(House)
public:
    int houseId = 0;                 // equals the hollow's position below "Houses"
    bool playerVisited = false;      // the player has entered it at least once
    Handle<GameObject> houseExit;    // outside: where the squirrel is put when leaving
    Handle<GameObject> houseEnter;   // inside: where the squirrel is put when entering
    int curFood = 0;                 // units in the food heap, 0..maxFood
    int maxFood = 20;                // heap capacity
    Handle<GameObject> foodHeapObj;  // scaled and tiled by the fill level
    bool haveNest = false;
    int curNest = 0;         // branches brought towards a new nest
    int completeNest = 20;   // branches a nest needs
    int nestDurability = 0;  // 0..100
    Handle<GameObject> nestObj;
    Handle<MeshRenderer> nestMesh;  // shown exactly when haveNest
    Handle<GameObject> wifeObj;     // the spouse shown inside
    Handle<GameObject> kidObj;      // the child shown inside in winter

    void Reflect(Reflector& r) override;
    void Awake() override;
    // The squirrel's body at the entrance: this hollow is the one entering would lead into.
    void OnTriggerEnter(Collider& other) override;
    // Any body leaving, not only the squirrel's, takes the offer back and hides the
    // hollow's signs, unless the squirrel is inside a hollow or asleep.
    void OnTriggerExit(Collider& other) override;

    // The player lets the carried item go inside this hollow: food into the heap, a branch
    // into the nest, anything else onto the floor. Nothing happens when nothing is carried.
    void ItemDrop();
    // One portion from the heap, when the squirrel is hungry or hurt enough for it.
    void EatFromHeap();
    // Refreshes what the hollow shows after any change of its state.
    void HouseStateUpdate();
    // The inside panel's nest text: "85%" with a nest, "3/20" (branches brought) without.
    std::string NestText() const;

private:
    void StoreFood(ItemScript& item);
    void AddBranch(ItemScript& item);
    void UpdateHeap();
};

}  // namespace ho
