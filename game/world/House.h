#pragma once
// A hollow: a home in a tree, below the scene object "Houses". This holds the state the
// player manager stores, spends and restores (food heap, nest, visit); the heap, nest and
// trigger rules join it with the hollows' own behaviour.
#include "engine/core/Component.h"

namespace ho {

class House final : public Component {
    HO_COMPONENT(House)
public:
    int houseId = 0;             // equals the hollow's position below "Houses"
    bool playerVisited = false;  // the player has entered it at least once
    int curFood = 0;             // units in the food heap, 0..maxFood
    int maxFood = 20;            // heap capacity
    bool haveNest = false;
    int curNest = 0;         // branches brought towards a new nest
    int completeNest = 20;   // branches a nest needs
    int nestDurability = 0;  // 0..100

    void Reflect(Reflector& r) override;
};

}  // namespace ho
