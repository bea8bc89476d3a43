/*
 * Models the squirrel's parts in code and assembles several kinds of squirrel from them. A
 * SquirrelDefinition from Player, Wild, Spouse or Child starts from a skin and adds what sets that
 * kind apart; BuildSquirrel copies it into a QuadrupedLook, which QuadrupedBuilder receives
 * together with the meshes from Parts and the pivots from Layout. The shapes keep the default
 * white, so colour comes from the definition. Parts and Layout draw on the same leg and tail
 * constants, which keeps meshes and pivots in step.
 */
#include "content/figures/SquirrelFigure.h"

#include <array>
#include <memory>

#include "content/art/ArtTextures.h"
#include "content/figures/FigureKit.h"
#include "content/figures/QuadrupedBuilder.h"
#include "content/figures/ShapeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshGenerator.h"

namespace ho {
namespace {

constexpr float LEG = 0.14f;         // hind hip above the ground
constexpr float SHOULDER_Z = 0.25f;  // front legs ahead of the hind hips, body space
// The tail arrays share one index, counted from the base; Parts makes one mesh per entry and
// Layout passes on the lengths and curls, so their sizes must agree.
constexpr std::array<float, 4> TAIL_LENGTH{0.1f, 0.12f, 0.12f, 0.11f};
constexpr std::array<float, 4> TAIL_RADIUS{0.045f, 0.07f, 0.085f, 0.075f};
// Curls add up along the chain, since each segment is a child of the one before: 50 + 35 + 32 + 30
// = 147 degrees at the tip, folding the tail up and over.
constexpr std::array<float, 4> TAIL_CURL{50.0f, 35.0f, 32.0f, 30.0f};

Mesh Torso() {
    ShapeBuilder b;
    b.Add(FigureKit::Ellipsoid({0.1f, 0.095f, 0.19f}, 9, 6), {0.0f, 0.03f, 0.12f}, {-8.0f, 0.0f, 0.0f});
    for (float x : {-0.055f, 0.055f})
        b.Add(FigureKit::Ellipsoid({0.06f, 0.08f, 0.085f}, 7, 5), {x, 0.0f, 0.03f});
    return b.Build("SquirrelTorso");
}

Mesh Belly() {
    ShapeBuilder b;
    b.Add(FigureKit::Ellipsoid({0.075f, 0.065f, 0.15f}, 8, 5), {0.0f, -0.02f, 0.14f}, {-8.0f, 0.0f, 0.0f});
    b.Add(FigureKit::Ellipsoid({0.065f, 0.07f, 0.06f}, 7, 5), {0.0f, 0.035f, 0.275f});
    return b.Build("SquirrelBelly");
}

Mesh Head() {
    ShapeBuilder b;
    b.Add(FigureKit::Ellipsoid({0.075f, 0.072f, 0.085f}, 8, 6), {0.0f, 0.03f, 0.05f});
    b.Add(FigureKit::Ellipsoid({0.048f, 0.045f, 0.06f}, 7, 5), {0.0f, 0.012f, 0.12f});
    return b.Build("SquirrelHead");
}

// Eyes and nose form their own mesh, apart from the fur, so they can be coloured separately from
// the coat.
Mesh Face() {
    ShapeBuilder b;
    for (float x : {-0.052f, 0.052f})
        b.Add(FigureKit::Ellipsoid(Vector3(0.017f), 6, 4), {x, 0.05f, 0.1f});
    b.Add(FigureKit::Ellipsoid({0.017f, 0.013f, 0.012f}, 6, 4), {0.0f, 0.025f, 0.177f});
    return b.Build("SquirrelFace");
}

Mesh Muzzle() {
    return ShapeBuilder()
        .Add(FigureKit::Ellipsoid({0.036f, 0.024f, 0.045f}, 6, 4), {0.0f, -0.012f, 0.125f})
        .Build("SquirrelMuzzle");
}

Mesh Ear() {
    ShapeBuilder b;
    b.Add(MeshGenerator::Cone(0.028f, 0.075f, 5), {0.0f, 0.037f, 0.0f}, Vec3::zero, {1.0f, 1.0f, 0.55f});
    b.Add(MeshGenerator::Cone(0.012f, 0.045f, 4), {0.0f, 0.09f, -0.004f});  // the tuft
    return b.Build("SquirrelEar");
}

// The pivot is at the origin and the sole at about -length: the paw's centre is 0.012 above that
// and its half-height 0.014, so it lands within 0.002.
Mesh FrontLeg(float length) {
    ShapeBuilder b;
    b.Add(MeshGenerator::Capsule(0.022f, length, 6), {0.0f, -length * 0.5f + 0.01f, 0.0f});
    b.Add(FigureKit::Ellipsoid({0.024f, 0.014f, 0.034f}, 6, 4), {0.0f, -length + 0.012f, 0.016f});
    return b.Build("SquirrelFrontLeg");
}

Mesh HindLeg(float length) {
    ShapeBuilder b;
    b.Add(MeshGenerator::Capsule(0.025f, length, 6), {0.0f, -length * 0.5f + 0.01f, -0.01f},
          {-10.0f, 0.0f, 0.0f});
    b.Add(FigureKit::Ellipsoid({0.027f, 0.015f, 0.06f}, 6, 4), {0.0f, -length + 0.014f, 0.03f});
    return b.Build("SquirrelHindLeg");
}

Mesh TailSegment(size_t i) {
    float length = TAIL_LENGTH[i], r = TAIL_RADIUS[i];
    ShapeBuilder b;
    // Centred half a length behind the pivot with a half-length of 0.9, it runs past both ends by
    // 0.4 of the length, which hides the joints when the tail bends.
    b.Add(FigureKit::Ellipsoid({r, r * 0.9f, length * 0.9f}, 7, 5), {0.0f, 0.0f, -length * 0.5f});
    // Tufts that break the outline, so the tail reads as bushy and not as a sausage.
    b.Add(FigureKit::Ellipsoid({r * 0.6f, r * 0.6f, length * 0.4f}, 5, 4),
          {r * 0.55f, r * 0.25f, -length * 0.6f}, {0.0f, 20.0f, 0.0f});
    b.Add(FigureKit::Ellipsoid({r * 0.6f, r * 0.6f, length * 0.4f}, 5, 4),
          {-r * 0.55f, r * 0.3f, -length * 0.4f}, {0.0f, -20.0f, 0.0f});
    return b.Build("SquirrelTail" + std::to_string(i));
}

// The gliding membrane: a thin sheet on each side from the front to the hind legs, with
// a scalloped outer edge, reaching the paws when the legs spread.
Mesh Membrane() {
    // One side seen from above, as X outward and Z forward; the loops below mirror it and double
    // it into a top and a bottom sheet 0.008 apart, 24 vertices and 16 triangles in all before
    // MakeFlat.
    const std::array<Vector2, 6> outline{
        {{0.04f, 0.13f}, {0.24f, 0.145f}, {0.2f, 0.05f}, {0.19f, -0.04f}, {0.24f, -0.13f}, {0.04f, -0.11f}}};
    Mesh m;
    m.name = "SquirrelMembrane";
    for (float side : {-1.0f, 1.0f})
        for (float y : {0.004f, -0.004f}) {
            auto base = static_cast<uint32_t>(m.vertices.size());
            for (Vector2 p : outline) {
                m.vertices.push_back({side * p.x, y, p.y});
                m.uv.push_back({p.x / 0.24f, 0.5f + p.y / 0.28f});
            }
            // Fan from the first corner; wound so that the top faces up and the bottom down.
            bool flip = (side > 0.0f) != (y > 0.0f);
            // The dented outline can still be filled as a fan because the first corner sees all
            // the others directly. Six corners give four triangles, k = 1 to 4.
            for (uint32_t k = 1; k + 1 < outline.size(); ++k) {
                uint32_t a = base, b = base + k, c = base + k + 1;
                // Mirroring X reverses the winding and so does facing down, so the two cancel for
                // the left underside.
                if (flip)
                    std::swap(b, c);
                m.triangles.insert(m.triangles.end(), {a, b, c});
            }
        }
    m.MakeFlat();
    return m;
}

MeshRef Shared(const std::string& key, Mesh (*make)()) {
    return FigureKit::Shared(key, make);
}

QuadrupedParts Parts() {
    QuadrupedParts p;
    p.torso = Shared("SquirrelTorso", Torso);
    p.belly = Shared("SquirrelBelly", Belly);
    p.head = Shared("SquirrelHead", Head);
    p.face = Shared("SquirrelFace", Face);
    p.muzzle = Shared("SquirrelMuzzle", Muzzle);
    p.ear = Shared("SquirrelEar", Ear);
    // The 0.02 here and the 0.01 for the hind leg match how far Layout puts those pivots below the
    // body origin; change them together or the paws leave the ground or sink.
    p.frontLeg = FigureKit::Shared("SquirrelFrontLeg", [] { return FrontLeg(LEG - 0.02f); });
    p.hindLeg = FigureKit::Shared("SquirrelHindLeg", [] { return HindLeg(LEG - 0.01f); });
    for (size_t i = 0; i < TAIL_LENGTH.size(); ++i)
        p.tail.push_back(
            FigureKit::Shared("SquirrelTail" + std::to_string(i), [i] { return TailSegment(i); }));
    return p;
}

QuadrupedLayout Layout() {
    QuadrupedLayout l;
    l.legLength = LEG;
    l.hipZ = -0.1f;
    l.halfWidth = 0.1f;
    l.head = {0.0f, 0.085f, 0.28f};
    l.ear = {0.042f, 0.085f, 0.03f};
    l.earRoll = 14.0f;
    l.frontLeg = {0.055f, -0.02f, SHOULDER_Z};
    l.hindLeg = {0.07f, -0.01f, 0.02f};
    l.tailBase = {0.0f, 0.06f, -0.04f};
    l.tailLength.assign(TAIL_LENGTH.begin(), TAIL_LENGTH.end());
    l.tailCurl.assign(TAIL_CURL.begin(), TAIL_CURL.end());
    l.mouth = {0.0f, -0.015f, 0.17f};
    l.backSeat = {0.0f, 0.13f, 0.1f};
    l.gait.tailSway = 12.0f;
    return l;
}

// Skin indices of the art's fur textures (see content/art/FurTexture.h).
constexpr int GRAY_SKIN = 1, PLAIN_SKIN = 7;

// A squirrel in one of the skins' coats: white colours, so the texture shows as made.
SquirrelDefinition InSkin(int skin) {
    const ArtTextures& art = ArtTextures::Shared();
    SquirrelDefinition d;
    d.furColor = d.wingColor = Color(1.0f);
    d.furTexture = art.skinBody[skin];
    d.wingTexture = art.skinWings[skin];
    return d;
}

}  // namespace

SquirrelDefinition SquirrelDefinition::Player() {
    SquirrelDefinition d = InSkin(PLAIN_SKIN);
    d.bodyName = "PlayerBody";
    // Of the four kinds only this one sets a name for the wings, and BuildSquirrel makes a
    // membrane only when that name is not empty.
    d.wingsName = "wings";
    d.mouthName = "SlotToPick";
    d.backSeatName = "ChildSeat";
    d.parameters = QuadrupedParameters::Player();
    return d;
}

SquirrelDefinition SquirrelDefinition::Wild() {
    SquirrelDefinition d = InSkin(GRAY_SKIN);
    d.bellyColor = {0.86f, 0.84f, 0.8f, 1.0f};
    return d;
}

SquirrelDefinition SquirrelDefinition::Spouse() {
    SquirrelDefinition d = InSkin(PLAIN_SKIN);
    d.scale = 0.9f;
    d.furColor = {0.82f, 0.7f, 0.68f, 1.0f};  // a darker, redder coat than the player's
    d.bellyColor = {0.98f, 0.9f, 0.78f, 1.0f};
    d.parameters = QuadrupedParameters::Family();
    d.sitting = true;
    return d;
}

SquirrelDefinition SquirrelDefinition::Child() {
    SquirrelDefinition d = InSkin(PLAIN_SKIN);
    d.scale = 0.5f;
    d.mouthName = "ChildSlotToPick";
    d.parameters = QuadrupedParameters::Family();
    return d;
}

GameObject* BuildSquirrel(const SquirrelDefinition& def) {
    QuadrupedLook look;
    look.name = def.name;
    look.parent = def.parent;
    look.scale = def.scale;
    look.coatColor = def.furColor;
    look.bellyColor = def.bellyColor;
    look.eyeColor = def.eyeColor;
    look.coatTexture = def.furTexture;
    look.bodyName = def.bodyName;
    look.mouthName = def.mouthName;
    look.backSeatName = def.backSeatName;
    look.parameters = def.parameters;
    look.drawDistance = 100.0f;
    QuadrupedBuilder builder(look, Layout(), Parts());
    if (!def.wingsName.empty()) {
        MaterialRef wing = FigureKit::NewMaterial(def.name + " wings", def.wingColor, def.wingTexture);
        GameObject* wings = FigureKit::AddPart(
            builder.body(), def.wingsName, Shared("SquirrelMembrane", Membrane), wing, {0.0f, 0.015f, 0.13f});
        // The builder already has the body to hang the membrane on; the joint goes into the rig
        // before Finish completes the figure.
        builder.rig().wings = FigureJoint::Of(wings);
    }
    GameObject* root = builder.Finish();
    // The pose eases toward this flag from a weight of 0, so the figure settles into sitting,
    // about 86% there after 0.25 s.
    if (def.sitting)
        root->GetComponent<Animator>()->SetBool("sit", true);
    return root;
}

}  // namespace ho
