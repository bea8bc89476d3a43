#pragma once
// What the scene chooses for one of the forest's animals (mouse, snake, badger, wolf).
// Colours left empty take the kind's own, named in each kind's header.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace ho {

class GameObject;

struct AnimalDefinition {
    std::string name;              // empty: the kind's name ("Mouse", "Snake", "Badger", "Wolf")
    GameObject* parent = nullptr;  // null: a root of the active scene
    float scale = 1.0f;            // uniform, on the root
    std::optional<Color> coatColor;
    std::optional<Color> bellyColor;
    TextureRef coatTexture;  // null: plain colour
    // The animal's attack trigger names (its `attackAnimations`; "Attack" when it has none).
    std::vector<std::string> attackTriggers{"Attack"};
};

}  // namespace ho
