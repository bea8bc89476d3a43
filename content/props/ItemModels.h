#pragma once
// The models of the things a squirrel can pick up, and of the two collectibles. Each item
// is one object with one MeshRenderer (the item code hides "the first renderer" while the
// item is absent, so a model in several renderers would leave parts behind). Colours are
// vertex colours under one white material per model, so every item of a kind shares its
// mesh and material and all of them draw in one instanced call.
//
// Origin on the ground under the model; sizes are for a squirrel of scale 1 to carry.
// Food and branches are not drawn beyond 70 m from the camera, the collectibles beyond 130 m.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ho {

class GameObject;

enum class ItemModel {
    BERRIES,       // a cluster of red berries on a twig with two leaves, 0.15 m
    MUSHROOM,      // a brown cap on a pale stem, 0.16 m
    ACORN,         // 0.14 m
    TOADSTOOL,     // red cap with white spots and a skirt on a white stem, 0.22 m
    BRANCH,        // a leafy stick lying on the ground, 0.6 m long
    GOLDEN_ACORN,  // a large gold acorn in a star of light, 0.45 m across the glow
    ICE_ACORN,     // a pale blue acorn with ice crystals growing from its cap, 0.25 m
};

struct ItemDefinition {
    ItemModel model = ItemModel::ACORN;
    std::string name = {};         // empty: the model's own name ("Acorn", "Golden acorn", ...)
    GameObject* parent = nullptr;  // null: a root of the active scene
    Vector3 position{0.0f};        // local to the parent
    float yaw = 0.0f;              // degrees about +Y
    float scale = 1.0f;
};

// The model's shared mesh and material.
MeshRef ItemMesh(ItemModel model);
MaterialRef ItemMaterial(ItemModel model);
const char* ItemModelName(ItemModel model);

// Builds the item's object (renderer only: the game's item components and colliders are the scene's).
GameObject* BuildItem(const ItemDefinition& definition);

}  // namespace ho
