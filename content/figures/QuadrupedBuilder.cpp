/*
 * Assembles the object tree of a four-legged figure from a look, a layout and meshes, and notes in
 * a rig the rest poses of the joints to be animated. The constructor creates the standard parts
 * and fills the rig; a caller may then add parts or extend the rig. Finish moves the rig into the
 * Animator's pose, so later changes through rig() no longer reach the figure.
 */
#include "content/figures/QuadrupedBuilder.h"

#include <memory>

#include "content/figures/FigureKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"

namespace ho {
namespace {

// Mirrors positions only: left and right use the same mesh, so a leg or ear mesh has to look right
// on both sides.
Vector3 Mirror(Vector3 v) {
    return {-v.x, v.y, v.z};
}

}  // namespace

QuadrupedLook QuadrupedLook::Of(const AnimalDefinition& animal, const char* kind, Color coat, Color belly) {
    QuadrupedLook look;
    look.name = animal.name.empty() ? kind : animal.name;
    look.parent = animal.parent;
    look.scale = animal.scale;
    look.coatColor = animal.coatColor.value_or(coat);
    look.bellyColor = animal.bellyColor.value_or(belly);
    look.coatTexture = animal.coatTexture;
    look.parameters = QuadrupedParameters::Animal();
    // Replaces the attack list whole; an empty list from the definition stays empty.
    look.parameters.attacks = animal.attackTriggers;
    return look;
}

QuadrupedBuilder::QuadrupedBuilder(const QuadrupedLook& look, const QuadrupedLayout& layout,
                                   const QuadrupedParts& parts) {
    root_ = GameObject::Create(look.name, look.parent);
    root_->transform().SetLocalScale(Vector3(look.scale));
    root_->AddComponent<Animator>();

    coat_ = FigureKit::NewMaterial(look.name + " coat", look.coatColor, look.coatTexture);
    MaterialRef belly = FigureKit::NewMaterial(look.name + " belly", look.bellyColor);
    MaterialRef eyes = FigureKit::NewMaterial(look.name + " eyes", look.eyeColor);

    body_ =
        FigureKit::AddPart(root_, look.bodyName, parts.torso, coat_, {0.0f, layout.legLength, layout.hipZ});
    FigureKit::AddPart(body_, "Belly", parts.belly, belly, Vec3::zero);

    head_ = FigureKit::AddPart(body_, "Head", parts.head, coat_, layout.head);
    FigureKit::AddPart(head_, "Face", parts.face, eyes, Vec3::zero);
    if (parts.muzzle)
        FigureKit::AddPart(head_, "Muzzle", parts.muzzle, belly, Vec3::zero);
    // A positive roll about Z leans the ear towards -X, the left side, so the right ear takes the
    // opposite sign.
    GameObject* earL = FigureKit::AddPart(head_, "Ear.L", parts.ear, coat_, Mirror(layout.ear),
                                          {0.0f, 0.0f, layout.earRoll});
    GameObject* earR =
        FigureKit::AddPart(head_, "Ear.R", parts.ear, coat_, layout.ear, {0.0f, 0.0f, -layout.earRoll});
    if (!look.mouthName.empty())
        FigureKit::AddJoint(head_, look.mouthName, layout.mouth);

    // The loop further down copies this order into rig_.legs, so changing it changes which leg
    // each index moves.
    GameObject* legs[4] = {
        FigureKit::AddPart(body_, "Leg.FL", parts.frontLeg, coat_, Mirror(layout.frontLeg)),
        FigureKit::AddPart(body_, "Leg.FR", parts.frontLeg, coat_, layout.frontLeg),
        FigureKit::AddPart(body_, "Leg.HL", parts.hindLeg, coat_, Mirror(layout.hindLeg)),
        FigureKit::AddPart(body_, "Leg.HR", parts.hindLeg, coat_, layout.hindLeg),
    };

    // The shortest list decides, so no index runs past an end: 6 meshes, 6 lengths and 5 curls
    // give 5 links. Surplus curls are ignored without a warning.
    size_t segments = std::min({parts.tail.size(), layout.tailLength.size(), layout.tailCurl.size()});
    if (segments != parts.tail.size() || segments != layout.tailLength.size())
        Log::Warn("figure '{}': tail meshes and layout disagree, {} segments built", look.name, segments);
    GameObject* link = body_;
    Vector3 at = layout.tailBase;
    for (size_t i = 0; i < segments; ++i) {
        link = FigureKit::AddPart(link, "Tail." + std::to_string(i), parts.tail[i], coat_, at,
                                  {layout.tailCurl[i], 0.0f, 0.0f});
        // The next link hangs from this one, 85% of a segment back, so links overlap and a turn at
        // the base carries the rest of the tail.
        at = {0.0f, 0.0f, -layout.tailLength[i] * 0.85f};
        rig_.tail.push_back(FigureJoint::Of(link));
        rig_.tailCurl.push_back(layout.tailCurl[i]);
    }
    if (!look.backSeatName.empty())
        FigureKit::AddJoint(body_, look.backSeatName, layout.backSeat);

    // The root's scale is already set, so its rest pose includes look.scale and posing multiplies
    // that scale instead of resetting it.
    rig_.root = FigureJoint::Of(root_);
    rig_.body = FigureJoint::Of(body_);
    rig_.head = FigureJoint::Of(head_);
    rig_.ears = {FigureJoint::Of(earL), FigureJoint::Of(earR)};
    for (size_t i = 0; i < 4; ++i)
        rig_.legs[i] = FigureJoint::Of(legs[i]);
    rig_.legLength = layout.legLength;
    rig_.bodyLength = layout.frontLeg.z - layout.hindLeg.z;
    rig_.halfWidth = layout.halfWidth;
    rig_.gait = layout.gait;
    rig_.parameters = look.parameters;
    drawDistance_ = look.drawDistance;
}

GameObject* QuadrupedBuilder::Finish() {
    // Reaches the renderers present now; a part added after this call keeps its own draw distance.
    FigureKit::SetDrawDistance(root_, drawDistance_);  // extra parts included
    root_->GetComponent<Animator>()->SetPose(std::make_unique<QuadrupedPose>(std::move(rig_)));
    return root_;
}

}  // namespace ho
