#pragma once
// Assembles a four-legged figure from its meshes and proportions, so that each kind
// (squirrel, mouse, badger, wolf) only says what makes it itself. The hierarchy:
//
//   root "name"            Animator with a QuadrupedPose
//     "bodyName"           torso (coat); the first renderer below the root
//       Belly              (belly material)
//       Head               (coat)
//         Face             eyes and nose (eye material)
//         Muzzle           (belly material; optional)
//         Ear.L, Ear.R     (coat)
//         "mouthName"      optional empty object at the mouth
//       Leg.FL, Leg.FR, Leg.HL, Leg.HR  (coat), pivots at shoulders and hips
//       Tail.0 (Tail.1 (...))           (coat)
//       "backSeatName"     optional empty object on the back
//
// Every coat part shares one material, made per figure: a skin or frost texture set on it
// through the body renderer's sharedMaterial() dresses the whole coat of that figure alone.
// The parts are rigid, each with its own renderer, so no single renderer is the whole body:
// to hide a figure, disable every renderer below the root (or deactivate the body object).
#include <string>
#include <vector>

#include "content/figures/AnimalDefinition.h"
#include "content/figures/QuadrupedPose.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ho {

class GameObject;

// How a figure looks beyond its shape: what the scene and the game choose per figure.
struct QuadrupedLook {
    std::string name;
    GameObject* parent = nullptr;  // null: a root of the active scene
    float scale = 1.0f;            // uniform, on the root
    Color coatColor{1.0f};         // multiplies coatTexture
    Color bellyColor{1.0f};
    Color eyeColor{0.05f, 0.04f, 0.04f, 1.0f};
    TextureRef coatTexture;  // null: plain colour
    std::string bodyName = "Body";
    std::string mouthName;     // empty: none
    std::string backSeatName;  // empty: none
    QuadrupedParameters parameters = QuadrupedParameters::Animal();
    float drawDistance = 120.0f;  // metres from the camera beyond which it is not drawn (0: always)

    // An animal's look: the kind's name and colours where the definition leaves them out.
    static QuadrupedLook Of(const AnimalDefinition& animal, const char* kind, Color coat, Color belly);
};

// The kind's meshes (shared between figures of the kind). Muzzle may be null.
struct QuadrupedParts {
    MeshRef torso, belly, head, face, muzzle, ear, frontLeg, hindLeg;
    std::vector<MeshRef> tail;  // base first; as many as layout.tailLength
};

// Where the parts sit, in metres at scale 1. Right-side positions; the left mirror them.
struct QuadrupedLayout {
    float legLength = 0.1f;         // hind hip pivot above the ground
    float hipZ = 0.0f;              // hind hips along the root's Z
    float halfWidth = 0.1f;         // of the torso
    Vector3 head{0.0f};             // neck pivot, body space
    Vector3 ear{0.0f};              // right ear pivot, head space
    float earRoll = 0.0f;           // right ear's lean outward, degrees
    Vector3 frontLeg{0.0f};         // right shoulder pivot, body space
    Vector3 hindLeg{0.0f};          // right hip pivot, body space
    Vector3 tailBase{0.0f};         // body space
    std::vector<float> tailLength;  // each segment's length
    std::vector<float> tailCurl;    // each segment's rest pitch (positive lifts it)
    Vector3 mouth{0.0f};            // head space
    Vector3 backSeat{0.0f};         // body space
    QuadrupedGait gait;
};

class QuadrupedBuilder {
public:
    // Builds every part at rest.
    QuadrupedBuilder(const QuadrupedLook& look, const QuadrupedLayout& layout, const QuadrupedParts& parts);

    GameObject* root() const { return root_; }
    GameObject* body() const { return body_; }
    GameObject* head() const { return head_; }
    const MaterialRef& coat() const { return coat_; }
    // For kinds with extra parts the pose moves (the squirrel's membrane).
    QuadrupedRig& rig() { return rig_; }

    // Hands the rig to the root's Animator and sets every renderer's draw distance; returns
    // the root. Call once, last.
    GameObject* Finish();

private:
    GameObject* root_ = nullptr;
    GameObject* body_ = nullptr;
    GameObject* head_ = nullptr;
    MaterialRef coat_;
    QuadrupedRig rig_;
    float drawDistance_ = 0.0f;
};

}  // namespace ho
