#pragma once
// The squirrel: the player, the other squirrels of the forest, the spouse and the child are
// one model at other sizes and colours. Low-poly rigid parts posed by a QuadrupedPose
// (see QuadrupedPose.h for the animator parameters it reads).
//
// The parts are those of QuadrupedBuilder.h (the torso "bodyName" carries the coat material
// every fur part shares), plus the gliding membrane "wingsName" under the body with its own
// wing material. Names left empty in the definition are not built, so only the player has
// "wings", "PlayerBody" and "SlotToPick", and GameObject::Find meets no second one.
// At scale 1 the squirrel is about 0.55 m long and 0.5 m tall to the top of its tail.
#include <string>

#include "content/figures/QuadrupedPose.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace ho {

class GameObject;

struct SquirrelDefinition {
    std::string name = "Squirrel";              // the root, which carries the Animator
    GameObject* parent = nullptr;               // null: a root of the active scene
    float scale = 1.0f;                         // uniform, on the root
    Color furColor{0.74f, 0.36f, 0.13f, 1.0f};  // multiplies furTexture: use white with a skin
    Color bellyColor{0.95f, 0.86f, 0.7f, 1.0f};
    Color eyeColor{0.05f, 0.04f, 0.04f, 1.0f};  // eyes and nose
    Color wingColor{0.6f, 0.32f, 0.16f, 1.0f};  // multiplies wingTexture
    TextureRef furTexture;                      // the skin's body texture; null: plain colour
    TextureRef wingTexture;                     // the skin's wing texture
    std::string bodyName = "Body";
    std::string wingsName;     // empty: no gliding membrane
    std::string mouthName;     // empty: none; else an empty object at the mouth (carried items)
    std::string backSeatName;  // empty: none; else an empty object on the back (a riding child)
    QuadrupedParameters parameters = QuadrupedParameters::Animal();
    bool sitting = false;  // starts with the animator's "sit" set (a spouse waiting on a branch)

    // The player's squirrel in the plain skin's coat and membrane (white colours, so the skin
    // the game sets later shows as made): "PlayerBody", "wings", "SlotToPick" at the mouth
    // and the child's seat "ChildSeat", moved by the player's parameter names.
    static SquirrelDefinition Player();
    // A squirrel of the forest's animals, in the grey skin's coat so it is not taken for the player.
    static SquirrelDefinition Wild();
    // The spouse: the plain coat a little darker and smaller, sitting up ("sit" set).
    static SquirrelDefinition Spouse();
    // The child: half size, with "ChildSlotToPick" at its mouth; its walk follows "speed".
    static SquirrelDefinition Child();
};

// Builds the figure and returns its root.
GameObject* BuildSquirrel(const SquirrelDefinition& definition);

}  // namespace ho
