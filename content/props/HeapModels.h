#pragma once
// Heaps a hollow or the winter forest holds: the nest, the food heap and the snow heap.
//
// Nest: root "name" with two looks. "NestBuilt" (a bowl woven of twigs round a straw
// lining) is the renderer a hollow shows exactly when its nest is built; "NestBase" (a
// few twigs and a tuft of straw on the floor) always marks the spot, so the place reads
// as "a nest goes here" before it is built and lies hidden under the bowl after.
//
// Food heap: one renderer, a mound of leaf litter with acorns, berries and mushrooms on
// it. The hollow scales it with its fill and sets its material's tiling to match, so the
// litter's texture is tiled across the mound's (x, z) and stays fine-grained as it grows.
//
// Snow heap: one renderer, a lumpy mound of snow that hides what is buried under it.
#include <string>

#include "engine/core/Math.h"

namespace ho {

class GameObject;

struct HeapDefinition {
    std::string name = {};         // empty: "Nest", "FoodHeap" or "SnowHeap"
    GameObject* parent = nullptr;  // null: a root of the active scene
    Vector3 position{0.0f};        // local to the parent, on the ground
    float yaw = 0.0f;              // degrees
    float scale = 1.0f;            // uniform; at 1: nest 0.9 m, food heap 1 m, snow heap 1.3 m across
};

GameObject* BuildNest(const HeapDefinition& definition);
GameObject* BuildFoodHeap(const HeapDefinition& definition);
GameObject* BuildSnowHeap(const HeapDefinition& definition);

}  // namespace ho
